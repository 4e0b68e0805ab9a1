// kit-server: the service kit's local configuration, time and file server.
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <iostream>

#include "KitServer.h"

extern char** environ;

namespace {

// The search resumes where the port was just written. Digits cannot contain the key, so the loop
// ends, and "{port}:{port}" with 8750 becomes "8750:8750".
std::string WithPort(std::string s, int port) {
  const std::string key = "{port}";
  for (size_t at = s.find(key); at != std::string::npos; at = s.find(key, at)) s.replace(at, key.size(), std::to_string(port));
  return s;
}

int RunChild(const std::vector<std::string>& run, int port) {
  std::vector<std::string> args;
  for (const auto& a : run) args.push_back(WithPort(a, port));
  std::vector<char*> argv;
  // These pointers refer to the strings inside args, so args must not grow or change until the
  // spawn is done.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    std::cerr << "kit-server: cannot start " << args[0] << "\n";
    return 127;
  }
  int status = 0;
  // A signal handler can interrupt the wait before the child ends; in that case it is simply
  // repeated.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A child ended by a signal is reported the way shells do it: signal 9 gives 137.
  return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Looks for help before parsing, so it works beside faulty options. The scan stops at --run,
  // leaving a later --help to the child program.
  for (const auto& a : args)
    if (a == "--help" || a == "-h") {
      std::cout << KitServerOptions::Usage();
      return 0;
    } else if (a == "--run") {
      break;
    }
  KitServerOptions options;
  std::string error;
  if (!KitServerOptions::Parse(args, options, &error)) {
    std::cerr << "kit-server: " << error << "\n";
    return 2;
  }
  // Without a child, the main thread waits for Ctrl-C; the signals are blocked before the
  // server's threads exist so that they all inherit the mask (a child must not).
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  if (options.run.empty()) pthread_sigmask(SIG_BLOCK, &set, nullptr);
  KitServer server(options);
  if (!server.Start(&error)) {
    std::cerr << "kit-server: " << error << "\n";
    return 1;
  }
  if (!options.run.empty()) {
    // The port is asked of the running server, not the options, since option 0 means a port picked
    // at start.
    int status = RunChild(options.run, server.port());
    server.Stop();
    return status;
  }
  std::cerr << "kit-server: listening on " << server.BaseUrl() << " (Ctrl-C stops)\n";
  int sig = 0;
  sigwait(&set, &sig);
  server.Stop();
  return 0;
}
