#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioListener.h"
#include "engine/automation/Probes.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Network.h"
#include "engine/platform/Settings.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {

// Counts how many of its kind are alive, to see the engine make one and drop it.
struct Counted : EngineState {
  static inline int alive = 0;
  int value = 0;
  Counted() { ++alive; }
  ~Counted() override { --alive; }
};

TEST(EngineStateTest, APartsStateIsMadeOnceAndEndsWithItsEngine) {
  {
    Engine engine;
    EXPECT_EQ(engine.FindState<Counted>(), nullptr);
    engine.State<Counted>().value = 7;
    EXPECT_EQ(engine.State<Counted>().value, 7);
    EXPECT_EQ(Counted::alive, 1);
  }
  EXPECT_EQ(Counted::alive, 0);
  EXPECT_EQ(Engine::FindCurrent<Counted>(), nullptr) << "no engine, no state";
}

// Everything one engine's run changed is gone for the next engine: tests need no resets.
TEST(EngineStateTest, AFreshEngineStartsFromNothing) {
  auto engine = std::make_unique<Engine>();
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
  for (int i = 0; i < 3; ++i) engine->Frame(1.0f / 60.0f);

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
}

}  // namespace
