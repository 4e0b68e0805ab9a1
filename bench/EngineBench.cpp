#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

class Ticker : public Component {
 public:
  int updates = 0, steps = 0;
  void Start() override { StartCoroutine(Loop()); }
  void Update() override { ++updates; }
  Co Loop() {
    for (;;) {
      ++steps;
      co_await NextFrame();
    }
  }
};

// One frame of a scene of 1,000 objects, each with an updating component and a running sequence.
void BM_FrameThousandObjects(benchmark::State& state) {
  Engine engine;
  engine.scenes().Register("Bench", [](Scene& s) {
    for (int i = 0; i < 1000; ++i) s.CreateObject("O" + std::to_string(i))->AddComponent<Ticker>();
  });
  engine.scenes().LoadSceneNow("Bench");
  engine.Frame(1.0f / 60.0f);
  for (auto _ : state) engine.Frame(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameThousandObjects);

// Floor: the same amount of virtual calls and coroutine resumes without the engine around them.
void BM_FrameFloorBareLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<Ticker>> items;
  std::vector<Co::Handle> seqs;
  for (int i = 0; i < 1000; ++i) {
    items.push_back(std::make_unique<Ticker>());
    seqs.push_back(items.back()->Loop().Release());
  }
  for (auto _ : state) {
    for (auto& t : items) static_cast<Component*>(t.get())->Update();
    for (auto h : seqs) h.resume();
  }
  for (auto h : seqs) h.destroy();
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameFloorBareLoop);

}  // namespace
