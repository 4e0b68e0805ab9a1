#include "KilledRun.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

KilledRun::Outcome Describe(int status) {
  KilledRun::Outcome o;
  o.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  if (WIFEXITED(status)) o.exitStatus = WEXITSTATUS(status);
  return o;
}

}  // namespace

KilledRun::KilledRun(const std::vector<std::string>& args) {
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
    execv(argv[0], argv.data());
    _exit(127);
  }
}

KilledRun::Outcome KilledRun::KillAfter(double seconds) {
  if (pid_ < 0) return {};
  // Polled rather than slept through, so a program that ended early is not mistaken for a kill
  // (a SIGKILL to a zombie changes nothing, but its status tells which came first).
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int status = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    if (waitpid(pid_, &status, WNOHANG) == pid_) return Describe(status);
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  kill(pid_, SIGKILL);
  waitpid(pid_, &status, 0);
  return Describe(status);
}

KilledRun::Outcome KilledRun::Wait() {
  if (pid_ < 0) return {};
  int status = 0;
  waitpid(pid_, &status, 0);
  return Describe(status);
}
