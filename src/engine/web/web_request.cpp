/*
 * Fetches HTTP and HTTPS addresses through a libcurl that is loaded at run time. Fetch carries one
 * request through on the calling thread: it drives curl in a loop, curl's callbacks fill a
 * Transfer, and the loop watches the deadlines and the cancel flag. WebOperation runs the same
 * Fetch on a worker thread and shares one block of state with it. The worker writes the reply
 * there and then raises `done`, and the reply may be read only after that.
 */
#include "engine/web/web_request.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <charconv>
#include <chrono>
#include <mutex>
#include <thread>

#include "engine/base/error.h"
#include "engine/types/type_builder.h"

namespace wolf::web {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPollMs = 20;  // How often deadlines and the cancel flag are looked at.

// libcurl, with the thirty-odd libraries that it pulls in, is loaded on the first request rather than
// at start-up, which would otherwise spend a good share of its time resolving them.
struct Curl {
  // The types come from curl's own header, and decltype does not evaluate its operand, so naming
  // the functions here adds no link-time need for the library. Calls through these pointers bypass
  // the checking macros of that header, and easy_setopt is variadic, so numeric options must be
  // passed as long.
  decltype(&::curl_global_init) global_init;
  decltype(&::curl_easy_init) easy_init;
  decltype(&::curl_easy_cleanup) easy_cleanup;
  decltype(&::curl_easy_setopt) easy_setopt;
  decltype(&::curl_easy_getinfo) easy_getinfo;
  decltype(&::curl_easy_escape) easy_escape;
  decltype(&::curl_easy_strerror) easy_strerror;
  decltype(&::curl_free) free;
  decltype(&::curl_slist_append) slist_append;
  decltype(&::curl_slist_free_all) slist_free_all;
  decltype(&::curl_multi_init) multi_init;
  decltype(&::curl_multi_cleanup) multi_cleanup;
  decltype(&::curl_multi_add_handle) multi_add_handle;
  decltype(&::curl_multi_remove_handle) multi_remove_handle;
  decltype(&::curl_multi_perform) multi_perform;
  decltype(&::curl_multi_poll) multi_poll;
  decltype(&::curl_multi_info_read) multi_info_read;
};

template <class F>
void Bind(void* library, F& function, const char* name) {
  function = reinterpret_cast<F>(dlsym(library, name));
  if (!function) throw Error("the HTTP library lacks {}", name);
}

Curl LoadCurl() {
  // RTLD_NOW makes an unresolved symbol fail here and not in the middle of a request; RTLD_LOCAL
  // keeps the library's symbols out of the lookups of others.
  void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);  // Kept for the process.
  if (!library) throw Error("the HTTP library could not be loaded: {}", dlerror());
  Curl curl{};
  Bind(library, curl.global_init, "curl_global_init");
  Bind(library, curl.easy_init, "curl_easy_init");
  Bind(library, curl.easy_cleanup, "curl_easy_cleanup");
  Bind(library, curl.easy_setopt, "curl_easy_setopt");
  Bind(library, curl.easy_getinfo, "curl_easy_getinfo");
  Bind(library, curl.easy_escape, "curl_easy_escape");
  Bind(library, curl.easy_strerror, "curl_easy_strerror");
  Bind(library, curl.free, "curl_free");
  Bind(library, curl.slist_append, "curl_slist_append");
  Bind(library, curl.slist_free_all, "curl_slist_free_all");
  Bind(library, curl.multi_init, "curl_multi_init");
  Bind(library, curl.multi_cleanup, "curl_multi_cleanup");
  Bind(library, curl.multi_add_handle, "curl_multi_add_handle");
  Bind(library, curl.multi_remove_handle, "curl_multi_remove_handle");
  Bind(library, curl.multi_perform, "curl_multi_perform");
  Bind(library, curl.multi_poll, "curl_multi_poll");
  Bind(library, curl.multi_info_read, "curl_multi_info_read");
  // Has to succeed before the first handle is made.
  if (curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw Error("the HTTP library could not start");
  return curl;
}

// Throws when libcurl is missing or does not start; later calls throw the same again.
const Curl& TheCurl() {
  // Workers may get here at the same moment: one runs LoadCurl while the others wait. A throw
  // leaves the static unset, so the next call tries the load again.
  static const Curl curl = LoadCurl();
  return curl;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The cast matters: tolower is undefined for the negative values that a plain char can hold.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Reads the leading digits. Text that does not start with a number, such as "*", and a number too
// large for 64 bits both give -1.
std::int64_t ParseNumber(std::string_view text) {
  std::int64_t value = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() ? value : -1;
}

// "bytes 1000-4999/5000", "bytes */5000" or "bytes 0-9/*".
void ParseContentRange(std::string_view value, Reply& reply) {
  if (value.substr(0, 6) != "bytes ") return;
  value.remove_prefix(6);
  const auto slash = value.find('/');
  if (slash == std::string_view::npos) return;
  reply.completeLength = ParseNumber(value.substr(slash + 1));
  const auto dash = value.find('-');
  if (dash != std::string_view::npos && dash < slash) reply.rangeStart = ParseNumber(value.substr(0, dash));
}

std::string StatusError(long status) { return fmt::format("HTTP error {}", status); }

// The state of one transfer, reached from curl's callbacks.
struct Transfer {
  CURL* easy = nullptr;
  const Request* request = nullptr;
  const Receiver* receiver = nullptr;
  Reply reply;
  // Set by the reply that counts, not by an interim one or a followed redirect, so the response
  // deadline runs on across those.
  bool headersDone = false;
  bool stoppedAtHeaders = false;  // By the receiver: not a failure.
  bool moved = false;             // This reply names another place (Location), where curl goes on.
  std::string failure;            // Ours, in place of curl's text.
  // Renewed when the headers end and with each piece of the body; the stall deadline counts from
  // here.
  Clock::time_point lastData;

  // One transfer can bring several replies, each opened by a status line. Starting afresh keeps
  // the ETag or range of a redirect out of the reply that it leads to.
  void StartReply() {
    reply = Reply();
    headersDone = false;
    moved = false;
  }

  // True when the body is gathered in `reply.body`, which includes a receiver that asks for the
  // headers alone.
  bool Holds() const { return !receiver || !receiver->body; }

  // At the blank line that ends a header block. False stops the transfer.
  bool FinishHeaders() {
    long status = 0;
    TheCurl().easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    reply.status = status;
    if (status < 200) return true;  // An interim reply; the real one follows.
    // A redirect that curl follows: the reply that counts comes from where it points. (curl gives the
    // address it would have gone to only when it does not follow, so the header itself is the sign.)
    if (status >= 300 && status < 400 && moved) return true;
    // Stays -1 when the server announces no length.
    curl_off_t length = -1;
    TheCurl().easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    reply.contentLength = length;
    headersDone = true;
    lastData = Clock::now();
    // The receiver is asked about error replies too, a 404 for example, so it has to look at the
    // status itself.
    if (receiver && receiver->headers && !receiver->headers(reply)) {
      stoppedAtHeaders = true;
      return false;
    }
    // A body that is to be held and is announced longer than it may be is not fetched at all.
    const bool success = status >= 200 && status < 300;
    // The test for a positive length comes before the cast, which would turn -1 into a huge number
    // and refuse replies of unknown length.
    if (success && Holds() && length > 0 && static_cast<std::uint64_t>(length) > request->maxBodyBytes) {
      failure = TooLong();
      return false;
    }
    return true;
  }

  std::string TooLong() const {
    return fmt::format("the reply is longer than the {} bytes that a reply may hold", request->maxBodyBytes);
  }

  // Curl hands over one header line at a time, with its line end and no terminating zero. A return
  // value other than the size given makes curl abort the transfer, which is how 0 stops it here.
  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    const std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
      transfer.StartReply();
    } else if (line == "\r\n" || line == "\n") {
      if (!transfer.FinishHeaders()) return 0;
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
      std::string_view value = line.substr(colon + 1);
      while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
      while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' ')) {
        value.remove_suffix(1);
      }
      // Header names are case-insensitive, so they are compared in lower case. Of a repeated
      // header the last one counts.
      const std::string name = Lower(line.substr(0, colon));
      if (name == "content-range") {
        ParseContentRange(value, transfer.reply);
      } else if (name == "location") {
        transfer.moved = !value.empty();
      } else if (name == "etag") {
        transfer.reply.etag = value;
      } else if (name == "last-modified") {
        transfer.reply.lastModified = value;
      }
    }
    return size * count;
  }

  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    const std::size_t bytes = size * count;
    transfer.lastData = Clock::now();
    // Covers a body that arrives before any header block was accepted as final.
    if (!transfer.headersDone && !transfer.FinishHeaders()) return 0;
    if (transfer.reply.status < 200 || transfer.reply.status >= 300) {
      transfer.failure = StatusError(transfer.reply.status);
      return 0;  // An error reply's body is of no use.
    }
    const ByteView piece(reinterpret_cast<const std::uint8_t*>(data), bytes);
    if (transfer.receiver && transfer.receiver->body) {
      if (!transfer.receiver->body(piece)) {
        // Unlike a stop at the headers, a stop in the body counts as a failure, since the receiver
        // has only part of it.
        transfer.failure = "stopped by the receiver";
        return 0;
      }
    } else {
      // Checked for each piece, as a reply without an announced length passes the test in
      // FinishHeaders. The sum is taken before the insert, so the body does not grow past the
      // limit.
      if (transfer.reply.body.size() + bytes > transfer.request->maxBodyBytes) {
        transfer.failure = transfer.TooLong();
        return 0;
      }
      transfer.reply.body.insert(transfer.reply.body.end(), piece.begin(), piece.end());
    }
    return bytes;
  }
};

// Joins the pairs in key order with names and values escaped: {"a b": "1&2"} becomes
// "a%20b=1%262". The '=' follows the key even when the value is empty.
std::string EncodeForm(CURL* easy, const std::map<std::string, std::string>& form) {
  std::string body;
  for (const auto& [key, value] : form) {
    if (!body.empty()) body += '&';
    for (const std::string* part : {&key, &value}) {
      char* escaped = TheCurl().easy_escape(easy, part->data(), static_cast<int>(part->size()));
      body += escaped ? escaped : "";
      TheCurl().free(escaped);
      if (part == &key) body += '=';
    }
  }
  return body;
}

// The deleters free through the loaded pointers, so the handles can sit in unique_ptrs.
struct EasyDeleter {
  void operator()(CURL* easy) const { TheCurl().easy_cleanup(easy); }
};
struct MultiDeleter {
  void operator()(CURLM* multi) const { TheCurl().multi_cleanup(multi); }
};
struct ListDeleter {
  void operator()(curl_slist* list) const { TheCurl().slist_free_all(list); }
};

}  // namespace

// Blocks until the reply is complete, fails, runs out of time or is cancelled. Failures of the
// transfer come back in `reply.error`; failures to set it up throw. The receiver and `cancelled`
// are called on this thread, and time they spend counts against the deadlines.
Reply Fetch(const Request& request, const Receiver* receiver, const std::function<bool()>& cancelled) {
  const Curl& curl = TheCurl();
  const std::unique_ptr<CURL, EasyDeleter> easy(curl.easy_init());
  const std::unique_ptr<CURLM, MultiDeleter> multi(curl.multi_init());
  if (!easy || !multi) throw Error("the HTTP library could not make a request");

  Transfer transfer{.easy = easy.get(), .request = &request, .receiver = receiver};
  // Curl writes its detailed error text here, so the buffer has to outlive the transfer.
  char message[CURL_ERROR_SIZE] = {};
  CURL* e = easy.get();
  curl.easy_setopt(e, CURLOPT_URL, request.url.c_str());
  curl.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // Holds for redirects as well, so a reply cannot send curl on to a file or another kind of
  // address.
  curl.easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  // A sixth redirect fails the transfer.
  curl.easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  curl.easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  // The value 2 requires the certificate to name the host that was asked for.
  curl.easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  // Fetch runs on worker threads, where curl must not use signals for its timeouts.
  curl.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl.easy_setopt(e, CURLOPT_ERRORBUFFER, message);
  curl.easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
  curl.easy_setopt(e, CURLOPT_HEADERDATA, &transfer);
  curl.easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
  curl.easy_setopt(e, CURLOPT_WRITEDATA, &transfer);
  curl.easy_setopt(e, CURLOPT_BUFFERSIZE, static_cast<long>(request.bufferBytes));
  // Curl does not copy the POST data, so this string is declared outside the block and lives until
  // the transfer ends. A form that is present but empty still makes a POST.
  std::string formBody;
  if (request.form) {
    formBody = EncodeForm(e, *request.form);
    curl.easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(formBody.size()));
    curl.easy_setopt(e, CURLOPT_POSTFIELDS, formBody.c_str());
  }
  std::string range;
  if (request.rangeFrom > 0) {
    // Open-ended: 1000 gives "1000-", all from byte 1000 on.
    range = fmt::format("{}-", request.rangeFrom);
    curl.easy_setopt(e, CURLOPT_RANGE, range.c_str());
  }
  std::unique_ptr<curl_slist, ListDeleter> headers;
  // With If-Range the server sends the rest only if the file is unchanged, and otherwise the whole
  // file. A value with a line break is left out, as it would start another header. Curl keeps a
  // pointer to the list, so `headers` must last as long as the transfer.
  if (request.rangeFrom > 0 && !request.ifRange.empty() &&
      request.ifRange.find_first_of("\r\n") == std::string::npos) {
    headers.reset(curl.slist_append(nullptr, ("If-Range: " + request.ifRange).c_str()));
    if (!headers) throw Error("the HTTP library could not make a request");
    curl.easy_setopt(e, CURLOPT_HTTPHEADER, headers.get());
  }
  // Bounds the connecting phase too; at 0, curl's own limit for it applies.
  if (request.responseTimeoutMs > 0)
    curl.easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long{request.responseTimeoutMs});

  curl.multi_add_handle(multi.get(), e);
  const Clock::time_point start = Clock::now();
  const auto elapsed = [](Clock::time_point since) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count();
  };
  int running = 1;
  while (running > 0) {
    if (curl.multi_perform(multi.get(), &running) != CURLM_OK) {
      transfer.failure = "the HTTP library failed";
      break;
    }
    // Comes before the checks below, so a reply that has just been completed is not reported as
    // aborted or late.
    if (running == 0) break;
    if (cancelled && cancelled()) {
      transfer.failure = "aborted";
      break;
    }
    if (request.totalTimeoutMs > 0 && elapsed(start) > request.totalTimeoutMs) {
      transfer.failure = fmt::format("no complete reply within {} ms", request.totalTimeoutMs);
      break;
    }
    // Counted from the start, so connecting and redirects use up the same allowance. As with the
    // other two deadlines, 0 turns it off.
    if (!transfer.headersDone && request.responseTimeoutMs > 0 &&
        elapsed(start) > request.responseTimeoutMs) {
      transfer.failure = fmt::format("no reply within {} ms", request.responseTimeoutMs);
      break;
    }
    // Counts from the last data, not from the start: a slow download may take any time here so
    // long as no gap exceeds the limit.
    if (transfer.headersDone && request.stallTimeoutMs > 0 &&
        elapsed(transfer.lastData) > request.stallTimeoutMs) {
      transfer.failure = fmt::format("no data for {} ms", request.stallTimeoutMs);
      break;
    }
    // Wakes early when a socket has something to do, so the wait delays a cancel by about 20 ms at
    // most without slowing the data.
    curl.multi_poll(multi.get(), nullptr, 0, kPollMs, nullptr);
  }

  CURLcode code = CURLE_OK;
  int left = 0;
  // Read before the handle is removed, which discards its message. After a break above there may
  // be none; `code` then stays CURLE_OK and `failure` tells what happened.
  while (CURLMsg* done = curl.multi_info_read(multi.get(), &left)) {
    if (done->msg == CURLMSG_DONE) code = done->data.result;
  }
  curl.multi_remove_handle(multi.get(), e);

  Reply& reply = transfer.reply;
  // A transfer that ended well with no reply accepted as final still needs its status. The result
  // is ignored because nothing is left to stop; what it sets is read below.
  if (!transfer.headersDone && code == CURLE_OK && transfer.failure.empty()) transfer.FinishHeaders();
  // The order matters: curl reports a stop from a callback as an error of its own, so our reasons
  // are looked at before `code`.
  if (transfer.stoppedAtHeaders) {
    // Stopped by the receiver: done, unless the reply was an error, which stays one.
    reply.error = reply.status >= 200 && reply.status < 300 ? std::string() : StatusError(reply.status);
  } else if (!transfer.failure.empty()) {
    reply.error = transfer.failure;
  } else if (code != CURLE_OK) {
    reply.error = message[0] ? std::string(message) : std::string(curl.easy_strerror(code));
  } else if (reply.status < 200 || reply.status >= 300) {
    reply.error = StatusError(reply.status);
  }
  // A failed reply keeps its status and header values but no partial body.
  if (!reply.ok()) reply.body.clear();
  return reply;
}

// Owned by the operation and its worker together, so either may go first. The request is filled in
// before the thread starts and not changed by the operation afterwards; the two flags are atomic
// because both threads use them.
struct WebOperation::Shared {
  Request request;
  std::atomic<bool> cancel{false};
  std::atomic<bool> done{false};
  Reply reply;  // Written by the worker before `done`.
};

namespace {

const RegisterTypes<WebOperation> kTypes;

// The workers of every WebOperation: joined once finished, and at exit after being cancelled, so no
// operation's end waits for its worker.
class Workers {
 public:
  ~Workers() {
    const std::lock_guard lock(mutex_);
    // All are cancelled before the first join, so their last polls overlap and do not add up. The
    // workers do not take the mutex, so joining under it cannot deadlock.
    for (Entry& entry : running_) entry.shared->cancel = true;
    for (Entry& entry : running_) entry.thread.join();
  }

  void Run(std::shared_ptr<WebOperation::Shared> shared) {
    const std::lock_guard lock(mutex_);
    // Finished threads are collected here, when the next request starts. `done` is the last thing
    // a worker sets, so these joins return almost at once.
    std::erase_if(running_, [](Entry& entry) {
      if (!entry.shared->done) return false;
      entry.thread.join();
      return true;
    });
    std::thread thread([shared] {
      try {
        shared->reply = Fetch(shared->request, nullptr, [&] { return shared->cancel.load(); });
      } catch (const std::exception& error) {
        shared->reply.error = error.what();
      }
      // Last on purpose: the atomic store makes the finished reply visible to the thread that sees
      // `done`.
      shared->done = true;
    });
    running_.push_back({std::move(thread), std::move(shared)});
  }

 private:
  struct Entry {
    std::thread thread;
    std::shared_ptr<WebOperation::Shared> shared;
  };
  std::mutex mutex_;
  std::vector<Entry> running_;
};

Workers& AllWorkers() {
  static Workers workers;
  return workers;
}

}  // namespace

void WebOperation::Describe(TypeBuilder<WebOperation, Wait>&) {}

Ref<WebOperation> WebOperation::Start(Request request) {
  Ref<WebOperation> operation = Make<WebOperation>();
  operation->shared_ = std::make_shared<Shared>();
  // Has to be in place before Run, as the worker may read it at once.
  operation->shared_->request = std::move(request);
  AllWorkers().Run(operation->shared_);
  return operation;
}

// Raises the flag without waiting; the worker keeps the shared state alive until it is through.
WebOperation::~WebOperation() { Abort(); }

// Also true after a failure or an abort; `reply().error` tells them apart.
bool WebOperation::isDone() const { return shared_ && shared_->done; }

const Reply& WebOperation::reply() const {
  // Until then the worker may still be writing the reply.
  if (!isDone()) throw Error("the web request has not finished");
  return shared_->reply;
}

void WebOperation::Abort() {
  // A request, not an immediate end: the worker sees it at its next check and then finishes with
  // the error "aborted". A transfer that completes first keeps its reply.
  if (shared_) shared_->cancel = true;
}

}  // namespace wolf::web
