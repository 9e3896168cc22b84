#pragma once

#include <string>

#include "engine/base/bytes.h"

namespace wolf {

// The outcome of one web request. `error` is empty on success.
struct FetchResult {
  std::string error;
  long status = 0;  // The HTTP status; 0 when no answer came.
  Bytes body;
};

// A GET of an http or https address (web::Fetch), on the calling thread; it returns when the answer is
// complete or the request has failed, or after a minute without news from the server. A status outside
// 2xx is a failure.
FetchResult FetchBlocking(const std::string& url);

}  // namespace wolf
