#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Records its lifecycle calls into a shared journal.
class Recorder : public Component {
 public:
  explicit Recorder(std::vector<std::string>* log, std::string id = "r") : log_(log), id_(std::move(id)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* what) { log_->push_back(id_ + ":" + what); }
  std::vector<std::string>* log_;
  std::string id_;
};

struct EngineFixture : ::testing::Test {
  void SetUp() override {
    engine.scenes().Register("Empty", [](Scene&) {});
    engine.scenes().LoadSceneNow("Empty");
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60.0f);
  }
  // Declared before the engine: components still write to it while the engine shuts down.
  std::vector<std::string> journal;
  Engine engine;
};

TEST_F(EngineFixture, LifecycleRunsInOrderAndDisableStopsUpdates) {
  auto& log = journal;
  GameObject* o = engine.CreateObject("A");
  o->AddComponent<Recorder>(&log);
  EXPECT_EQ(log, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"}));
  log.clear();
  o->SetActive(false);
  Frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"r:OnDisable"}));
  log.clear();
  o->SetActive(true);
  Frames(1);
  // Start runs only once in a component's life.
  EXPECT_EQ(log, (std::vector<std::string>{"r:OnEnable", "r:Update", "r:LateUpdate"}));
}

TEST_F(EngineFixture, InactiveObjectAwakesOnFirstActivation) {
  auto& log = journal;
  GameObject* parent = engine.CreateObject("P");
  parent->SetActive(false);
  GameObject* child = engine.CreateObject("C", parent);
  child->AddComponent<Recorder>(&log);
  EXPECT_TRUE(log.empty());
  parent->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
}

TEST_F(EngineFixture, DestroyIsDeferredToEndOfFrameAndTakesChildren) {
  auto& log = journal;
  GameObject* parent = engine.CreateObject("P");
  GameObject* child = engine.CreateObject("C", parent);
  parent->AddComponent<Recorder>(&log, "p");
  child->AddComponent<Recorder>(&log, "c");
  Frames(1);
  log.clear();
  Ref<GameObject> ref(child);
  engine.Destroy(parent);
  EXPECT_TRUE(ref);  // still there until the frame ends
  EXPECT_TRUE(log.empty());
  engine.FlushDestroys();
  EXPECT_FALSE(ref);
  EXPECT_EQ(log, (std::vector<std::string>{"p:OnDisable", "p:OnDestroy", "c:OnDisable", "c:OnDestroy"}));
  EXPECT_EQ(engine.Find("C"), nullptr);
}

// Destroys another object from its Update: the victim still updates this frame, then dies.
class Killer : public Component {
 public:
  Ref<GameObject> victim;
  void Update() override { Engine::Get().Destroy(victim.get()); }
};

TEST_F(EngineFixture, DestroyDuringUpdateDoesNotBreakTheLoop) {
  auto& log = journal;
  GameObject* a = engine.CreateObject("A");
  GameObject* b = engine.CreateObject("B");
  a->AddComponent<Killer>()->victim = b;
  b->AddComponent<Recorder>(&log);
  Frames(1);
  EXPECT_NE(std::find(log.begin(), log.end(), "r:Update"), log.end());
  EXPECT_EQ(log.back(), "r:OnDestroy");
  Frames(1);
  EXPECT_EQ(engine.Find("B"), nullptr);
}

class Stepper : public Component {
 public:
  std::vector<std::string> steps;
  Co Sequence(float seconds) {
    steps.push_back("begin");
    co_await WaitForSeconds(seconds);
    steps.push_back("after-wait");
    co_await NextFrame();
    steps.push_back("next-frame");
    co_await Inner();
    steps.push_back("end");
  }
  Co Inner() {
    steps.push_back("inner");
    co_await NextFrame();
    steps.push_back("inner-done");
  }
};

TEST_F(EngineFixture, CoroutineWaitsScaledTimeAndNests) {
  auto* s = engine.CreateObject("S")->AddComponent<Stepper>();
  s->StartCoroutine(s->Sequence(0.5f));
  EXPECT_EQ(s->steps, (std::vector<std::string>{"begin"}));  // runs at once to its first wait
  Frames(29);
  EXPECT_EQ(s->steps.size(), 1u);
  Frames(1);  // t = 0.5
  EXPECT_EQ(s->steps.back(), "after-wait");
  Frames(1);
  EXPECT_EQ(s->steps.back(), "inner");
  Frames(1);
  EXPECT_EQ(s->steps, (std::vector<std::string>{"begin", "after-wait", "next-frame", "inner", "inner-done", "end"}));
  EXPECT_EQ(engine.coroutines().RunningCount(), 0);
}

TEST_F(EngineFixture, ScaledWaitStallsAtTimeScaleZeroButRealtimeWaitDoesNot) {
  struct Waiter : Component {
    bool scaled = false, real = false;
    Co Scaled() { co_await WaitForSeconds(0.1f); scaled = true; }
    Co Real() { co_await WaitForSecondsRealtime(0.1f); real = true; }
  };
  auto* w = engine.CreateObject("W")->AddComponent<Waiter>();
  Time::SetTimeScale(0.0f);
  w->StartCoroutine(w->Scaled());
  w->StartCoroutine(w->Real());
  Frames(12);
  EXPECT_FALSE(w->scaled);
  EXPECT_TRUE(w->real);
  Time::SetTimeScale(1.0f);
  Frames(7);
  EXPECT_TRUE(w->scaled);
}

// The owner dies mid-wait: the sequence's frame is dropped and never resumes.
TEST_F(EngineFixture, CoroutineOfDestroyedOrDisabledOwnerNeverResumes) {
  for (bool destroy : {true, false}) {
    auto* s = engine.CreateObject("S")->AddComponent<Stepper>();
    s->StartCoroutine(s->Sequence(0.1f));
    Frames(2);
    std::vector<std::string> before = s->steps;
    if (destroy) {
      engine.Destroy(s->gameObject());
      Frames(1);
      EXPECT_EQ(engine.coroutines().RunningCount(), 0);
    } else {
      s->SetEnabled(false);
      Frames(30);
      EXPECT_EQ(s->steps, before);
      s->SetEnabled(true);
      Frames(30);
      EXPECT_EQ(s->steps, before) << "a stopped sequence stays stopped";
      engine.Destroy(s->gameObject());
      Frames(1);
    }
  }
}

TEST_F(EngineFixture, WaitUntilAndTimedCalls) {
  struct Caller : Component {
    int flag = 0, fired = 0, repeats = 0;
    bool done = false;
    Co Gate() { co_await WaitUntil([this] { return flag == 1; }); done = true; }
  };
  auto* c = engine.CreateObject("C")->AddComponent<Caller>();
  c->StartCoroutine(c->Gate());
  c->Invoke([c] { ++c->fired; }, 0.25f);
  c->Invoke([c] { ++c->repeats; }, 0.0f, 0.1f);
  Frames(10);
  EXPECT_FALSE(c->done);
  c->flag = 1;
  Frames(1);
  EXPECT_TRUE(c->done);
  Frames(5);  // t = 0.267
  EXPECT_EQ(c->fired, 1);
  EXPECT_GE(c->repeats, 2);
  int seen = c->repeats;
  c->SetEnabled(false);  // disabling cancels timed calls too
  Frames(30);
  EXPECT_EQ(c->repeats, seen);
}

TEST_F(EngineFixture, LookupByNameTagTypeAndPath) {
  GameObject* root = engine.CreateObject("Root");
  GameObject* kid = engine.CreateObject("Kid", root);
  kid->tag = "EndPoint";
  kid->AddComponent<Stepper>();
  EXPECT_EQ(engine.Find("Kid"), kid);
  EXPECT_EQ(engine.Find("Root/Kid"), kid);
  EXPECT_EQ(engine.FindWithTag("EndPoint"), kid);
  EXPECT_EQ(engine.FindObjectOfType<Stepper>()->gameObject(), kid);
  EXPECT_EQ(root->GetComponentInChildren<Stepper>(), kid->GetComponent<Stepper>());
  root->SetActive(false);
  EXPECT_EQ(engine.Find("Kid"), nullptr);  // only active objects are found
  EXPECT_EQ(engine.FindObjectOfType<Stepper>(), nullptr);
  EXPECT_NE(engine.FindObjectOfType<Stepper>(true), nullptr);
}

// A component that is also reached through a second base, as event handlers are.
struct Listener {
  virtual ~Listener() = default;
  int heard = 0;
};
class Speaker : public Component, public Listener {};

// Reports, as it is destroyed, what a sibling lookup finds; the answer outlives the object.
struct AskerAnswer {
  bool answered = false;
  Stepper* seen = nullptr;
};
class Asker : public Component {
 public:
  explicit Asker(AskerAnswer* out) : out_(out) {}
  void OnDestroy() override {
    out_->answered = true;
    out_->seen = gameObject()->GetComponent<Stepper>();
  }

 private:
  AskerAnswer* out_;
};

// Lookups answer from a memo of earlier ones: every answer must still follow the component list
// as it changes, and a second base must come back at its own address.
TEST_F(EngineFixture, ComponentLookupsFollowAddsDestroysAndSecondBases) {
  GameObject* o = engine.CreateObject("O");
  EXPECT_EQ(o->GetComponent<Stepper>(), nullptr);
  Stepper* first = o->AddComponent<Stepper>();
  EXPECT_EQ(o->GetComponent<Stepper>(), first);  // an earlier "none" is not kept
  Stepper* second = o->AddComponent<Stepper>();
  EXPECT_EQ(o->GetComponent<Stepper>(), first);

  Speaker* speaker = o->AddComponent<Speaker>();
  Listener* asListener = o->GetComponent<Listener>();
  EXPECT_EQ(asListener, static_cast<Listener*>(speaker));
  EXPECT_EQ(o->GetComponent<Listener>(), asListener);

  engine.Destroy(first);
  EXPECT_EQ(o->GetComponent<Stepper>(), first);  // destroys wait for the end of the frame
  Frames(1);
  EXPECT_EQ(o->GetComponent<Stepper>(), second);
  engine.Destroy(speaker);
  Frames(1);
  EXPECT_EQ(o->GetComponent<Listener>(), nullptr);

  // While an object is torn down its components are marked one by one and stay listed: one
  // asked for in a later one's OnDestroy is no longer found.
  GameObject* torn = engine.CreateObject("T");
  Stepper* kept = torn->AddComponent<Stepper>();
  AskerAnswer answer;
  answer.seen = kept;
  torn->AddComponent<Asker>(&answer);
  EXPECT_EQ(torn->GetComponent<Stepper>(), kept);
  engine.Destroy(torn);
  Frames(1);
  EXPECT_TRUE(answer.answered);
  EXPECT_EQ(answer.seen, nullptr);
}

// A tree's list of one type follows the same memo: every component of the type on every object,
// in tree order, several on one object included, after earlier lookups answered "none".
TEST_F(EngineFixture, ComponentsInChildrenFollowAddsDestroysAndInactiveObjects) {
  GameObject* root = engine.CreateObject("Root");
  GameObject* kid = engine.CreateObject("Kid", root);
  GameObject* hidden = engine.CreateObject("Hidden", kid);
  auto listed = [&](bool includeInactive) { return root->GetComponentsInChildren<Stepper>(includeInactive); };
  EXPECT_TRUE(listed(true).empty());
  Stepper* a = kid->AddComponent<Stepper>();
  Stepper* b = kid->AddComponent<Stepper>();
  Stepper* c = hidden->AddComponent<Stepper>();
  Stepper* top = root->AddComponent<Stepper>();
  hidden->SetActive(false);
  EXPECT_EQ(listed(false), (std::vector<Stepper*>{top, a, b}));
  EXPECT_EQ(listed(true), (std::vector<Stepper*>{top, a, b, c}));
  engine.Destroy(a);
  EXPECT_EQ(listed(true), (std::vector<Stepper*>{top, a, b, c}));  // destroys wait for the end of the frame
  Frames(1);
  EXPECT_EQ(listed(true), (std::vector<Stepper*>{top, b, c}));
  engine.Destroy(b);
  Frames(1);
  EXPECT_EQ(listed(true), (std::vector<Stepper*>{top, c}));
  Stepper* again = kid->AddComponent<Stepper>();
  EXPECT_EQ(listed(true), (std::vector<Stepper*>{top, again, c}));
}

TEST(TransformTest, HierarchyComposesPositionRotationScale) {
  Engine engine;
  engine.scenes().Register("S", [](Scene&) {});
  engine.scenes().LoadSceneNow("S");
  GameObject* p = engine.CreateObject("P");
  GameObject* c = engine.CreateObject("C", p);
  p->transform().localPosition = {10, 0, 0};
  p->transform().SetLocalEulerAngles({0, 90, 0});
  p->transform().localScale = glm::vec3(2.0f);
  c->transform().localPosition = {0, 0, 1};
  glm::vec3 w = c->transform().position();
  EXPECT_NEAR(w.x, 12.0f, 1e-4);  // +Z turned 90 degrees about Y points to +X
  EXPECT_NEAR(w.z, 0.0f, 1e-4);
  glm::vec3 f = p->transform().forward();
  EXPECT_NEAR(f.x, 1.0f, 1e-4);
  c->transform().SetPosition({0, 5, 0});
  EXPECT_NEAR(glm::length(c->transform().position() - glm::vec3(0, 5, 0)), 0.0f, 1e-4);
  // Re-parenting keeps the world pose.
  c->transform().SetParent(nullptr);
  EXPECT_NEAR(glm::length(c->transform().position() - glm::vec3(0, 5, 0)), 0.0f, 1e-4);
  glm::vec3 e = EulerToQuat({10, 20, 30}) == EulerToQuat(QuatToEuler(EulerToQuat({10, 20, 30})))
                    ? glm::vec3(1)
                    : QuatToEuler(EulerToQuat({10, 20, 30}));
  EXPECT_NEAR(QuatToEuler(EulerToQuat({10, 20, 30})).y, 20.0f, 1e-3) << e.x;
}

}  // namespace

#include "engine/core/Tweens.h"

namespace {

TEST_F(EngineFixture, ObjectTweensRunInTheFrameAndDieWithTheObject) {
  GameObject* o = engine.CreateObject("T");
  bool done = false;
  Tweens::Move(o, {10, 0, 0}, 0.5f).SetEase(Ease::Linear).SetOnComplete([&] { done = true; });
  Tweens::Scale(o, glm::vec3(2.0f), 0.5f).SetLoopPingPong(-1);
  Frames(15);
  EXPECT_NEAR(o->transform().position().x, 5.0f, 0.01f);
  Frames(15);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(o->transform().position().x, 10.0f);
  EXPECT_EQ(engine.tweens().Count(), 1);  // the endless ping-pong is still going
  engine.Destroy(o);
  Frames(1);
  EXPECT_EQ(engine.tweens().Count(), 0);
}

}  // namespace
