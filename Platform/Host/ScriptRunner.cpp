/*
 * Plays a script by turning each line into one checked call on the HostDriver, so the same script
 * works with either host. Control runs from runFile() through runText() to runLine(), and the
 * first line that returns false ends the run. Failures in a line go through fail(), which keeps
 * and logs the message. Nothing is checked ahead, so the lines before a bad one have already taken
 * effect.
 */
#include "Platform/Host/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <vector>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/TextTrim.h"
#include "Platform/Net/Reachability.h"
#include "Platform/Push/PushTransport.h"

namespace kes {

namespace {

// The carriage return is included so that scripts with Windows line ends work.
std::string trim(const std::string& s) { return TextTrim::trim(s, " \t\r"); }

std::vector<std::string> words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The whole word has to be a number: "12px" stops short of the end and is refused, and so are
// "inf" and "nan", which from_chars itself accepts. A leading plus sign is refused too.
bool number(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

}  // namespace

// The result is false in every case, so a branch can report and stop in one return statement.
bool ScriptRunner::fail(int number, const std::string& message) {
  error_ = "script line " + std::to_string(number) + ": " + message;
  Log::line(error_);
  return false;
}

int ScriptRunner::runFile(const std::string& path) {
  auto text = FileManager::readFile(path);
  if (!text) {
    error_ = "script: cannot read " + path;
    Log::line(error_);
    return kScriptError;
  }
  return runText(*text);
}

int ScriptRunner::runText(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!runLine(line, number)) return kScriptError;
    // Checked after each line that ran, so lines below a quit are left alone and the result is
    // still 0.
    if (driver_.hasQuit()) return 0;
  }
  return 0;
}

bool ScriptRunner::runLine(const std::string& raw, int n) {
  // The trim also takes blanks off the end of the text given to type and paste.
  const std::string line = trim(raw);
  if (line.empty() || line[0] == '#') return true;
  const auto w = words(line);
  const std::string& cmd = w[0];
  auto numbers = [&](size_t count, std::vector<double>& out) {
    // The count must match exactly: "tap 10 20 30" has four words where three are wanted and is
    // refused.
    if (w.size() != count + 1) return false;
    out.resize(count);
    for (size_t i = 0; i < count; ++i)
      if (!number(w[i + 1], out[i])) return false;
    return true;
  };
  std::vector<double> v;
  if (cmd == "tap") {
    if (!numbers(2, v)) return fail(n, "bad argument: tap X Y");
    driver_.tap({v[0], v[1]});
  } else if (cmd == "swipe") {
    if (!numbers(5, v) || v[4] < 0) return fail(n, "bad argument: swipe X1 Y1 X2 Y2 SECONDS");
    driver_.swipe({v[0], v[1]}, {v[2], v[3]}, v[4]);
  } else if (cmd == "wheel") {
    if (!numbers(4, v)) return fail(n, "bad argument: wheel X Y NOTCHES_X NOTCHES_Y");
    driver_.wheel({v[0], v[1]}, v[2], v[3]);
  } else if (cmd == "type") {
    if (line.size() <= 5) return fail(n, "bad argument: type TEXT");
    // Cut from the line, not joined from the words, so that inner blanks survive: "type a  b"
    // keeps both spaces. The five characters skipped are the command and one blank.
    driver_.typeText(line.substr(5));
  } else if (cmd == "paste") {
    if (line.size() <= 6) return fail(n, "bad argument: paste TEXT");
    driver_.paste(line.substr(6));
  } else if (cmd == "key") {
    if (w.size() != 2 || (w[1] != "return" && w[1] != "backspace"))
      return fail(n, "bad argument: key return|backspace");
    if (w[1] == "return") driver_.keyReturn();
    else driver_.keyBackspace();
  } else if (cmd == "wait") {
    if (!numbers(1, v) || v[0] < 0) return fail(n, "bad argument: wait SECONDS");
    driver_.wait(v[0]);
  } else if (cmd == "settle") {
    if (!numbers(1, v) || v[0] < 0) return fail(n, "bad argument: settle SECONDS");
    if (!driver_.waitForNetworkAtRest(v[0]))
      return fail(n, "the network did not come to rest within " + w[1] + " s");
  } else if (cmd == "until-changed") {
    // A region without width or height has no pixels to compare and could never change, so it is
    // refused here.
    if (!numbers(5, v) || v[2] <= 0 || v[3] <= 0 || v[4] < 0)
      return fail(n, "bad argument: until-changed X Y WIDTH HEIGHT SECONDS");
    if (!driver_.waitForChange({v[0], v[1], v[2], v[3]}, v[4]))
      return fail(n, "the region did not change within " + w[5] + " s");
  } else if (cmd == "network") {
    // A wrong number of words and an unknown name both end as an empty status and share one
    // message.
    const auto status = w.size() == 2 ? Reachability::statusFromName(w[1]) : std::nullopt;
    if (!status) return fail(n, "bad argument: network wifi|cellular|none");
    driver_.setNetwork(*status);
  } else if (cmd == "background" || cmd == "foreground" || cmd == "resign" || cmd == "quit") {
    if (w.size() != 1) return fail(n, "bad argument: " + cmd + " takes none");
    if (cmd == "background") driver_.background();
    else if (cmd == "foreground") driver_.foreground();
    else if (cmd == "resign") driver_.resignActive();
    else driver_.quit();
  } else if (cmd == "screenshot") {
    if (w.size() < 2) return fail(n, "bad argument: screenshot PATH");
    // Everything after the ten letters of the command is the path, so it may contain blanks. The
    // word count above ensures that it is not empty when its first character is read.
    std::string path = trim(line.substr(10));
    if (!screenshotDir_.empty() && path[0] != '/') path = FileManager::join(screenshotDir_, path);
    if (!driver_.screenshot(path)) return fail(n, "cannot write " + path);
  } else if (cmd == "push") {
    if (w.size() < 2) return fail(n, "bad argument: push FILE");
    return pushNotice(trim(line.substr(4)), n);
  } else {
    return fail(n, "unknown command '" + cmd + "'");
  }
  return true;
}

bool ScriptRunner::pushNotice(const std::string& path, int n) {
  // The size is checked before the file is read, so an oversized notice is never loaded.
  const auto size = FileManager::fileSize(path);
  if (!size) return fail(n, "cannot read " + path);
  if (*size > PushTransport::kMaxNoticeBytes) return fail(n, path + " is larger than a notice may be");
  std::string error = "cannot read " + path;
  const auto text = FileManager::readFile(path);
  auto notice = text ? PushTransport::parseNotice(*text, error) : std::nullopt;
  if (!notice) return fail(n, error);
  // Goes straight to the Application being driven; PushTransport only supplies the size limit and
  // the parser here.
  driver_.push(*notice);
  return true;
}

}  // namespace kes
