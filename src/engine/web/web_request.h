#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/base/bytes.h"
#include "engine/scene/routine.h"

// HTTP and HTTPS requests. Certificates are checked, redirects (to http and https only) followed, and
// every other scheme is refused. A reply is the final one, after every redirect.
namespace wolf::web {

struct Request {
  std::string url;
  std::optional<std::map<std::string, std::string>> form;  // Set: a form POST, URL-encoded. Else GET.
  std::int64_t rangeFrom = 0;       // Above 0: asks for the bytes from there to the end.
  int responseTimeoutMs = 0;        // Until the reply's headers are in. 0: no limit.
  int stallTimeoutMs = 0;           // Longest wait for more of the body. 0: no limit.
  int totalTimeoutMs = 0;           // For the whole request. 0: no limit.
  std::size_t bufferBytes = 16384;  // The most that one read from the network takes, and one piece.
  // Set with a range: the validator (an entity tag or a date) of the version that the bytes held belong
  // to. A server whose file has changed since then answers with the whole new file instead (200).
  std::string ifRange;
  // The most of a body that is held in the reply; a longer one fails the request. A body streamed to
  // a Receiver is not held and has no bound here.
  std::size_t maxBodyBytes = kMaxHeldBody;

  static constexpr std::size_t kMaxHeldBody = std::size_t{128} << 20;
};

struct Reply {
  long status = 0;                   // HTTP status; 0 when none came.
  std::int64_t contentLength = -1;   // Of this reply's body; -1 when the server gave none.
  std::int64_t rangeStart = -1;      // The first byte of a 206 reply.
  std::int64_t completeLength = -1;  // The whole file's length from a 206 or 416 reply, if given.
  std::string etag;                  // The validators of what was sent, when the server gave them.
  std::string lastModified;
  Bytes body;         // Unless a Receiver took it.
  std::string error;  // Empty when the request completed with a 2xx status.

  bool ok() const { return error.empty(); }
};

// Streams a reply. `headers` runs once the final reply's status and headers are in; false stops the
// request there and it counts as done (as failed, for an error status). `body` gets each piece of a
// 2xx body (never an error reply's); false stops it with an error.
struct Receiver {
  std::function<bool(const Reply& head)> headers;
  std::function<bool(ByteView piece)> body;
};

// Blocks the calling thread; any thread. `cancelled`, asked every few milliseconds, ends the request
// with the error "aborted" once it returns true.
Reply Fetch(const Request& request, const Receiver* receiver = nullptr,
            const std::function<bool()>& cancelled = {});

// A request on a worker thread that the main thread and routines wait for: co_await operation.
class WebOperation : public Wait {
 public:
  static void Describe(TypeBuilder<WebOperation, Wait>& type);

  static Ref<WebOperation> Start(Request request);
  ~WebOperation() override;  // Aborts.

  bool isDone() const;
  bool keepWaiting() const override { return !isDone(); }
  // Once done.
  const Reply& reply() const;
  // Ends it with an error if it is still running; it stays not done until its worker has stopped.
  void Abort();

  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
};

}  // namespace wolf::web
