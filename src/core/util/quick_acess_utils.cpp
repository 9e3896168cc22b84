/*
 * Creates or empties folders and copies folder trees through std::filesystem, turning exceptions
 * into a logged message and a false result. CopyDirectory hands the work to CopyTree, which
 * recurses into each subfolder and lets its exceptions travel up to the one handler. Nothing done
 * before a failure is undone.
 */
#include "core/util/quick_acess_utils.h"

#include <chrono>
#include <ctime>
#include <filesystem>

#include "engine/base/log.h"

namespace wolf {
namespace {

namespace fs = std::filesystem;

std::string LocalDateTime() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

void CopyTree(const fs::path& from, const fs::path& to, bool ignoreMeta) {
  fs::create_directories(to);
  for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
    const fs::path target = to / entry.path().filename();
    if (entry.is_directory()) {
      CopyTree(entry.path(), target, true);
    } else if (!ignoreMeta || entry.path().extension() != ".meta") {
      fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing);
    }
  }
}

}  // namespace

bool QuickAcessUtils::CheckDirectory(const std::string& url, bool deleteFiles) {
  try {
    if (!fs::is_directory(url)) {
      fs::create_directories(url);
      return true;
    }
    if (!deleteFiles) return true;
    bool deletedAll = true;
    // The paths are gathered first because it is unspecified which entries a recursive iterator
    // still visits when files are deleted during the walk.
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(url)) {
      if (!entry.is_directory()) files.push_back(entry.path());
    }
    for (const fs::path& file : files) {
      std::error_code failure;
      // A false result without an error means the file was already gone, which counts as deleted.
      // A real failure is noted and the loop goes on to the next file.
      if (!fs::remove(file, failure) && failure) {
        Log::Error("cannot delete {}: {}", file.string(), failure.message());
        deletedAll = false;
      }
    }
    return deletedAll;
  } catch (const std::exception& error) {
    Log::Error(error.what());
    return false;
  }
}

bool QuickAcessUtils::CopyDirectory(const std::string& sourcePath, const std::string& destinationPath,
                                    bool ignoreMeta) {
  std::error_code unreadable;
  // The error_code form keeps a failed lookup from throwing here, outside the try block.
  if (!fs::is_directory(sourcePath, unreadable)) return false;
  Log::Info("copy direcotry {} to {} ,time{}", sourcePath, destinationPath, LocalDateTime());
  try {
    CopyTree(sourcePath, destinationPath, ignoreMeta);
    return true;
  } catch (const std::exception& error) {
    Log::Error(error.what());
    return false;
  }
}

}  // namespace wolf
