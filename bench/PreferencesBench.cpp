// Preference reads against a bare std::unordered_map lookup on the same keys (goal: within 2x),
// and the cost of a committed write.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/Preferences.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKeyCount = 256;

std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  for (int i = 0; i < kKeyCount; ++i) keys.push_back("PRAX_Key_" + std::to_string(i));
  return keys;
}

// A store on a real file in its own temporary folder, removed when the benchmark ends.
class BenchStore {
 public:
  BenchStore() : dir_(fs::temp_directory_path() / ("hauler-prefs-bench-" + std::to_string(getpid()))) {
    fs::remove_all(dir_);
    store_.Open(dir_ / "prefs.db");
  }
  ~BenchStore() {
    store_.Close();
    fs::remove_all(dir_);
  }
  engine::Preferences& Get() { return store_; }

 private:
  fs::path dir_;
  engine::Preferences store_;
};

void BM_UnorderedMapLookup(benchmark::State& state) {
  const auto keys = Keys();
  std::unordered_map<std::string, int> map;
  for (int i = 0; i < kKeyCount; ++i) map[keys[i]] = i;
  std::size_t next = 0;
  for (auto _ : state) {
    const auto it = map.find(keys[next]);
    benchmark::DoNotOptimize(it == map.end() ? -1 : it->second);
    next = (next + 1) % keys.size();
  }
}
BENCHMARK(BM_UnorderedMapLookup);

void BM_PrefGetInt(benchmark::State& state) {
  const auto keys = Keys();
  BenchStore bench;
  auto& store = bench.Get();
  for (int i = 0; i < kKeyCount; ++i) store.SetInt(keys[i], i);
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.GetInt(keys[next], -1));
    next = (next + 1) % keys.size();
  }
}
BENCHMARK(BM_PrefGetInt);

void BM_PrefSetIntCommitted(benchmark::State& state) {
  const auto keys = Keys();
  BenchStore bench;
  auto& store = bench.Get();
  std::size_t next = 0;
  int value = 0;
  for (auto _ : state) {
    store.SetInt(keys[next], ++value);
    next = (next + 1) % keys.size();
  }
}
BENCHMARK(BM_PrefSetIntCommitted);

}  // namespace
