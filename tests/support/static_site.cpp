#include "support/static_site.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/base/error.h"
#include "engine/base/files.h"
#include "support/http_servers.h"

namespace wolf::test {

namespace fs = std::filesystem;

StaticSite::StaticSite(const fs::path& root, int bytesPerSecond) : port_(FreePort()) {
  const fs::path& dir = folder_.path();
  // One line per request: its method and path, which the tests read back.
  process_ = StartNginx(dir, fmt::format(R"(
  log_format requests '$request_method $uri';
  access_log {0}/access.log requests;
  server {{ listen 127.0.0.1:{1}; root {2}; limit_rate {3}; }}
)",
                                         dir.string(), port_, fs::absolute(root).string(), bytesPerSecond));
  for (int i = 0; i < 400; ++i) {
    if (RunProcess({"curl", "-s", "-o", "/dev/null", url() + "/"}).exitCode == 0) {
      // nginx may log the answered probe only after curl has it, so wait for its line before skipping
      // the requests that asked whether it had started.
      for (int wait = 0; wait < 200 && requests().empty(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      skipped_ = requests().size();
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  throw Error("nginx did not start: {}", ReadTextFile(dir / "error.log"));
}

StaticSite::~StaticSite() = default;

std::string StaticSite::url() const { return fmt::format("http://127.0.0.1:{}", port_); }

std::vector<std::string> StaticSite::requests() const {
  std::vector<std::string> lines;
  std::ifstream log(folder_.path() / "access.log");
  for (std::string line; std::getline(log, line);) lines.push_back(line);
  lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(std::min(skipped_, lines.size())));
  return lines;
}

std::vector<std::string> StaticSite::fetched() const {
  std::vector<std::string> paths;
  for (const std::string& request : requests()) {
    if (!request.starts_with("GET ")) continue;
    const std::string path = request.substr(4);
    if (std::ranges::find(paths, path) == paths.end()) paths.push_back(path);
  }
  return paths;
}

}  // namespace wolf::test
