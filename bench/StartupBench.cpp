// Start-up: the game program from its launch to its first frame shown, against a bare SDL
// window's first frame (bench/bare-window), both as programs of their own on SDL's offscreen
// driver, alternating in one run (goal: the game within 1.5x). Each program says on stdout when
// its first frame is shown (the game through a scenario's "dump" right after its first frame);
// the time to that line is what counts, the shutdown after it does not. The game starts on one
// data folder that an untimed first start made, as a returning player's does, and its kit
// finds a loopback port that refuses at once, so no network time-out is part of it; the waits
// that come after the first frame (the loading page's delay, the probe's time-out) are not.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Starts a program and returns the milliseconds until it printed a line holding `marker`, or
// nothing when it ended without one or failed; the program is waited for either way.
std::optional<double> TimeToLine(const std::vector<std::string>& args, const std::string& marker) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return std::nullopt;
  posix_spawn_file_actions_t io;
  posix_spawn_file_actions_init(&io);
  posix_spawn_file_actions_adddup2(&io, out[1], 1);
  posix_spawn_file_actions_addclose(&io, out[0]);
  posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
  auto begin = std::chrono::steady_clock::now();
  pid_t pid = 0;
  bool started = posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&io);
  close(out[1]);
  std::optional<double> ms;
  std::string seen;
  char buffer[4096];
  for (ssize_t n; started && (n = read(out[0], buffer, sizeof buffer)) > 0;) {
    seen.append(buffer, size_t(n));
    if (!ms && seen.find(marker) != std::string::npos)
      ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
  }
  close(out[0]);
  int status = 0;
  if (started && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) return ms;
  return std::nullopt;
}

void BM_StartupFirstFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  fs::path work = fs::temp_directory_path() / ("hauler-startup-bench-" + std::to_string(getpid()));
  fs::create_directories(work);
  fs::path script = work / "first-frame.txt";
  std::ofstream(script) << "frames 1\ndump scene\nquit\n";
  const std::vector<std::string> game = {HAULER_BINARY, "--data-dir", (work / "data").string(), "--script", script.string(),
                                         "--set", "KitServer.baseURL=http://127.0.0.1:9"};
  const std::vector<std::string> bare = {HAULER_BARE_WINDOW};
  const std::string gameShown = "\"cmd\":\"dump\"", bareShown = "first frame shown";
  if (!TimeToLine(game, gameShown) || !TimeToLine(bare, bareShown)) {
    fs::remove_all(work);
    return state.SkipWithError("the game or the bare window did not show a frame on the offscreen driver");
  }
  double gameMs = 0, bareMs = 0;
  for (auto _ : state) {
    auto b = TimeToLine(bare, bareShown);
    auto g = TimeToLine(game, gameShown);
    if (!b || !g) {
      state.SkipWithError("a start failed");
      break;
    }
    bareMs += *b, gameMs += *g;
  }
  fs::remove_all(work);
  double n = double(state.iterations());
  state.counters["game_ms"] = gameMs / n;
  state.counters["bare_ms"] = bareMs / n;
  state.counters["x_bare"] = gameMs / bareMs;
}
BENCHMARK(BM_StartupFirstFrame)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
