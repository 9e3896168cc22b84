#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/bundle.h"
#include "engine/base/bytes.h"

namespace wolf {

// Fetches from an ordered list of hosts, on the main thread: each host gets `retryCount` attempts
// within one watchdog window of `timeout` ms, then the next host is tried; the caller hears of success
// once, or of failure once. A request is a form POST when a form is given, else a GET. Absent
// callbacks are skipped.
//
//   HTTPLoader.LoadString({"https://a.example", "https://b.example"}, "api/list", nil,
//                         function(text) ... end, function() ... end)
class HTTPLoader {
 public:
  using Hosts = std::optional<std::vector<std::string>>;
  using Form = std::optional<std::map<std::string, std::string>>;
  using Failed = std::function<void()>;

  static void Describe(TypeBuilder<HTTPLoader>& type);

  static inline std::int32_t retryCount = 3;  // Attempts per host.
  static inline std::int32_t timeout = 8000;  // Milliseconds of the watchdog window per host.

  // With api absent the host alone is the address, else the two joined by one "/".
  static void LoadString(const Hosts& hosts, const std::optional<std::string>& api, const Form& form,
                         std::function<void(std::string)> rst, Failed error);
  static void LoadBytes(const Hosts& hosts, const std::optional<std::string>& api,
                        std::function<void(Bytes)> rst, Failed error);
  // A reply that is no bundle fails like an HTTP error.
  static void LoadAssetBundle(const Hosts& hosts, const std::optional<std::string>& api,
                              std::function<void(Ref<Bundle>)> rst, Failed error);
  // The bytes replace the file `to` atomically, its folder made when missing; then `suc`.
  static void DownloadTo(const Hosts& hosts, const std::optional<std::string>& api, const std::string& to,
                         std::function<void()> suc, Failed error);

 private:
  struct Call;
  struct HostLoad;
  // Turns a reply into the caller's result; throws when it cannot.
  using Deliver = std::function<void(const Bytes& body)>;

  static void Start(const Hosts& hosts, const std::optional<std::string>& api, const Form& form,
                    Deliver deliver, Failed error);
  static void NextHost(const std::shared_ptr<Call>& call);
  static Routine LoadRoutine(std::shared_ptr<HostLoad> load, std::function<void()> failed);
  static Routine Watchdog(std::shared_ptr<HostLoad> load, std::function<void()> failed);
};

}  // namespace wolf
