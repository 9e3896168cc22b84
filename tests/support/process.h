#pragma once

#include <string>
#include <vector>

#include "support/folders.h"

namespace wolf::test {

struct ProcessResult {
  int exitCode;  // 128 + the signal for one that was killed.
  std::string out;
  std::string err;
};

// A child process, killed with this object. The command is searched for on the PATH.
class Process {
 public:
  explicit Process(const std::vector<std::string>& command);
  ~Process();

  void Signal(int signal);
  int pid() const { return pid_; }
  ProcessResult Wait();
  std::string outputSoFar() const;

 private:
  TempFolder output_;
  int pid_ = 0;
};

inline ProcessResult RunProcess(const std::vector<std::string>& command) { return Process(command).Wait(); }

}  // namespace wolf::test
