// A plain libcurl call for the fixture tests, independent of the client's own
// HTTP layer so that these tests check the service alone.
#pragma once

#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#include <curl/curl.h>

namespace kes::test {

// A failed transfer keeps what arrived before it broke: code names the failure, while status, body
// and headers hold whatever was received. status stays 0 when no response came at all.
struct Reply {
  CURLcode code = CURLE_OK;
  long status = 0;
  std::string body;
  std::vector<std::string> headers;   // "Name: value" lines as received

  // Matches the name without regard to case and needs a colon straight after it, so "Content" does
  // not match "Content-Type: x". The first matching line wins. An absent header and one with an
  // empty value both give "".
  std::string header(const std::string& name) const {
    for (const auto& line : headers) {
      if (line.size() > name.size() && strncasecmp(line.c_str(), name.c_str(), name.size()) == 0 &&
          line[name.size()] == ':') {
        std::string value = line.substr(name.size() + 1);
        value.erase(0, value.find_first_not_of(' '));
        // The line still ends in "\r\n". If nothing but that is left, the search gives npos, npos
        // + 1 wraps to 0 and the whole value is erased.
        value.erase(value.find_last_not_of("\r\n ") + 1);
        return value;
      }
    }
    return "";
  }
};

// Left at its defaults, a Call makes a plain GET.
struct Call {
  std::string range;
  std::string form;            // URL-encoded POST body
  bool multipart = false;      // one text field and one file part
  bool decode = false;         // let curl decode gzip

  static Call ranged(std::string range) { Call c; c.range = std::move(range); return c; }
  static Call posted(std::string form) { Call c; c.form = std::move(form); return c; }
  static Call uploaded() { Call c; c.multipart = true; return c; }
  static Call decoded() { Call c; c.decode = true; return c; }
};

// libcurl may deliver a body in several pieces, hence the append. Returning anything but the full
// byte count would abort the transfer.
inline size_t collect(char* data, size_t size, size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  return size * count;
}

inline size_t collectHeader(char* data, size_t size, size_t count, void* target) {
  static_cast<std::vector<std::string>*>(target)->emplace_back(data, size * count);
  return size * count;
}

// The callbacks write into reply, and libcurl does not copy the POST body, so reply and call must
// both live until the perform returns.
inline Reply fetch(const std::string& url, const Call& call = {}) {
  Reply reply;
  CURL* curl = curl_easy_init();
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  // Ignores any proxy set in the environment, so that loopback calls go straight to the service.
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, collectHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &reply.headers);
  if (!call.range.empty()) curl_easy_setopt(curl, CURLOPT_RANGE, call.range.c_str());
  if (!call.form.empty()) curl_easy_setopt(curl, CURLOPT_POSTFIELDS, call.form.c_str());
  // Without this option libcurl leaves a gzip body as it came, which lets a test look at the
  // encoded bytes.
  if (call.decode) curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "gzip");
  curl_mime* mime = nullptr;
  if (call.multipart) {
    mime = curl_mime_init(curl);
    curl_mimepart* part = curl_mime_addpart(mime);
    curl_mime_name(part, "type");
    curl_mime_data(part, "crash", CURL_ZERO_TERMINATED);
    part = curl_mime_addpart(mime);
    curl_mime_name(part, "file");
    curl_mime_filename(part, "报告-1.zip");
    curl_mime_type(part, "application/octet-stream");
    curl_mime_data(part, "0123456789", 10);
    curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime);
  }
  reply.code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
  // The form must outlive the transfer that reads it. Freeing a null form does nothing, so the
  // other calls can pass here too.
  curl_mime_free(mime);
  curl_easy_cleanup(curl);
  return reply;
}

}  // namespace kes::test
