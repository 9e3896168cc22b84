#include "platform/http/http_break_point_loader.h"

#include <cstdio>
#include <filesystem>

#include "core/util/quick_acess_utils.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/host/input.h"
#include "engine/types/type_builder.h"
#include "engine/web/web_request.h"

namespace wolf {
namespace {

namespace fs = std::filesystem;
using Status = HTTPBreakPointLoader::DownLoadStatus;

const RegisterTypes<HTTPBreakPointLoader, HTTPBreakPointLoader::DownLoadStatus> kTypes;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

constexpr std::size_t kFileBuffer = 1 << 20;  // Fewer, larger writes; a fixed cost whatever the size.

File Open(const fs::path& path, const char* mode) {
  File file(std::fopen(path.c_str(), mode));
  if (!file) throw Error("cannot open '{}'", path.string());
  std::setvbuf(file.get(), nullptr, _IOFBF, kFileBuffer);
  return file;
}

// The validator that If-Range may carry: a strong entity tag, else the date of the last change.
std::string ValidatorOf(const web::Reply& reply) {
  if (!reply.etag.empty() && !reply.etag.starts_with("W/")) return reply.etag;
  return reply.lastModified;
}

// The last `count` bytes of the first `held` bytes of `path`.
Bytes ReadTail(const fs::path& path, std::int64_t held, std::int64_t count) {
  Bytes tail(static_cast<std::size_t>(count));
  if (count == 0) return tail;
  const File file = Open(path, "rb");
  if (std::fseek(file.get(), static_cast<long>(held - count), SEEK_SET) != 0 ||
      std::fread(tail.data(), 1, tail.size(), file.get()) != tail.size())
    throw Error("cannot read '{}'", path.string());
  return tail;
}

// Moves the complete partial file into place; an existing target stays and fails the move.
void MoveIntoPlace(const fs::path& partial, const fs::path& target) {
  if (fs::exists(target)) throw Error("'{}' exists already", target.string());
  fs::rename(partial, target);
}

}  // namespace

void Describe(EnumBuilder<HTTPBreakPointLoader::DownLoadStatus>& type) {
  type.Value("None", Status::None)
      .Value("DownLoading", Status::DownLoading)
      .Value("Retry", Status::Retry)
      .Value("Finish", Status::Finish)
      .Value("Error", Status::Error);
}

void HTTPBreakPointLoader::Describe(TypeBuilder<HTTPBreakPointLoader, Component>& type) {
  type.Field("url", &HTTPBreakPointLoader::url, kScript)
      .Field("to", &HTTPBreakPointLoader::to, kScript)
      .Field("progress", &HTTPBreakPointLoader::progress, kScript)
      .Field("suc", &HTTPBreakPointLoader::suc, kScript)
      .Field("err", &HTTPBreakPointLoader::err, kScript)
      .Field("retryEvent", &HTTPBreakPointLoader::retryEvent, kScript)
      .Property(
          "totalSize", [](const HTTPBreakPointLoader& self) { return self.totalSize.load(); },
          [](HTTPBreakPointLoader& self, std::int64_t value) { self.totalSize = value; })
      .Property(
          "curSize", [](const HTTPBreakPointLoader& self) { return self.curSize.load(); },
          [](HTTPBreakPointLoader& self, std::int64_t value) { self.curSize = value; })
      .Method("Init", &HTTPBreakPointLoader::Init)
      .Method("CheckFinish", &HTTPBreakPointLoader::CheckFinish)
      .Method("BeginLoad", &HTTPBreakPointLoader::BeginLoad)
      .Method("OnDisable", &HTTPBreakPointLoader::OnDisable)
      .Method("Update", &HTTPBreakPointLoader::Update);
}

HTTPBreakPointLoader::~HTTPBreakPointLoader() { StopWorker(); }

void HTTPBreakPointLoader::OnDestroy() { StopWorker(); }

void HTTPBreakPointLoader::StopWorker() {
  if (!dowloadThread.joinable()) return;
  cancel_ = true;
  working = false;
  dowloadThread.join();  // The request looks at `cancel_` every few milliseconds.
  status = passResult_.load();
}

void HTTPBreakPointLoader::Init() {
  StopWorker();
  status = Status::None;
  retryCount = 0;
  tmpPath = to + ".tmp";
  try {
    std::optional<web::Reply> head;
    const web::Receiver headOnly{.headers = [&](const web::Reply& reply) {
      head = reply;
      return false;
    }};
    const web::Reply reply =
        web::Fetch({.url = url, .responseTimeoutMs = Timeout, .stallTimeoutMs = ReadWriteTimeout}, &headOnly);
    if (!reply.ok()) throw Error("{} | {}", reply.error, url);
    // Only the file itself tells its length: not an error page, nor an empty 204.
    if (!head || head->status != 200)
      throw Error("HTTP error {} | {}", head ? head->status : reply.status, url);
    totalSize = head->contentLength;
    const std::string seen = ValidatorOf(*head);
    // Bytes held for a version that the server no longer has are of no use.
    if (const std::string held = validator(); !held.empty() && held != seen && fs::exists(tmpPath))
      fs::remove(tmpPath);
    SetValidator(seen);
    curSize = fs::exists(tmpPath) ? static_cast<std::int64_t>(fs::file_size(tmpPath)) : 0;
  } catch (const std::exception& error) {
    Log::Error(error.what());
  }
}

std::string HTTPBreakPointLoader::validator() const {
  const std::lock_guard lock(validatorMutex_);
  return validator_;
}

void HTTPBreakPointLoader::SetValidator(std::string value) {
  const std::lock_guard lock(validatorMutex_);
  validator_ = std::move(value);
}

// A partial file of the full length is not moved into place unseen: it may be what a crash left, or an
// older version of the file. A pass compares its end with the server's and then moves it.
bool HTTPBreakPointLoader::CheckFinish() { return fs::exists(to); }

void HTTPBreakPointLoader::BeginLoad() {
  // One writer at a time. A pass that has ended is still this one until the frame reports its outcome:
  // starting another in between would write over a finished file and lose the report.
  if (dowloadThread.joinable()) return;
  if (tmpPath.empty()) tmpPath = to + ".tmp";
  status = Status::DownLoading;
  working = true;
  cancel_ = false;
  passEnded_ = false;
  passResult_ = Status::Error;
  dowloadThread = std::thread(
      [this, settings = Settings{url, to, tmpPath, validator(), totalSize, ReadWriteTimeout, Timeout}] {
        Pass(settings);
        passEnded_ = true;
      });
}

void HTTPBreakPointLoader::Pass(const Settings& settings) {
  const fs::path partial = settings.tmpPath;
  const fs::path target = settings.to;
  std::int64_t total = settings.totalSize > 0 ? settings.totalSize : -1;
  try {
    std::int64_t held = 0;
    if (fs::exists(partial)) {
      held = static_cast<std::int64_t>(fs::file_size(partial));
    } else {
      QuickAcessUtils::CheckDirectory(target.parent_path().string(), false);
    }
    if (total > 0 && held > total) held = 0;  // Longer than the file: of no use.
    // The end of what is held comes again, to be compared before anything is added to it.
    const std::int64_t overlap = std::min(held, kOverlap);
    const std::int64_t asked = held - overlap;
    const Bytes tail = ReadTail(partial, held, overlap);
    File file = Open(partial, held > 0 ? "ab" : "wb");
    curSize = held;
    std::size_t compared = 0;    // Of the tail, so far.
    std::int64_t before = held;  // What was held when this reply began.
    const auto startOver = [&](std::int64_t keep) {
      file.reset();
      fs::resize_file(partial, static_cast<std::uintmax_t>(keep));
      file = Open(partial, "ab");
      curSize = keep;
    };
    const auto finish = [&] {
      if (std::fflush(file.get()) != 0) throw Error("cannot write '{}'", partial.string());
      file.reset();
      MoveIntoPlace(partial, target);
      passResult_ = Status::Finish;
    };

    std::string failure;
    bool stopped = false;
    const web::Receiver receiver{
        .headers =
            [&](const web::Reply& head) {
              if (head.status == 416 && held > 0) {
                // What we hold does not fit the file: the next pass starts it over.
                startOver(0);
                failure = "the server has no bytes where ours end";
                return false;
              }
              if (head.status == 200) {
                // The whole file, as a whole-file request asks or as If-Range answers a changed one.
                if (head.contentLength > 0) total = head.contentLength;
                if (total <= 0) {
                  failure = "the server gives no length for the file";
                  return false;
                }
                totalSize = total;
                SetValidator(ValidatorOf(head));
                // An empty file is not truncated again: some file systems then write the whole file out
                // at once when it is closed, which would slow every download down.
                if (curSize > 0) startOver(0);
                before = 0;
                compared = tail.size();  // Nothing held to compare.
                return true;
              }
              if (head.status == 206) {
                if (head.rangeStart != asked) {
                  failure = fmt::format("the server sent bytes from {} where {} were asked", head.rangeStart,
                                        asked);
                  return false;
                }
                if (head.completeLength > 0 && total > 0 && head.completeLength != total) {
                  // Another file under the same address: what is held belongs to the old one.
                  failure = fmt::format("the file is now {} bytes long, not {}", head.completeLength, total);
                  totalSize = head.completeLength;
                  SetValidator("");
                  startOver(0);
                  return false;
                }
                if (total <= 0) total = head.completeLength;
                if (total <= 0) {
                  failure = "the server gives no length for the file";
                  return false;
                }
                totalSize = total;
                return true;
              }
              failure = fmt::format("HTTP error {}", head.status);  // Its body is never written.
              return false;
            },
        .body =
            [&](ByteView piece) {
              if (!working) {
                stopped = true;
                return false;
              }
              if (compared < tail.size()) {
                const std::size_t count = std::min(piece.size(), tail.size() - compared);
                if (!std::equal(piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(count),
                                tail.begin() + static_cast<std::ptrdiff_t>(compared))) {
                  failure = "the bytes held are not those of the file on the server";
                  startOver(0);
                  return false;
                }
                compared += count;
                piece = piece.subspan(count);
              }
              if (curSize + static_cast<std::int64_t>(piece.size()) > total) {
                failure = fmt::format("the server sent more than the {} bytes of the file", total);
                startOver(before);
                return false;
              }
              if (std::fwrite(piece.data(), 1, piece.size(), file.get()) != piece.size()) {
                failure = fmt::format("cannot write '{}'", partial.string());
                return false;
              }
              curSize += static_cast<std::int64_t>(piece.size());
              return true;
            }};
    web::Request request{.url = settings.url,
                         .rangeFrom = asked,
                         .responseTimeoutMs = settings.timeout,
                         .stallTimeoutMs = settings.readWriteTimeout,
                         .bufferBytes = kBlockSize,
                         .ifRange = settings.validator};
    const web::Reply reply = web::Fetch(request, &receiver, [&] { return cancel_ || !working; });
    if (stopped || !working) {
      passResult_ = Status::Error;  // Stopped on purpose: no report.
      return;
    }
    if (failure.empty() && reply.ok() && total > 0 && curSize == total && compared == tail.size())
      return finish();
    if (failure.empty())
      failure =
          reply.ok() ? fmt::format("the reply ended at byte {} of {}", curSize.load(), total) : reply.error;
    throw Error(failure);
  } catch (const std::exception& error) {
    passResult_ = Status::Error;
    Log::Error("下载出错：{}", error.what());
  }
}

void HTTPBreakPointLoader::Update() {
  if (dowloadThread.joinable() && passEnded_) {
    dowloadThread.join();
    status = passResult_.load();  // Only now, so that a retry never finds the last pass still running.
  }
  if (Input::WasKeyPressed(Key::kF12)) working = false;
  switch (status.load()) {
    case Status::Error:
      if (retryCount < kMaxRetries) {
        ++retryCount;
        status = Status::DownLoading;
        StartRoutine(RetryLater());
        if (retryEvent) retryEvent(retryCount, kMaxRetries);
      } else {
        status = Status::None;
        if (err) err();
      }
      break;
    case Status::Finish:
      status = Status::None;
      if (suc) suc();
      break;
    case Status::DownLoading:
      if (progress) {
        const std::int64_t total = totalSize;
        const double ratio =
            total > 0 ? static_cast<double>(curSize.load()) / static_cast<double>(total) : 0.0;
        progress(static_cast<float>(std::clamp(ratio, 0.0, 1.0)));
      }
      break;
    case Status::None:
    case Status::Retry:
      break;
  }
}

Routine HTTPBreakPointLoader::RetryLater() {
  co_await Seconds(1);
  BeginLoad();
}

}  // namespace wolf
