/*
 * Runs a program as a child whose standard output and error go to two files in a temporary folder,
 * so they can be read while it runs or after it ends. A pid of 0 means that no child is left to
 * signal or reap, and the methods below keep to that.
 */
#include "support/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "engine/base/error.h"
#include "engine/base/files.h"

namespace wolf::test {

Process::Process(const std::vector<std::string>& command) {
  std::vector<char*> arguments;
  for (const std::string& argument : command) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, (output_ / "out").c_str(), O_WRONLY | O_CREAT,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (output_ / "err").c_str(), O_WRONLY | O_CREAT,
                                   0600);
  const int failure = posix_spawnp(&pid_, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failure) throw Error("cannot start {}", command[0]);
}

Process::~Process() {
  if (pid_ == 0) return;
  Signal(SIGKILL);
  waitpid(pid_, nullptr, 0);
}

void Process::Signal(int signal) {
  if (pid_ != 0) kill(pid_, signal);
}

ProcessResult Process::Wait() {
  int status = 0;
  // The pid is cleared before the wait, so the destructor will neither kill nor reap this child
  // again, and a second Wait throws.
  if (pid_ == 0 || waitpid(std::exchange(pid_, 0), &status, 0) < 0)
    throw Error("there is no process to wait for");
  // A child ended by SIGKILL, which is 9, gives 128 + 9 = 137.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), outputSoFar(),
          ReadTextFile(output_ / "err")};
}

std::string Process::outputSoFar() const { return ReadTextFile(output_ / "out"); }

}  // namespace wolf::test
