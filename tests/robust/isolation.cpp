/*
 * Cuts the process off from the network and ends it when a step hangs. IsolateNetwork makes the
 * namespace, mapping the user if needed, and then brings up the loopback, which starts out down.
 * The watchdog's thread shares the step and its start time with Enter under one mutex.
 */
#include "robust/isolation.h"

#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/base/log.h"

namespace wolf::test {
namespace {

bool WriteProcFile(const char* path, const std::string& text) {
  const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // The kernel takes an id map in a single write, so a short write is a failure and is not
  // continued.
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return written;
}

std::string BringLoopbackUp() {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return std::strerror(errno);
  ifreq request{};
  std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
  // Reads the flags first so that setting IFF_UP keeps the others.
  const bool up = ::ioctl(fd, SIOCGIFFLAGS, &request) == 0 &&
                  (request.ifr_flags |= IFF_UP, ::ioctl(fd, SIOCSIFFLAGS, &request) == 0);
  // Read before close, which may change errno.
  const std::string reason = up ? "" : std::strerror(errno);
  ::close(fd);
  return reason;
}

}  // namespace

std::string IsolateNetwork() {
  if (::unshare(CLONE_NEWNET) != 0) {
    // Without the right to make a network, a user namespace grants it; keep our own ids in there, or
    // every file that we make would belong to nobody.
    const std::string uid = std::to_string(::getuid()), gid = std::to_string(::getgid());
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) return fmt::format("unshare: {}", std::strerror(errno));
    // Each map line reads "inside outside count", as in "1000 1000 1". Without privileges, gid_map
    // is refused until setgroups is denied, so the order matters.
    if (!WriteProcFile("/proc/self/uid_map", uid + " " + uid + " 1") ||
        !WriteProcFile("/proc/self/setgroups", "deny") ||
        !WriteProcFile("/proc/self/gid_map", gid + " " + gid + " 1"))
      return fmt::format("mapping the user: {}", std::strerror(errno));
  }
  return BringLoopbackUp();
}

Watchdog::Watchdog(std::chrono::seconds allowance)
    : allowance_(allowance), since_(std::chrono::steady_clock::now()), thread_([this] { Watch(); }) {}

Watchdog::~Watchdog() {
  {
    const std::lock_guard lock(mutex_);
    over_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

// Restarts the clock even when the name is unchanged.
void Watchdog::Enter(std::string step) {
  const std::lock_guard lock(mutex_);
  step_ = std::move(step);
  since_ = std::chrono::steady_clock::now();
}

void Watchdog::Watch() {
  std::unique_lock lock(mutex_);
  while (!over_) {
    if (std::chrono::steady_clock::now() - since_ > allowance_) {
      std::fprintf(stderr, "hang: '%s' has run for more than %lld s\n", step_.c_str(),
                   static_cast<long long>(allowance_.count()));
      std::fflush(stderr);
      std::abort();
    }
    // Waiting releases the mutex, so Enter can get in. A hang is noticed up to about a second
    // after the allowance ends.
    wake_.wait_for(lock, std::chrono::seconds(1));
  }
}

}  // namespace wolf::test
