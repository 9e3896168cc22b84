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

// A GET of an http or https address, with certificate checks, on the calling thread; it returns when the
// answer is complete or the request has failed. A status of 400 or above is a failure.
FetchResult FetchBlocking(const std::string& url);

}  // namespace wolf
