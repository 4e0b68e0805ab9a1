/*
 * Feeds made-up key, gamepad and pointer events to a FocusNavigator and checks which button shows
 * the focus and which one gets pressed. The steps of a frame have a fixed order: begin the input
 * frame, advance the clock, send the events, update the layout, then let the navigator look.
 * Button presses are counted by name in one map, and keys taken by a navigation handler are
 * counted in the handler itself. With no focus showing, a menu key brings it up without moving it,
 * so the tests spend one key on that first.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_keyboard.h>

#include <map>
#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "UiTestScene.h"

namespace {

using namespace engine;

// A page of four buttons (1280x720, centre origin):
//        A (-150, 200)            B (300, 200)
//                 C (0, 0), the largest
//                 D (0, -200)
struct FocusNavigatorTest : uitest::UiScene {
  FocusNavigator nav;
  GameObject* canvas = nullptr;
  // Reading with [] adds a zero entry, so a test that expects no press asks empty() or count()
  // instead.
  std::map<std::string, int> clicks;

  void SetUp() override {
    UiScene::SetUp();
    canvas = MakeCanvas();
    AddButton(canvas, "A", {-150, 200}, {200, 80});
    AddButton(canvas, "B", {300, 200}, {200, 80});
    AddButton(canvas, "C", {0, 0}, {400, 120});
    AddButton(canvas, "D", {0, -200}, {200, 80});
  }
  Button* AddButton(GameObject* parent, const std::string& name, glm::vec2 at, glm::vec2 size) {
    GameObject* o = Box(parent, name, at, size);
    auto* b = o->AddComponent<Button>();
    b->reportName = false;
    // The name is captured by value because the parameter is gone by the time of a press; the
    // fixture is captured by pointer and has to outlive the button.
    b->onClick.push_back([this, name] { ++clicks[name]; });
    return b;
  }
  // One frame: the keys pressed in it, then the navigator.
  void Frame(std::initializer_list<SDL_Scancode> taps = {}, float dt = 1.0f / 60.0f) {
    // The input frame begins before the taps are sent, so that they count as presses of this
    // frame. The layout comes before the navigator, which then sees buttons added since the last
    // frame at their places.
    Input::BeginFrame();
    engine->time().BeginFrame(dt);
    for (SDL_Scancode k : taps) Input::KeyEvent(k, true);
    UiLayout::Update();
    nav.Update();
    // Released after the navigator has looked, so that the same key can be pressed afresh in the
    // next frame.
    for (SDL_Scancode k : taps) Input::KeyEvent(k, false);
  }
  std::string Focus() const { return nav.shownFocus() ? nav.shownFocus()->name : ""; }
};

TEST_F(FocusNavigatorTest, TheFirstKeyShowsTheFocusOnTheLargestButtonAndEnterPressesIt) {
  Frame();
  EXPECT_EQ(Focus(), "") << "nothing shows until a menu key is used";
  Frame({SDL_SCANCODE_RETURN});
  EXPECT_EQ(Focus(), "C");
  EXPECT_TRUE(clicks.empty()) << "the first key only shows where the focus is";
  Frame({SDL_SCANCODE_RETURN});
  EXPECT_EQ(clicks["C"], 1);
  Frame({SDL_SCANCODE_SPACE});
  EXPECT_EQ(clicks["C"], 2);
}

TEST_F(FocusNavigatorTest, ArrowsGoToTheNearestButtonThatWayAndTabReadsThePageInOrder) {
  // This Down brings up the focus on C and does not go on to D.
  Frame({SDL_SCANCODE_DOWN});
  ASSERT_EQ(Focus(), "C");
  // From C, Up has two candidates: A is 250 units away and B about 360, so A wins. A key with
  // nothing that way leaves the focus alone, as Up on B and the second Down on D. Tab goes by
  // rows, left to right, and wraps from D to A.
  struct Step {
    SDL_Scancode key;
    const char* to;
  } steps[] = {{SDL_SCANCODE_UP, "A"},   {SDL_SCANCODE_RIGHT, "B"}, {SDL_SCANCODE_UP, "B"},  {SDL_SCANCODE_DOWN, "C"},
               {SDL_SCANCODE_DOWN, "D"}, {SDL_SCANCODE_DOWN, "D"},  {SDL_SCANCODE_TAB, "A"}, {SDL_SCANCODE_TAB, "B"},
               {SDL_SCANCODE_TAB, "C"},  {SDL_SCANCODE_TAB, "D"}};
  for (const Step& s : steps) {
    Frame({s.key});
    EXPECT_EQ(Focus(), s.to) << SDL_GetScancodeName(s.key);
  }
  // Sent outside Frame, which would release it at the end; Shift has to be down while Tab is
  // handled.
  Input::KeyEvent(SDL_SCANCODE_LSHIFT, true);
  Frame({SDL_SCANCODE_TAB});
  EXPECT_EQ(Focus(), "C") << "Shift+Tab goes back";
  Input::KeyEvent(SDL_SCANCODE_LSHIFT, false);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(FocusNavigatorTest, OnlyButtonsAPressCouldReachAreFocused) {
  engine->Find("Canvas/D")->GetComponent<Button>()->interactable = false;
  // The first Tab shows the focus; the four after it are one more than the three buttons left, so
  // the whole round is seen, including the wrap.
  Frame({SDL_SCANCODE_TAB});
  for (int i = 0; i < 4; ++i) {
    Frame({SDL_SCANCODE_TAB});
    EXPECT_NE(Focus(), "D") << "not interactable";
  }
  // A popup over the page: a blocker the size of the screen and its own button.
  GameObject* popup = MakeCanvas("Popup", 10);
  // Anchors at opposite corners with no size of its own stretch it over the whole canvas.
  Element(popup, "Dim", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  AddButton(popup, "Ok", {0, -100}, {160, 60});
  Frame({SDL_SCANCODE_UP});
  EXPECT_EQ(Focus(), "Ok") << "the page under the popup cannot be pressed";
  // Ok is the one button in reach, so neither an arrow nor Tab can leave it.
  Frame({SDL_SCANCODE_UP});
  Frame({SDL_SCANCODE_TAB});
  EXPECT_EQ(Focus(), "Ok");
  Frame({SDL_SCANCODE_RETURN});
  EXPECT_EQ(clicks["Ok"], 1);
  EXPECT_EQ(clicks.count("C"), 0u);
  engine->Destroy(popup);
  // Frame does not flush destroyed objects, so the test does it before the next key.
  engine->FlushDestroys();
  // The focused button went with the popup, so this key shows the focus again on C instead of
  // stepping down to D.
  Frame({SDL_SCANCODE_DOWN});
  EXPECT_EQ(Focus(), "C") << "the popup gone, the focus starts over on the page";
}

TEST_F(FocusNavigatorTest, TheGamepadMovesWithPadOrStickAndPressesWithA) {
  Gamepads& pad = Input::gamepads();
  // The gamepad's counterpart of Frame, with the same order of steps. Buttons and stick use the
  // same pad id, 7.
  auto button = [&](SDL_GameControllerButton b) {
    Input::BeginFrame();
    engine->time().BeginFrame(1.0f / 60.0f);
    pad.Button(7, b, true);
    UiLayout::Update();
    nav.Update();
    pad.Button(7, b, false);
  };
  button(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(Focus(), "C");
  button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(Focus(), "D");
  button(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(clicks["D"], 1);
  // The stick held up: one step at once, the next only after the repeat delay.
  pad.Axis(7, SDL_CONTROLLER_AXIS_LEFTY, -32000);
  Frame();
  EXPECT_EQ(Focus(), "C");
  // Stops at least two frames short of the delay, counted from the first step.
  for (double t = 0; t < FocusNavigator::kRepeatDelay - 0.05; t += 1.0 / 60.0) Frame();
  EXPECT_EQ(Focus(), "C") << "held, not yet repeating";
  // Ten frames are about 0.17 s, enough to pass the delay. Further repeats would not change the
  // result, as no button lies above A.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(Focus(), "A");
  pad.Axis(7, SDL_CONTROLLER_AXIS_LEFTY, 0);
  Frame();
}

// Takes Left and Right, as the level carousel does.
struct Sideways : Component, NavigationHandler {
  int taken = 0;
  // True uses up the key and the focus stays; false passes it on to the focus.
  bool OnNavigate(const NavigationEvent& e) override {
    if (e.direction.x == 0) return false;
    ++taken;
    return true;
  }
};

TEST_F(FocusNavigatorTest, AHandlerThatCanBeReachedTakesItsKeysFirstAndThePointerHidesTheFocus) {
  // The strip spans y 300 to 360 and the top buttons end at 240, so it covers none of them.
  GameObject* strip = Box(canvas, "Strip", {0, 330}, {1280, 60});
  auto* side = strip->AddComponent<Sideways>();
  Frame({SDL_SCANCODE_DOWN});
  ASSERT_EQ(Focus(), "C");
  Frame({SDL_SCANCODE_LEFT});
  EXPECT_EQ(side->taken, 1);
  EXPECT_EQ(Focus(), "C") << "the handler used the key";
  Frame({SDL_SCANCODE_UP});
  EXPECT_EQ(Focus(), "A") << "the handler passes Up on";
  // Covered, it takes nothing.
  GameObject* cover = MakeCanvas("Cover", 10);
  Element(cover, "Dim", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Frame({SDL_SCANCODE_LEFT});
  EXPECT_EQ(side->taken, 1);
  engine->Destroy(cover);
  engine->FlushDestroys();
  Frame({SDL_SCANCODE_DOWN});
  // Which button it is does not matter here; a focus has to show for the pointer to hide it.
  EXPECT_NE(Focus(), "");
  Input::BeginFrame();
  Input::Pointer({PointerEvent::Kind::Down, 0, {5, 5}});
  nav.Update();
  EXPECT_EQ(Focus(), "") << "the pointer hides the focus";
}

TEST_F(FocusNavigatorTest, AHandlerWhoseCentreLetsPressesThroughStillTakesItsKeysUntilCovered) {
  // A carousel on a page with a background, its centre showing a card that ignores presses.
  GameObject* page = MakeCanvas("Page", 5);
  Box(page, "PageBackground", {0, 0}, {1280, 720});
  GameObject* carousel = Box(page, "Carousel", {0, 0}, {10, 10});
  // With the carousel and its card both ignoring presses, a press at the centre lands on
  // PageBackground. That belongs to the same page and must not count as covering the handler.
  carousel->GetComponent<Image>()->raycastTarget = false;
  Box(carousel, "LockedCard", {0, 0}, {200, 200})->GetComponent<Image>()->raycastTarget = false;
  auto* side = carousel->AddComponent<Sideways>();
  // The handler gets this key although no focus has been shown yet.
  Frame({SDL_SCANCODE_LEFT});
  EXPECT_EQ(side->taken, 1) << "the page below it does not cover it";
  Frame({SDL_SCANCODE_RIGHT});
  EXPECT_EQ(side->taken, 2);
  GameObject* cover = MakeCanvas("Cover", 10);
  // Centred and 400 units wide and high, it lies over the carousel's centre, on a canvas of order
  // 10 against the page's 5.
  Box(cover, "Popup", {0, 0}, {400, 400});
  Frame({SDL_SCANCODE_LEFT});
  EXPECT_EQ(side->taken, 2) << "a popup over it does";
}

}  // namespace
