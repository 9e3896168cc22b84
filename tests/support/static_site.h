#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/folders.h"
#include "support/process.h"

namespace wolf::test {

// A folder published by a real nginx on a free loopback port, as a static web server would: no
// configuration of the site beyond its root. It can send slowly, and it records every request.
class StaticSite {
 public:
  // `bytesPerSecond` 0 sends at full speed.
  explicit StaticSite(const std::filesystem::path& root, int bytesPerSecond = 0);
  ~StaticSite();

  std::string url() const;  // "http://127.0.0.1:PORT", with no "/" at the end.
  // The method and path of every request so far, as "GET /a/b", in order.
  std::vector<std::string> requests() const;
  // The distinct paths that were fetched with GET, in order of first request.
  std::vector<std::string> fetched() const;

 private:
  TempFolder folder_;
  int port_ = 0;
  std::size_t skipped_ = 0;
  std::unique_ptr<Process> process_;
};

}  // namespace wolf::test
