/*
 * Checks that what engine parts keep lives and dies with the Engine object. One test counts how
 * often a small state is built and dropped, one changes many services and expects their defaults
 * under a second engine, and one posts to thread inboxes before and during an engine's life. Where
 * a test uses two engines, the first ends before the second is made, because the static calls act
 * on the live one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/automation/Probes.h"
#include "engine/automation/ScenarioRunner.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneFile.h"
#include "engine/core/ThreadInbox.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Network.h"
#include "engine/platform/Settings.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/Screen.h"
#include "engine/vehicle/FollowCamera.h"

using namespace engine;

namespace {

// Counts how many of its kind are alive, to see the engine make one and drop it.
struct Counted : EngineState {
  // Shared by all instances, so it can still be read after the engine has dropped the state.
  static inline int alive = 0;
  int value = 0;
  Counted() { ++alive; }
  ~Counted() override { --alive; }
};

TEST(EngineStateTest, APartsStateIsMadeOnceAndEndsWithItsEngine) {
  {
    Engine engine;
    // Looking makes nothing; the first State call below does.
    EXPECT_EQ(engine.FindState<Counted>(), nullptr);
    engine.State<Counted>().value = 7;
    // The 7 is still there, so the second call gave back the same object and not a new one.
    EXPECT_EQ(engine.State<Counted>().value, 7);
    EXPECT_EQ(Counted::alive, 1);
  }
  EXPECT_EQ(Counted::alive, 0);
  EXPECT_EQ(Engine::FindCurrent<Counted>(), nullptr) << "no engine, no state";
}

struct Marker : Component {};

// Everything one engine's run changed is gone for the next engine: tests need no resets.
TEST(EngineStateTest, AFreshEngineStartsFromNothing) {
  auto engine = std::make_unique<Engine>();
  // Drawn before the reseed, and from 2^30 values, so that a chance match with the later draw is
  // unlikely.
  const int firstDraw = Random::Range(0, 1 << 30);
  Random::Seed(99);
  engine->scenes().Register("S", [](Scene&) {});
  engine->scenes().LoadSceneNow("S");
  Time::SetTimeScale(0.0f);
  Settings::Set("Test.value", 3);
  Probes::RegisterField("Test.field", [] { return std::string("x"); });
  Input::KeyEvent(SDL_SCANCODE_A, true);
  Clock::Set(DateTime::Make(2030, 1, 2, 3, 4, 5));
  Network::Override(false);
  Screen::SetSize(640, 480);
  AudioListener::SetVolume(0.25f);
  MeshLibrary::Register("mesh:test", std::make_shared<MeshData>(MeshBuilder::Plane()));
  ComponentRegistry::Register<Marker>("Test.Marker");
  ScenarioRunner::RegisterCommand("test-command", [](const std::vector<std::string>&, std::string&) { return true; });
  SceneFile::SetContentRoot("/nowhere/content");
  FollowCamera::SetStartView(FollowCamera::View::Top);
  Log::Info("said by the first engine");
  // Without frames run here, the zero frame count expected below would prove nothing about the new
  // engine.
  for (int i = 0; i < 3; ++i) engine->Frame(1.0f / 60.0f);

  // Assigning a new engine directly would build the second while the first was still alive.
  engine.reset();  // one engine at a time
  engine = std::make_unique<Engine>();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(Time::frameCount(), 0);
  EXPECT_FALSE(Settings::Has("Test.value"));
  EXPECT_TRUE(Probes::FieldNames().empty());
  EXPECT_FALSE(Input::GetKey("A"));
  EXPECT_FALSE(Clock::overridden());
  EXPECT_EQ(Screen::width(), Screen::kReferenceWidth);
  EXPECT_EQ(AudioListener::volume(), 1.0f);
  EXPECT_FALSE(MeshLibrary::Has("mesh:test"));
  EXPECT_FALSE(ComponentRegistry::Has("Test.Marker"));
  EXPECT_FALSE(ScenarioRunner::HasCommand("test-command"));
  EXPECT_TRUE(SceneFile::ContentRoot().empty());
  EXPECT_EQ(engine->CreateObject("Camera")->AddComponent<FollowCamera>()->view(), FollowCamera::View::Behind);
  EXPECT_FALSE(Log::Contains("said by the first engine"));
  EXPECT_EQ(Random::Range(0, 1 << 30), firstDraw) << "every engine's sequence starts from the same seed";
}

// Only a tag: together with the payload type it picks the queue, which keeps texts and numbers
// apart.
struct InboxOwner {};
using TextInbox = ThreadInbox<InboxOwner, std::string>;
using NumberInbox = ThreadInbox<InboxOwner, int>;

// A worker may post just as its engine ends; what it posted never reaches the next engine.
TEST(EngineStateTest, AThreadInboxIsItsEnginesAlone) {
  TextInbox::Post("before any engine");
  auto engine = std::make_unique<Engine>();
  EXPECT_EQ(TextInbox::Pending(), 0u) << "posted while no engine lived";
  // The thread is joined before the checks, so all three posts are in and "a" comes before "b".
  std::thread([] {
    TextInbox::Post("a");
    TextInbox::Post("b");
    NumberInbox::Post(1);
  }).join();
  EXPECT_EQ(TextInbox::Pending(), 2u) << "each kind has its own queue";
  std::string first;
  ASSERT_TRUE(TextInbox::Take(first));
  EXPECT_EQ(first, "a");
  TextInbox::Post("c");
  EXPECT_EQ(TextInbox::TakeAll(), (std::deque<std::string>{"b", "c"}));
  // TakeAll has emptied the queue, so Take has nothing to give and returns false.
  EXPECT_FALSE(TextInbox::Take(first));

  TextInbox::Post("left for the ended engine");
  engine.reset();
  engine = std::make_unique<Engine>();
  EXPECT_EQ(TextInbox::Pending(), 0u);
  EXPECT_EQ(NumberInbox::Pending(), 0u);
}

}  // namespace
