#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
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
// Only a 206 reply that starts at the asked offset is appended; a whole-file reply starts the partial
// file over; an error reply's body is never written. The callbacks run on the main thread.
class HTTPBreakPointLoader : public Component {
 public:
  enum class DownLoadStatus { None = 0, DownLoading = 1, Retry = 2 /* never set */, Finish = 3, Error = 4 };
  static constexpr int kMaxRetries = 5;
  // Bytes per read from the network. Constant memory whatever the file's size; smaller blocks cost
  // a quarter more time than the curl command on a fast link.
  static constexpr std::size_t kBlockSize = 131072;

  static void Describe(TypeBuilder<HTTPBreakPointLoader, Component>& type);
  ~HTTPBreakPointLoader() override;

  // Prepares a download of `url` into `to`: asks the server for the length (totalSize, -1 when it
  // gives none) and measures the partial file (curSize). A failure goes to the error log.
  void Init();
  // True when `to` exists, or when the partial file is complete and has been moved there.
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
  std::int64_t totalSize = -1;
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
    std::string url, to, tmpPath;
    std::int64_t totalSize;
    int readWriteTimeout, timeout;
  };

  // On the worker: writes curSize, the files and passResult_, which the main thread turns into status
  // once the worker has ended.
  void Pass(const Settings& settings);
  void StopWorker();  // Ends the current pass and waits for it.
  Routine RetryLater();

  std::thread dowloadThread;
  std::atomic<bool> passEnded_ = true;  // The worker's last step: it writes nothing after it.
  std::atomic<bool> cancel_ = false;
  std::atomic<DownLoadStatus> passResult_ = DownLoadStatus::None;
};

void Describe(EnumBuilder<HTTPBreakPointLoader::DownLoadStatus>& type);

}  // namespace wolf
