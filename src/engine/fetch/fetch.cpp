#include "engine/fetch/fetch.h"

#include <curl/curl.h>
#include <fmt/core.h>

#include <memory>
#include <mutex>

namespace wolf {
namespace {

constexpr long kConnectSeconds = 30;
// A transfer slower than this for that long counts as stalled.
constexpr long kLowSpeedBytes = 1;
constexpr long kLowSpeedSeconds = 60;

std::size_t Append(char* data, std::size_t size, std::size_t count, void* body) {
  auto& bytes = *static_cast<Bytes*>(body);
  bytes.insert(bytes.end(), data, data + size * count);
  return size * count;
}

struct EasyFree {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

}  // namespace

FetchResult FetchBlocking(const std::string& url) {
  static std::once_flag started;
  std::call_once(started, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

  FetchResult result;
  const std::unique_ptr<CURL, EasyFree> handle(curl_easy_init());
  if (!handle) {
    result.error = "the web request cannot start";
    return result;
  }
  char reason[CURL_ERROR_SIZE] = {};
  CURL* easy = handle.get();
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, kLowSpeedBytes);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, kLowSpeedSeconds);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, reason);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Append);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &result.body);
  const CURLcode code = curl_easy_perform(easy);
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
  if (code != CURLE_OK) {
    result.error = reason[0] ? reason : curl_easy_strerror(code);
  } else if (result.status >= 400) {
    result.error = fmt::format("HTTP/1.1 {}", result.status);
  }
  if (!result.error.empty()) result.body.clear();
  return result;
}

}  // namespace wolf
