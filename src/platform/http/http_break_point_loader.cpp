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
      .Field("totalSize", &HTTPBreakPointLoader::totalSize, kScript)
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
    std::int64_t length = -1;
    const web::Receiver headOnly{.headers = [&](const web::Reply& head) {
      length = head.contentLength;
      return false;
    }};
    const web::Reply reply =
        web::Fetch({.url = url, .responseTimeoutMs = Timeout, .stallTimeoutMs = ReadWriteTimeout}, &headOnly);
    if (!reply.ok()) throw Error("{} | {}", reply.error, url);
    totalSize = length;
    curSize = fs::exists(tmpPath) ? static_cast<std::int64_t>(fs::file_size(tmpPath)) : 0;
  } catch (const std::exception& error) {
    Log::Error(error.what());
  }
}

bool HTTPBreakPointLoader::CheckFinish() {
  if (fs::exists(to)) return true;
  if (curSize != totalSize) return false;
  try {
    MoveIntoPlace(tmpPath, to);
    return true;
  } catch (const std::exception& error) {
    Log::Error(error.what());
    return false;
  }
}

void HTTPBreakPointLoader::BeginLoad() {
  if (dowloadThread.joinable()) {
    if (!passEnded_) return;  // One writer at a time.
    dowloadThread.join();
  }
  if (tmpPath.empty()) tmpPath = to + ".tmp";
  status = Status::DownLoading;
  working = true;
  cancel_ = false;
  passEnded_ = false;
  passResult_ = Status::Error;
  dowloadThread =
      std::thread([this, settings = Settings{url, to, tmpPath, totalSize, ReadWriteTimeout, Timeout}] {
        Pass(settings);
        passEnded_ = true;
      });
}

void HTTPBreakPointLoader::Pass(const Settings& settings) {
  const fs::path partial = settings.tmpPath;
  const fs::path target = settings.to;
  const std::int64_t total = settings.totalSize;
  try {
    std::int64_t start = 0;
    if (fs::exists(partial)) {
      start = static_cast<std::int64_t>(fs::file_size(partial));
    } else {
      QuickAcessUtils::CheckDirectory(target.parent_path().string(), false);
    }
    if (total >= 0 && start > total) start = 0;  // Longer than the file: of no use.
    File file = Open(partial, start > 0 ? "ab" : "wb");
    curSize = start;
    const auto finish = [&] {
      if (std::fflush(file.get()) != 0) throw Error("cannot write '{}'", partial.string());
      file.reset();
      MoveIntoPlace(partial, target);
      passResult_ = Status::Finish;
    };
    if (total >= 0 && start == total) return finish();  // Complete already.

    std::string failure;
    bool stopped = false;
    const web::Receiver receiver{
        .headers =
            [&](const web::Reply& head) {
              if (head.status == 206 && head.rangeStart != start) {
                failure =
                    fmt::format("the server sent bytes from {} where {} were asked", head.rangeStart, start);
                return false;
              }
              // A 416 says that what we hold does not match the file; a whole-file reply to a range
              // request brings it all again. Either way the partial file starts over.
              const bool wholeFile = head.status >= 200 && head.status < 300 && head.status != 206;
              if (head.status == 416 || (wholeFile && start > 0)) {
                file = Open(partial, "wb");
                curSize = 0;
              }
              return true;
            },
        .body =
            [&](ByteView piece) {
              if (!working) {
                stopped = true;
                return false;
              }
              if (total >= 0 && curSize + static_cast<std::int64_t>(piece.size()) > total) {
                failure = fmt::format("the server sent more than the {} bytes of the file", total);
                file = Open(partial, "wb");
                curSize = 0;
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
                         .rangeFrom = start,
                         .responseTimeoutMs = settings.timeout,
                         .stallTimeoutMs = settings.readWriteTimeout,
                         .bufferBytes = kBlockSize};
    const web::Reply reply = web::Fetch(request, &receiver, [&] { return cancel_ || !working; });
    if (stopped || !working) {
      passResult_ = Status::Error;  // Stopped on purpose: no report.
      return;
    }
    if (failure.empty() && total >= 0 && curSize == total) return finish();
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
