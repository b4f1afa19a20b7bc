// The shared "is there a network" question and its no-network prompt.
#pragma once

class NetworkSupporting {
 public:
  static bool isInternetAccess();
  static void showFailRespondBox();   // prompt type 2
};
