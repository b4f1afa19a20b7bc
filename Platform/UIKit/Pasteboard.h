// The general pasteboard: the one text the user last copied. The window host
// fills it from the desktop's clipboard when the user pastes; the headless
// host and tests set it themselves. Main thread only; lives for the process.
#pragma once

#include <string>

namespace kes {

class Pasteboard {
 public:
  static Pasteboard& generalPasteboard();

  const std::string& string() const { return text_; }
  void setString(const std::string& text) { text_ = text; }

 private:
  Pasteboard() = default;
  std::string text_;
};

}  // namespace kes
