/*
 * Keeps a table of bundle records by hex name and loads their files through a queue. LoadAB counts
 * a reference on each listed bundle, queues a record for each and starts YieldLoadingThread, which
 * hands them to YieldBundleLoad. That routine opens the file or joins the record to the table's
 * entry, and Reported answers the caller after the last report. Releases go the other way:
 * UnLoadAB lowers the count and queues the name, and LateUpdate unloads what has reached 0.
 * Records are pooled, so a pointer kept over a wait must be checked against its generation.
 */
#include "core/assets/asset_bundle_manager.h"

#include <algorithm>
#include <filesystem>

#include "core/util/asset_bundle_path_define.h"
#include "core/util/exception_handler.h"
#include "core/util/object_pools.h"
#include "core/util/tamrel_alg.h"
#include "engine/base/log.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<AssetBundleManager> kTypes;

void CallBack(const std::function<void()>& callback) {
  if (callback) Guarded(callback);
}

}  // namespace

// What one LoadAB call waits for: a report from each bundle of its list.
struct AssetBundleManager::Request {
  std::string hexName;
  std::size_t listLength = 0;
  std::size_t count = 0;
  bool failed = false;
  Complete complete;
  Failure error;
  Ref<ABCache> main;  // The entry that the request took its reference on.
  int generation = 0;
};

void AssetBundleManager::Describe(TypeBuilder<AssetBundleManager, Component>&) {}

std::string AssetBundleManager::GetHexABName(std::string_view name) {
  const std::filesystem::path file = std::filesystem::path(name).filename();
  return TamrelALG::EncodeHexString(file.stem().string()) + file.extension().string();
}

void AssetBundleManager::SingtonInit() {
  SuperObjectPool::Create<Ref<ABCache>>([] { return Make<ABCache>(); });
  currentLoaderNum_ = 0;
  loadingQueue_.clear();
  abMap_.clear();
  unloadQueue_.clear();
}

void AssetBundleManager::LoadAB(const std::string& abFileName, Complete complete, Failure error) {
  // The manifest is read at the first LoadAB and kept only when Init succeeds, so after a failure
  // the next call tries again.
  if (!abdm_) {
    auto table = std::make_unique<ABDependManager>();
    if (!table->Init()) {
      Log::Error("there is no update manifest to find the bundle {} in", abFileName);
      return CallBack(error);
    }
    abdm_ = std::move(table);
  }
  const std::string hexName = GetHexABName(abFileName);
  if (!abdm_->Contains(hexName)) {
    Log::Error("{}:{} does not exists in the filelist,please check!", hexName,
               ABDependManager::PlainName(hexName));
    return CallBack(error);
  }
  std::vector<std::string> list = abdm_->GetDepends(hexName).value_or(std::vector<std::string>());
  // The manifest lists each bundle among its own needs; one that does not is still loaded.
  if (std::ranges::find(list, hexName) == list.end()) list.insert(list.begin(), hexName);

  const auto request = std::make_shared<Request>();
  request->hexName = hexName;
  request->listLength = list.size();
  request->complete = std::move(complete);
  request->error = std::move(error);
  // The counts live in the table's entry. A bundle already there gets one more reference, and the
  // new record then only carries this request's two handlers to YieldBundleLoad.
  for (const std::string& name : list) {
    Ref<ABCache> record = GetABCacheItem(
        name, [this, request] { Reported(*request, true); }, [this, request] { Reported(*request, false); });
    if (const auto entry = abMap_.find(name); entry != abMap_.end()) {
      ++entry->second->refCount;
    } else {
      abMap_.emplace(name, record);
    }
    loadingQueue_.push_back(std::move(record));
  }
  ABCache& main = *abMap_.at(hexName);
  main.depends = std::move(list);
  // Set before the loading routine starts, because bundles that are already loaded report inside
  // StartRoutine and Reported needs both fields.
  request->main = &main;
  request->generation = main.generation;
  if (!isLoadingThreadWorking_) StartRoutine(YieldLoadingThread(), "YieldLoadingThread");
}

ABCache* AssetBundleManager::LiveMain(const Request& request) const {
  const auto entry = abMap_.find(request.hexName);
  if (entry == abMap_.end() || entry->second != request.main ||
      request.main->generation != request.generation)
    return nullptr;
  return request.main.get();
}

// Runs once for each listed bundle. With a list of 3, the first two reports return early and the
// third settles the request, even when an earlier one failed.
void AssetBundleManager::Reported(Request& request, bool loaded) {
  request.failed |= !loaded;
  if (++request.count < request.listLength) return;
  ABCache* main = LiveMain(request);
  // Released to 0 between its own load and the last of its list: nothing is owed to the caller.
  if (!main || main->refCount <= 0) return;
  // A mark left by UnLoadAB during the load is used up by one request. Two requests and one
  // UnLoadAB on a loading bundle give refCount 2 and markDispose 1: the first request to complete
  // takes the mark and gives its reference back, and the second gets its callback.
  const bool cancelled = main->markDispose > 0;
  if (cancelled) --main->markDispose;
  if (request.failed) {
    CallBack(request.error);
    UnLoadAB(request.hexName);
  } else if (cancelled) {
    UnLoadAB(request.hexName);
  } else if (request.complete) {
    Guarded([&] { request.complete(*main); });
  }
}

void AssetBundleManager::UnLoadAB(const std::string& abName) {
  const auto entry = abMap_.find(abName);
  if (entry == abMap_.end()) return;
  ABCache& cache = *entry->second;
  if (cache.finish) {
    Release(abName, cache);
    unloadQueue_.push_back(abName);
  } else {
    ++cache.markDispose;
  }
}

// One release too many is reported and goes no further: a count below 0 would swallow the next request
// for the bundle, which would find no reference of its own to answer with.
void AssetBundleManager::Release(const std::string& abName, ABCache& entry) {
  if (entry.refCount > 0) {
    --entry.refCount;
    return;
  }
  ExceptionHandler::HandleImpossible(
      fmt::format("AssetBundle UnLoad AB refcout {} {}", abName, entry.refCount - 1));
}

void AssetBundleManager::LockAB(const std::string& fileName) {
  ABCache* entry = Find(GetHexABName(fileName));
  if (!entry) throw Error("the bundle {} is not loaded, so it cannot be locked", fileName);
  ++entry->refCount;
}

bool AssetBundleManager::UnLockAB(const std::string& fileName) {
  const std::string hexName = GetHexABName(fileName);
  ABCache* entry = Find(hexName);
  if (!entry) throw Error("the bundle {} is not loaded, so it cannot be unlocked", fileName);
  // This may be the last reference. A count of 1 goes to 2 at LockAB, back to 1 if UnLoadAB comes
  // during the wait, and to 0 here; the check then unloads the bundle and the result is false.
  Release(hexName, *entry);
  LateCheckUnLoadAB(hexName, true);
  return Find(hexName) != nullptr;
}

void AssetBundleManager::LateCheckUnLoadAB(const std::string& abName, bool mainAB) {
  const auto found = abMap_.find(abName);
  if (found == abMap_.end()) return;
  // Record and list are copied out first: erasing the entry drops the table's reference, and
  // PushBackABCacheItem resets depends, which the loop below still needs.
  const Ref<ABCache> entry = found->second;
  const std::optional<std::vector<std::string>> list = entry->depends;
  // A bundle still loading keeps its entry: its routine holds the record.
  if (entry->refCount == 0 && entry->finish) {
    if (entry->ab) entry->ab->Unload(true);
    abMap_.erase(found);
    PushBackABCacheItem(entry);
  } else if (entry->refCount < 0) {
    ExceptionHandler::HandleImpossible(
        fmt::format("AssetBundle UnLoad AB refcout {} {}", abName, entry->refCount));
  }
  if (!mainAB || !list) return;
  for (const std::string& needed : *list) {
    if (needed != abName) LateCheckUnLoadAB(needed, false);
  }
}

ABCache* AssetBundleManager::Find(std::string_view abName) const {
  const auto found = abMap_.find(abName);
  return found == abMap_.end() ? nullptr : found->second.get();
}

void AssetBundleManager::LateUpdate() {
  // A check may queue nothing, but stay safe should it ever release more.
  for (const std::string& name : std::exchange(unloadQueue_, {})) LateCheckUnLoadAB(name, true);
}

void AssetBundleManager::OnDestroy() {
  // Each handler holds its Request, and the Request holds the main record, which may own that same
  // handler. Clearing the handlers breaks this loop, which dropping the table alone would leave in
  // place.
  for (const auto& [name, entry] : abMap_) {
    if (entry->ab) entry->ab->Unload(true);
    entry->completeEvent.clear();
    entry->errorEvent.clear();
  }
  for (const Ref<ABCache>& record : loadingQueue_) {
    record->completeEvent.clear();
    record->errorEvent.clear();
  }
  abMap_.clear();
  loadingQueue_.clear();
  unloadQueue_.clear();
}

Ref<ABCache> AssetBundleManager::GetABCacheItem(const std::string& abName,
                                                std::function<void()> completeEvent,
                                                std::function<void()> errorEvent) {
  Ref<ABCache> item = SuperObjectPool::Get<Ref<ABCache>>();
  item->abName = abName;
  item->completeEvent = {std::move(completeEvent)};
  item->errorEvent = {std::move(errorEvent)};
  item->refCount = 1;
  item->ab = nullptr;
  item->finish = false;
  item->depends.reset();
  item->markDispose = 0;
  return item;
}

void AssetBundleManager::PushBackABCacheItem(const Ref<ABCache>& item) {
  item->completeEvent.clear();
  item->errorEvent.clear();
  item->depends.reset();
  item->ab = nullptr;
  // Makes requests that still point at this record stale. One that noted generation 4 now finds 5,
  // so LiveMain returns null even if the record is back in the table under the same name.
  // GetABCacheItem therefore leaves generation alone.
  ++item->generation;
  SuperObjectPool::Push(item);
}

Routine AssetBundleManager::YieldLoadingThread() {
  isLoadingThreadWorking_ = true;
  while (true) {
    while (currentLoaderNum_ < maxLoaderNum && !loadingQueue_.empty()) {
      // The record leaves the queue before its routine starts, because a callback run there may
      // call LoadAB and queue more. The working flag, still true, keeps that call from starting a
      // second loop.
      Ref<ABCache> next = std::move(loadingQueue_.front());
      loadingQueue_.pop_front();
      StartRoutine(YieldBundleLoad(std::move(next)), "YieldBundleLoad");
    }
    if (loadingQueue_.empty()) break;
    co_await EndOfFrame{};
  }
  isLoadingThreadWorking_ = false;
}

Routine AssetBundleManager::YieldBundleLoad(Ref<ABCache> req) {
  auto found = abMap_.find(req->abName);
  if (found == abMap_.end()) found = abMap_.emplace(req->abName, req).first;  // Unloaded since requested.
  ABCache& entry = *found->second;
  if (&entry != req.get()) {
    // finish is also true after a failed load, with ab null, so a request that joins such an entry
    // gets its error at once and no new try.
    if (entry.finish) {
      for (const auto& handler : entry.ab ? req->completeEvent : req->errorEvent) CallBack(handler);
      req->completeEvent.clear();
      req->errorEvent.clear();
    } else {
      std::ranges::move(req->completeEvent, std::back_inserter(entry.completeEvent));
      std::ranges::move(req->errorEvent, std::back_inserter(entry.errorEvent));
      if (!entry.depends) entry.depends = req->depends;
    }
    PushBackABCacheItem(req);
    co_return;
  }

  ++currentLoaderNum_;
  const std::vector<std::string> folders = AssetBundlePathDefine::loadedPath();
  for (std::size_t next = 0; next < folders.size() && !req->ab;) {
    std::size_t at = next;
    // Folders without the file are skipped, but the last one is tried without a test. With three
    // folders and the file in the second, at stops at 1; if that open gives null, next becomes 2
    // and the third is tried too.
    while (at + 1 < folders.size() && !std::filesystem::is_regular_file(JoinPath(folders[at], req->abName)))
      ++at;
    const Ref<AsyncOperation> open = Bundle::OpenAsync(JoinPath(folders[at], req->abName));
    co_await Ref<Wait>(open);
    req->ab = open->result<Bundle>();
    next = at + 1;
  }
  if (!req->ab) {
    ExceptionHandler::HandleNormalException(
        fmt::format("{} can't be loaded and the complete event will not be dispatched!", req->abName));
  }
  // Set before the handlers run: Reported may call UnLoadAB, which would otherwise leave a mark
  // for a later request instead of releasing now.
  req->finish = true;
  const auto handlers = std::exchange(req->ab ? req->completeEvent : req->errorEvent, {});
  req->completeEvent.clear();
  req->errorEvent.clear();
  for (const auto& handler : handlers) CallBack(handler);
  --currentLoaderNum_;
}

}  // namespace wolf
