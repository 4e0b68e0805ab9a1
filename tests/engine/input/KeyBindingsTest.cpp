/*
 * Exercises the table that gives each driving action up to two keys, mostly through its
 * comma-separated text form, and reads the effect back through KeyboardDriverInput. The bindings
 * are static and so shared between tests; constructing an Engine restores the defaults, which is
 * why the fixture makes a new one for each test.
 */
#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/KeyBindings.h"
#include "engine/input/KeyboardDriverInput.h"

using namespace engine;
using A = KeyBindings::Action;

namespace {

struct KeyBindingsTest : ::testing::Test {
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

// Giving a key to a slot swaps it with whichever slot held it, so no key drives two actions,
// and the driving input follows the new layout at once.
TEST_F(KeyBindingsTest, AssigningSwapsAndTheDriverFollows) {
  EXPECT_EQ(KeyBindings::Text(A::Accelerate), "Up,W");
  ASSERT_TRUE(KeyBindings::Assign(A::Accelerate, 0, "I"));
  EXPECT_EQ(KeyBindings::Text(A::Accelerate), "I,W");
  // W sat in Accelerate's second slot and Down in Brake's first, so the two trade places. The name
  // is stored as it was typed, in lower case.
  ASSERT_TRUE(KeyBindings::Assign(A::Brake, 0, "w"));  // names are case-blind
  EXPECT_EQ(KeyBindings::Text(A::Brake), "w,S");
  EXPECT_EQ(KeyBindings::Text(A::Accelerate), "I,Down");
  ASSERT_TRUE(KeyBindings::Assign(A::Camera, 1, "Space"));  // into an empty slot: the other gets it empty
  EXPECT_EQ(KeyBindings::Text(A::Camera), "C,Space");
  EXPECT_EQ(KeyBindings::Text(A::Handbrake), "");

  Input::KeyEvent(SDL_SCANCODE_I, true);
  EXPECT_EQ(KeyboardDriverInput::Read().throttle, 1.0f);
  Input::KeyEvent(SDL_SCANCODE_I, false);
  Input::KeyEvent(SDL_SCANCODE_UP, true);
  EXPECT_EQ(KeyboardDriverInput::Read().throttle, 0.0f) << "Up is no longer bound";
  Input::KeyEvent(SDL_SCANCODE_UP, false);

  KeyBindings::ResetToDefaults();
  EXPECT_EQ(KeyBindings::Text(A::Accelerate), "Up,W");
  EXPECT_EQ(KeyBindings::Text(A::Handbrake), "Space");
}

TEST_F(KeyBindingsTest, ProgramKeysAndUnknownNamesAreRefused) {
  EXPECT_FALSE(KeyBindings::Assign(A::Left, 0, ""));
  for (const char* key : {"Escape", "escape", "F11", "NoSuchKey"}) {
    EXPECT_FALSE(KeyBindings::Assign(A::Left, 0, key)) << key;
    // One refused name rejects the whole list, even though A is valid; the text checked after the
    // loop shows that nothing was half applied.
    EXPECT_FALSE(KeyBindings::Parse(A::Left, std::string(key) + ",A")) << key;
  }
  EXPECT_EQ(KeyBindings::Text(A::Left), "Left,A");
  // Unlike Assign, Parse does not swap: a key held by another action is refused.
  EXPECT_FALSE(KeyBindings::Parse(A::Left, "W,A")) << "W drives accelerate";
  EXPECT_TRUE(KeyBindings::Parse(A::Left, "J"));
  EXPECT_EQ(KeyBindings::Text(A::Left), "J");
}

TEST_F(KeyBindingsTest, EveryEngineStartsFromTheDefaults) {
  KeyBindings::Assign(A::Right, 0, "L");
  // The old engine is destroyed first; assigning directly would construct the new one while the
  // old still lived.
  engine.reset();
  engine = std::make_unique<Engine>();
  EXPECT_EQ(KeyBindings::Text(A::Right), "Right,D");
}

}  // namespace
