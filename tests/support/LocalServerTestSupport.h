// Helpers of the local-serving tests: a throw-away application home, files
// written into it, and a blocking HTTP fetch over libcurl with a bound.
#pragma once

#include <curl/curl.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/TemporaryHome.h"

namespace localserver {

using kes::test::TemporaryHome;

inline void writeFile(const std::string& path, const std::string& content) {
  // An ofstream creates the file but not its folders, so those come first; an existing file is
  // replaced.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

struct Reply {
  long status = 0;   // 0: no answer
  std::map<std::string, std::string> headers;   // names in lower case
  std::string body;
  // The name must be given in lower case, as fetch() stores it; an absent header and an empty one
  // both give "".
  std::string header(const std::string& name) const {
    auto it = headers.find(name);
    return it == headers.end() ? "" : it->second;
  }
};

// Sends the path exactly as given (no dot-segment clean-up), waits at most 20 s.
inline Reply fetch(const std::string& url, const std::string& method = "GET",
                   const std::vector<std::string>& requestHeaders = {}) {
  Reply reply;
  CURL* curl = curl_easy_init();
  curl_slist* list = nullptr;
  for (const auto& h : requestHeaders) list = curl_slist_append(list, h.c_str());
  // The unary plus makes a plain function pointer, which the variadic curl_easy_setopt needs. A
  // body may arrive in several pieces, hence the append; returning any other count than was handed
  // in aborts the transfer.
  auto onBody = +[](char* data, size_t size, size_t count, void* out) {
    static_cast<Reply*>(out)->body.append(data, size * count);
    return size * count;
  };
  // Runs once per header line: "Content-Type: text/html\r\n" is stored as "content-type" with
  // "text/html". The status line has no colon and is skipped, and a repeated name keeps its last
  // value.
  auto onHeader = +[](char* data, size_t size, size_t count, void* out) {
    std::string line(data, size * count);
    size_t colon = line.find(':');
    if (colon != std::string::npos) {
      std::string name = line.substr(0, colon), value = line.substr(colon + 1);
      for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      value.erase(0, value.find_first_not_of(' '));
      while (!value.empty() && (value.back() == '\r' || value.back() == '\n')) value.pop_back();
      static_cast<Reply*>(out)->headers[name] = value;
    }
    return size * count;
  };
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
  // Keeps proxy settings in the environment from diverting loopback requests.
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  // NOBODY also tells libcurl to expect no body, whereas a custom "HEAD" would wait for the
  // announced length.
  if (method == "HEAD")
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  else if (method != "GET")
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &reply);
  // A timeout or cut connection leaves status at 0, though headers and body may hold what had
  // arrived.
  if (curl_easy_perform(curl) == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
  curl_slist_free_all(list);
  curl_easy_cleanup(curl);
  return reply;
}

inline std::string urlOf(int port, const std::string& path) {
  return "http://127.0.0.1:" + std::to_string(port) + path;
}

}  // namespace localserver
