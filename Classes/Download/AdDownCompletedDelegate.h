// Told when every pending ad material file has been fetched, so that the
// episode downloads held back for them may go on.
#pragma once

class AdDownCompletedDelegate {
 public:
  virtual ~AdDownCompletedDelegate() = default;
  virtual void adDownCompletedResumeTasks() = 0;
};
