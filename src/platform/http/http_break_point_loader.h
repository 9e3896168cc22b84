#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/scene/component.h"

namespace wolf {

// Downloads one large file into `to` + ".tmp" on a worker thread, continues an interrupted download
// with a range request, retries a failed pass up to five times a second apart, and moves the partial
// file into place once it holds totalSize bytes. Memory stays constant whatever the size.
//
//   loader.url, loader.to = "https://host/big.bin", savePath
//   loader:Init()                 -- asks for the length; blocks for up to Timeout ms
//   if not loader:CheckFinish() then loader:BeginLoad() end
//
// The reply that counts is the one at the end of any redirects, and only a success brings bytes: an
// error reply (whatever its length) never sets a size nor touches what is held. A resumed pass asks for
// the last kOverlap bytes held once more, with If-Range naming the version that they belong to, and
// goes on only when those bytes still match: a file that changed on the server, or a partial file that
// is not the start of the file (left by a crash), starts over instead of being spliced. A whole-file
// reply starts the partial file over, and a total that differs from totalSize is a changed file. A
// length of 0 or less is unknown, never a finished file. The callbacks run on the main thread.
class HTTPBreakPointLoader : public Component {
 public:
  enum class DownLoadStatus { None = 0, DownLoading = 1, Retry = 2 /* never set */, Finish = 3, Error = 4 };
  static constexpr int kMaxRetries = 5;
  // Bytes per read from the network. Constant memory whatever the file's size; smaller blocks cost
  // a quarter more time than the curl command on a fast link.
  static constexpr std::size_t kBlockSize = 131072;
  // Bytes held that a resumed pass fetches again, to see that the file is still the one they came from.
  static constexpr std::int64_t kOverlap = 1024;

  static void Describe(TypeBuilder<HTTPBreakPointLoader, Component>& type);
  ~HTTPBreakPointLoader() override;

  // Prepares a download of `url` into `to`: asks the server for the length (totalSize, -1 when it
  // gives none) and measures the partial file (curSize). A failure goes to the error log.
  void Init();
  // True when `to` exists. A complete partial file is moved there by a pass, once its end has been
  // compared with the server's.
  bool CheckFinish();
  // Starts one download pass on a worker, unless one is running.
  void BeginLoad();

  void Update() override;  // Retries, and reports progress and the end.
  void OnDisable() override { working = false; }
  void OnDestroy() override;

  std::string url;
  std::string to;
  std::function<void(float)> progress;  // Every frame while downloading: curSize / totalSize, 0 to 1.
  std::function<void()> suc;
  std::function<void()> err;
  std::function<void(std::int32_t, std::int32_t)> retryEvent;  // The retry number, and 5.
  std::atomic<std::int64_t> totalSize = -1;  // A pass that learns the file's length sets it.
  std::atomic<std::int64_t> curSize = 0;
  std::string tmpPath;
  std::int32_t ReadWriteTimeout = 2000;  // Milliseconds without data before a pass fails.
  std::int32_t Timeout = 5000;           // Milliseconds to obtain a reply.
  std::atomic<DownLoadStatus> status = DownLoadStatus::None;
  std::atomic<bool> working = true;  // Cleared to stop the current pass.
  std::int32_t retryCount = 0;

 private:
  // What a pass reads, copied when it starts, since scripts may change the fields meanwhile.
  struct Settings {
    std::string url, to, tmpPath, validator;
    std::int64_t totalSize;
    int readWriteTimeout, timeout;
  };

  // On the worker: writes curSize, the files and passResult_, which the main thread turns into status
  // once the worker has ended.
  void Pass(const Settings& settings);
  void StopWorker();  // Ends the current pass and waits for it.
  Routine RetryLater();
  std::string validator() const;
  void SetValidator(std::string value);

  std::thread dowloadThread;
  std::atomic<bool> passEnded_ = true;  // The worker's last step: it writes nothing after it.
  std::atomic<bool> cancel_ = false;
  std::atomic<DownLoadStatus> passResult_ = DownLoadStatus::None;
  // The version of the file that the bytes held belong to: its strong entity tag or its date, as the
  // server gave it; empty when unknown. Written by Init and by a pass that starts the file over.
  mutable std::mutex validatorMutex_;
  std::string validator_;
};

void Describe(EnumBuilder<HTTPBreakPointLoader::DownLoadStatus>& type);

}  // namespace wolf
