/*
 * Reads and writes whole files through POSIX descriptors and throws Error with the system's reason
 * when that fails. Writing fills a temporary file and renames it over the target, so a reader
 * finds the old content or the new, not a part.
 */
#include "engine/base/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/base/error.h"

namespace wolf {
namespace {

class Descriptor {
 public:
  Descriptor(const std::filesystem::path& path, int flags)
      : fd_(::open(path.c_str(), flags | O_CLOEXEC, 0644)) {}
  Descriptor(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

// One write may take fewer bytes than asked, so it goes on with the rest. A call interrupted by a
// signal is repeated.
bool WriteAll(int fd, ByteView content) {
  while (!content.empty()) {
    const ssize_t written = ::write(fd, content.data(), content.size());
    if (written < 0 && errno != EINTR) return false;
    if (written > 0) content = content.subspan(written);
  }
  return true;
}

}  // namespace

Bytes ReadFile(const std::filesystem::path& path) {
  const auto failure = [&](const char* reason) { return Error("cannot read {}: {}", path.string(), reason); };
  // Without O_NONBLOCK, opening a named pipe that has no writer would hang before the check for a
  // regular file.
  const Descriptor file(path, O_RDONLY | O_NONBLOCK);
  struct stat status {};
  if (file.get() < 0 || ::fstat(file.get(), &status) != 0) throw failure(std::strerror(errno));
  if (!S_ISREG(status.st_mode)) throw failure("not a file");

  Bytes content(status.st_size);
  std::size_t filled = 0;
  while (filled < content.size()) {
    const ssize_t count = ::read(file.get(), content.data() + filled, content.size() - filled);
    // The file became shorter after fstat; the resize below cuts off the unused end.
    if (count == 0) break;
    if (count < 0 && errno != EINTR) throw failure(std::strerror(errno));
    if (count > 0) filled += count;
  }
  content.resize(filled);
  return content;
}

std::string ReadTextFile(const std::filesystem::path& path) { return std::string(AsText(ReadFile(path))); }

void WriteFileAtomically(const std::filesystem::path& path, ByteView content) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  std::error_code reportedByOpen;
  // A failure here is not checked, because the open below then fails and gives the reason.
  std::filesystem::create_directories(folder, reportedByOpen);

  // Beside the target, since rename cannot cross file systems.
  const std::string temporary = path.string() + ".new";
  const Descriptor file(temporary, O_WRONLY | O_CREAT | O_TRUNC);
  // The content must reach the disk before the rename, or a crash could leave the new name on
  // incomplete data.
  if (file.get() < 0 || !WriteAll(file.get(), content) || ::fsync(file.get()) != 0 ||
      ::rename(temporary.c_str(), path.c_str()) != 0) {
    // Saved first, because unlink may change errno.
    const int reason = errno;
    ::unlink(temporary.c_str());
    throw Error("cannot write {}: {}", path.string(), std::strerror(reason));
  }
  ::fsync(Descriptor(folder, O_RDONLY | O_DIRECTORY).get());
}

}  // namespace wolf
