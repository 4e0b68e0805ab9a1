// Frames pass over objects whose components have nothing to run; anything that could give them
// something to run again must bring them back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

struct Quiet : engine::Component {};  // default (empty) per-frame bodies

struct Counter : engine::Component {
  int fixed = 0, updates = 0, late = 0;
  engine::Component* wake = nullptr;  // enabled from this one's first update
  void FixedUpdate() override { ++fixed; }
  void Update() override {
    ++updates;
    if (wake) wake->SetEnabled(true), wake = nullptr;
  }
  void LateUpdate() override { ++late; }
};

// Overrides that also run the base body.
struct CallsBase : engine::Component {
  int fixed = 0, updates = 0, late = 0;
  void FixedUpdate() override {
    ++fixed;
    Component::FixedUpdate();
  }
  void Update() override {
    ++updates;
    Component::Update();
  }
  void LateUpdate() override {
    ++late;
    Component::LateUpdate();
  }
};

// An override out of the engine's sight.
class PrivateUpdate : public engine::Component {
 public:
  int updates = 0;

 private:
  void Update() override { ++updates; }
};

class IdlePass : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = std::make_unique<engine::Engine>();
    engine_->scenes().Register("T", [](engine::Scene&) {});
    engine_->scenes().LoadSceneNow("T");
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(1.0f / 60.0f);
  }
  std::unique_ptr<engine::Engine> engine_;
};

// Whether a component has a per-frame body is its class's business, not what the body does.
TEST_F(IdlePass, OverridesThatCallTheBaseOrAreNotPublicRunEveryFrame) {
  engine::ComponentRegistry::Register<CallsBase>("IdlePassCallsBase");
  auto* added = engine_->CreateObject("Added")->AddComponent<CallsBase>();
  auto* hidden = engine_->CreateObject("Hidden")->AddComponent<PrivateUpdate>();
  engine::Component* made = engine_->CreateObject("Made")->AddComponentRaw(engine::ComponentRegistry::Create("IdlePassCallsBase"), true);
  auto* loaded = static_cast<CallsBase*>(made);
  Frames(10);
  for (CallsBase* c : {added, loaded}) {
    EXPECT_EQ(c->fixed, 10);
    EXPECT_EQ(c->updates, 10);
    EXPECT_EQ(c->late, 10);
  }
  EXPECT_EQ(hidden->updates, 10);
}

TEST_F(IdlePass, AComponentAddedToAnIdleObjectRuns) {
  engine::GameObject* o = engine_->CreateObject("Scenery");
  o->AddComponent<Quiet>();
  Frames(5);
  EXPECT_NE(o->idlePasses, 0);
  auto* c = o->AddComponent<Counter>();
  Frames(3);
  EXPECT_EQ(c->fixed, 3);
  EXPECT_EQ(c->updates, 3);
  EXPECT_EQ(c->late, 3);
}

TEST_F(IdlePass, AComponentThatComesAliveOnAnIdleObjectRuns) {
  engine::GameObject* o = engine_->CreateObject("Scenery");
  o->AddComponent<Quiet>();
  auto* c = o->AddComponent<Counter>();
  c->SetEnabled(false);
  Frames(5);
  EXPECT_EQ(c->updates, 0);
  c->SetEnabled(true);
  Frames(2);
  EXPECT_EQ(c->updates, 2);
  // And after its object was switched off and on again.
  o->SetActive(false);
  Frames(2);
  o->SetActive(true);
  Frames(2);
  EXPECT_EQ(c->updates, 4);
  EXPECT_EQ(c->fixed, 4);
}

TEST_F(IdlePass, AComponentWokenByAnotherObjectDuringThePassRunsFromThenOn) {
  engine::GameObject* sleeper = engine_->CreateObject("Sleeper");  // visited first, found idle
  sleeper->AddComponent<Quiet>();
  auto* woken = sleeper->AddComponent<Counter>();
  woken->SetEnabled(false);
  engine::GameObject* waker = engine_->CreateObject("Waker");
  waker->AddComponent<Counter>()->wake = woken;
  Frames(3);  // woken in frame 1's updates, started in frame 2
  EXPECT_EQ(woken->updates, 2);
  EXPECT_EQ(woken->late, 2);
  EXPECT_EQ(woken->fixed, 2);
}

TEST_F(IdlePass, BusyObjectsRememberedAcrossFramesSurviveDestroysAndNewcomers) {
  std::vector<Counter*> counters;
  std::vector<engine::GameObject*> objects;
  for (int i = 0; i < 4; ++i) {
    objects.push_back(engine_->CreateObject("Busy" + std::to_string(i)));
    counters.push_back(objects.back()->AddComponent<Counter>());
    engine_->CreateObject("Quiet" + std::to_string(i))->AddComponent<Quiet>();
  }
  Frames(3);
  engine_->Destroy(objects[1]);
  Frames(1);  // still updates in the frame it was destroyed in
  engine::GameObject* late = engine_->CreateObject("Late");
  auto* lateCounter = late->AddComponent<Counter>();
  Frames(2);
  EXPECT_EQ(counters[0]->updates, 6);
  EXPECT_EQ(counters[3]->updates, 6);
  EXPECT_EQ(lateCounter->updates, 2);
  EXPECT_EQ(lateCounter->fixed, 2);
  counters[2]->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(counters[2]->updates, 6);
  EXPECT_EQ(counters[0]->updates, 8);
}

}  // namespace
