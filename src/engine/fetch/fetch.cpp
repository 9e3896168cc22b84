#include "engine/fetch/fetch.h"

#include "engine/web/web_request.h"

namespace wolf {
namespace {

// A blocking load waits as long as the answer keeps coming, but not for a server that has gone quiet.
constexpr int kQuietMs = 60'000;

}  // namespace

FetchResult FetchBlocking(const std::string& url) {
  web::Reply reply = web::Fetch({.url = url, .responseTimeoutMs = kQuietMs, .stallTimeoutMs = kQuietMs});
  return {.error = std::move(reply.error), .status = reply.status, .body = std::move(reply.body)};
}

}  // namespace wolf
