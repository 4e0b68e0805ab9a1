/*
 * Drives the level carousel, its smoothing function and the card layout built on it. Most carousel
 * tests bypass real input and feed SwipeControl::Step with pointer positions, button flags and a
 * clock kept by the fixture. Two values matter throughout: currentValue is the whole card being
 * aimed at, and smoothValue is the fractional position that follows the pointer during a drag and
 * glides to the card afterwards. The layout tests turn that fractional position into card
 * positions and scales, and check how locked cards are tinted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/GameTestEnv.h"
#include "game/menu/Example3DObjectCharacter.h"
#include "game/menu/SmoothDamp.h"
#include "game/menu/SwipeControl.h"

namespace {

// Sets up fifteen cards, numbered 0 to 14, with 100 px of drag per card, so pixel distances in the
// tests convert easily: 200 px is two cards.
struct SwipeControlTest : GameTest {
  void SetUp() override {
    GameTest::SetUp();
    swipe_ = engine().CreateObject("Carousel")->AddComponent<SwipeControl>();
    swipe_->maxValue = 14;
    swipe_->partWidth = 100.0f;
    swipe_->mouseRect = {{0, 0}, {1280, 720}};
    // Tests run the set-up themselves, unless they test its timing.
    swipe_->skipAutoSetup = true;
  }
  // A press, moves and a release, one frame each, 1/60 s apart; x in window pixels.
  void Gesture(std::vector<float> xs) {
    // The first position is the press and the last the release, with the button reported as held
    // on all but the last. {1000, 1003} is therefore one pressed frame and one release frame. Pass
    // at least two positions, or press and release fall into the same frame.
    for (size_t i = 0; i < xs.size(); ++i) {
      bool first = i == 0, last = i + 1 == xs.size();
      Step(xs[i], first, last, !last);
    }
  }
  void Step(float x, bool down, bool up, bool held) {
    // The clock moves before the step because Step takes an absolute time. now_ must keep rising
    // across Step and Idle within a test.
    now_ += 1.0f / 60.0f;
    swipe_->Step({x, 360.0f}, down, up, held, now_);
  }
  // Runs frames with no button down, so the pointer position passed in is irrelevant. Idle(1.0f /
  // 60.0f) makes exactly one step at the default dt.
  void Idle(float seconds, float dt = 1.0f / 60.0f) {
    for (float t = 0; t < seconds; t += dt) {
      now_ += dt;
      swipe_->Step({0, 0}, false, false, false, now_);
    }
  }
  // A release frame at x after a drag whose recent positions average `average`: the
  // projection is then smoothValue + (smoothValue - average).
  void ReleaseWith(float smoothAtRelease, float average, float travel = 100.0f) {
    // Puts the carousel straight into the last frame of a drag, without playing the earlier ones.
    // partFactor is cards per pixel, so 0.01 matches the 100 px part width.
    swipe_->partFactor = 0.01f;
    swipe_->mouseStartArea = 1;
    // The added 4 is the release x times partFactor, 400 * 0.01, so the position computed at
    // release comes out as smoothAtRelease.
    swipe_->smoothStartPos = smoothAtRelease + 4.0f;
    swipe_->mStartPos = {400.0f + travel, 360.0f};
    // With one value in every slot, the mean of the recent positions is exactly that value.
    swipe_->prevSmoothValue.fill(average);
    Step(400.0f, false, true, false);
  }
  SwipeControl* swipe_ = nullptr;
  float now_ = 0.0f;
};

TEST_F(SwipeControlTest, SetupStartsTheGlideFromTheAuthoredCardToTheHighestUnlockedOne) {
  struct Case {
    int unlocked, target;
  } cases[] = {{1, 0}, {7, 6}, {15, 14}, {0, 0}, {40, 14}, {-3, 0}};
  for (const auto& c : cases) {
    StaticVariables::iUnlockedLevels = c.unlocked;
    // Setup has to copy the old currentValue into smoothValue before replacing it, or there would
    // be nothing to glide from. The new target is the unlocked count minus one, held within 0 to
    // 14: 7 gives card 6 and 40 gives card 14.
    swipe_->currentValue = 14;
    swipe_->Setup();
    EXPECT_FLOAT_EQ(swipe_->smoothValue, 14.0f) << c.unlocked;
    EXPECT_EQ(swipe_->currentValue, c.target) << c.unlocked << " (a stored count outside the cards is clamped)";
  }
  EXPECT_FLOAT_EQ(swipe_->partFactor, 0.01f);
  EXPECT_EQ(swipe_->leftEdgeRectForClickSwitch.min, glm::vec2(0, 0));
  // The click areas are the two halves of mouseRect, 1280 / 2 = 640 px wide each.
  EXPECT_EQ(swipe_->leftEdgeRectForClickSwitch.size, glm::vec2(640, 720));
  EXPECT_EQ(swipe_->rightEdgeRectForClickSwitch.min, glm::vec2(640, 0));
  EXPECT_EQ(swipe_->rightEdgeRectForClickSwitch.size, glm::vec2(640, 720));
}

TEST_F(SwipeControlTest, SetupRunsOnceAFifthOfASecondAfterStartUnlessSkipped) {
  StaticVariables::iUnlockedLevels = 3;
  swipe_->skipAutoSetup = false;
  swipe_->currentValue = 9;
  // 0.15 s is short of the 0.2 s delay, and the further 0.1 s passes it. Three unlocked levels
  // then give card 2.
  Seconds(0.15);
  EXPECT_EQ(swipe_->currentValue, 9);
  Seconds(0.1);
  EXPECT_EQ(swipe_->currentValue, 2);
  auto* other = engine().CreateObject("Other")->AddComponent<SwipeControl>();
  other->skipAutoSetup = true;
  other->currentValue = 9;
  Seconds(0.5);
  EXPECT_EQ(other->currentValue, 9);
  EXPECT_EQ(SwipeControl::mee, other) << "the most recently started carousel";
}

TEST_F(SwipeControlTest, BetweenDragsThePositionGlidesToTheCardInRealTimeWithoutOvershoot) {
  swipe_->Setup();
  // These must come after Setup, which overwrites both values.
  swipe_->currentValue = 2;
  swipe_->smoothValue = 10.0f;
  float last = swipe_->smoothValue;
  for (int i = 0; i < 120; ++i) {
    Idle(1.0f / 60.0f);
    // The small tolerance absorbs float rounding once the position has almost stopped.
    ASSERT_LE(swipe_->smoothValue, last + 1e-6f) << "never turns back";
    ASSERT_GE(swipe_->smoothValue, 2.0f) << "never passes the card";
    last = swipe_->smoothValue;
  }
  EXPECT_NEAR(swipe_->smoothValue, 2.0f, 0.01f);
  // The same real time in coarser frames lands in the same place.
  float fine = 0, coarse = 0;
  for (float dt : {1.0f / 120.0f, 1.0f / 20.0f}) {
    swipe_->smoothValue = 10.0f;
    // The velocity carries over between steps, so without this reset the second run would start
    // with the speed left by the first and the comparison would mean nothing.
    swipe_->xVelocity = 0.0f;
    Idle(0.5f, dt);
    (dt < 0.01f ? fine : coarse) = swipe_->smoothValue;
  }
  EXPECT_NEAR(fine, coarse, 0.15f);
}

TEST_F(SwipeControlTest, DraggingMovesTheCarouselWithThePointerAndStopsJustPastTheEnds) {
  swipe_->Setup();
  swipe_->currentValue = 5;
  swipe_->smoothValue = 5.0f;
  Step(700, true, false, true);
  EXPECT_TRUE(swipe_->touched);
  Step(500, false, false, true);
  EXPECT_NEAR(swipe_->smoothValue, 7.0f, 1e-4f) << "200 px left is two cards on";
  // Unlimited, this would be 5 + 5700 * 0.01 = 62. The drag may go 0.12 cards past either end and
  // no further.
  Step(-5000, false, false, true);
  EXPECT_NEAR(swipe_->smoothValue, 14.12f, 1e-4f);
  Step(5000, false, false, true);
  EXPECT_NEAR(swipe_->smoothValue, -0.12f, 1e-4f);
}

TEST_F(SwipeControlTest, AReleaseProjectsTheMotionAndRoundsHalvesToTheEvenCard) {
  struct Case {
    float smooth, average;
    int current, expected;
  } cases[] = {
      {2.0f, 1.5f, 0, 2},    // projection 2.5 -> 2
      {3.0f, 2.5f, 0, 4},    // projection 3.5 -> 4
      {4.2f, 4.0f, 0, 4},    // 4.4 -> 4
      {4.4f, 4.2f, 0, 5},    // 4.6 -> 5
      {10.0f, 4.0f, 0, 14},  // 16 -> clamped to the last card
      {0.5f, 3.0f, 9, 0},    // -2 -> clamped to the first card
      {3.1f, 3.0f, 3, 3},    // 3.2 is within the dead zone of card 3
      {7.95f, 8.0f, 8, 8},   // 7.9 likewise
  };
  for (const auto& c : cases) {
    swipe_->currentValue = c.current;
    // Cleared for each case so that the zero expected after a dead-zone release cannot be a
    // leftover from the case before.
    swipe_->xVelocity = 0.0f;
    ReleaseWith(c.smooth, c.average);
    EXPECT_EQ(swipe_->currentValue, c.expected) << c.smooth << " " << c.average;
    EXPECT_EQ(swipe_->mouseStartArea, 0);
    // When the card changes, the projected motion also becomes the starting speed of the glide:
    // 3.0 against an average of 2.5 leaves 0.5.
    if (c.expected != c.current) EXPECT_NEAR(swipe_->xVelocity, c.smooth - c.average, 1e-5f);
    else EXPECT_EQ(swipe_->xVelocity, 0.0f) << "a release in the dead zone leaves the motion alone";
  }
}

// A tap at 1000 lies right of the 640 px middle and steps forward, one at 200 steps back. Cards 0
// and 14 have no neighbour on that side and stay put.
TEST_F(SwipeControlTest, ShortPressesStepByScreenHalfOnlyWhereEdgeTapsAreOn) {
  swipe_->Setup();
  struct Case {
    bool edges;
    float x;
    int from, to;
  } cases[] = {{true, 1000, 5, 6}, {true, 200, 5, 4}, {true, 200, 0, 0}, {true, 1000, 14, 14},
               {false, 1000, 5, 5}, {false, 200, 5, 5}};
  for (const auto& c : cases) {
    swipe_->clickEdgeToSwitch = c.edges;
    swipe_->currentValue = c.from;
    // Starts each case at rest on its card, so that the result depends on the tap alone and not on
    // a glide still under way.
    swipe_->smoothValue = static_cast<float>(c.from);
    Gesture({c.x, c.x + 3});  // 3 px: a tap, not a swipe
    EXPECT_EQ(swipe_->currentValue, c.to) << c.edges << " " << c.x << " " << c.from;
  }
}

TEST_F(SwipeControlTest, ASlowDragEndingNearTheCardKeepsItAndAFlickMovesOn) {
  swipe_->Setup();
  swipe_->currentValue = 3;
  swipe_->smoothValue = 3.0f;
  // Slow: 15 px in 1-2 px steps; the position ends 0.15 cards from card 3.
  std::vector<float> slow;
  // 600 down to 585 in steps of 1.5 gives eleven positions, and 15 px is 0.15 cards.
  for (float x = 600; x >= 585; x -= 1.5f) slow.push_back(x);
  Gesture(slow);
  EXPECT_EQ(swipe_->currentValue, 3);
  // Fast: 150 px over four frames; the recent motion carries it past where the finger stopped.
  swipe_->smoothValue = 3.0f;
  // The finger itself covers 1.5 cards, from 3 to 4.5. Landing on 6 needs a projection of at least
  // 5.5, so the mean of the recent positions has to be 3.5 or less.
  Gesture({800, 750, 700, 650});
  EXPECT_EQ(swipe_->currentValue, 6);
}

TEST_F(SwipeControlTest, PressesOutsideTheInputAreaAndDisabledCarouselsDoNothing) {
  swipe_->Setup();
  // With the area cut to the left half, each x in the gesture lies beyond its 640 px edge.
  swipe_->mouseRect = {{0, 0}, {640, 720}};
  swipe_->currentValue = 4;
  swipe_->smoothValue = 4.0f;
  Gesture({1000, 900, 800, 700});
  EXPECT_EQ(swipe_->currentValue, 4);
  EXPECT_FLOAT_EQ(swipe_->smoothValue, 4.0f);
  swipe_->mouseRect = {{0, 0}, {1280, 720}};
  swipe_->controlEnabled = false;
  swipe_->smoothValue = 9.0f;
  // Runs engine frames instead of calling Step. With the target at 4 and the position at 9, an
  // enabled carousel would glide.
  Frames(30);
  EXPECT_FLOAT_EQ(swipe_->smoothValue, 9.0f);
}

TEST(SmoothDampTest, ReachesTheTargetWithinItsSmoothingTimeAndHonoursTheSpeedCap) {
  float v = 0.0f, x = 0.0f;
  // v is passed by reference and keeps the speed between calls, so it must be reset together with
  // x before an unrelated run.
  for (int i = 0; i < 60; ++i) x = SmoothDamp::Step(x, 1.0f, v, 0.3f, 100.0f, 1.0f / 60.0f);
  EXPECT_NEAR(x, 1.0f, 0.02f) << "critically damped: about 1 s settles a 0.3 s smoothing";
  v = 0.0f;
  x = 0.0f;
  // One second at 2 units per second covers about 2 units of the 100, hence the bounds of 1 and
  // 2.5.
  for (int i = 0; i < 60; ++i) x = SmoothDamp::Step(x, 100.0f, v, 0.3f, 2.0f, 1.0f / 60.0f);
  EXPECT_LT(x, 2.5f) << "capped near 2 units per second";
  EXPECT_GT(x, 1.0f);
  float before = x;
  EXPECT_EQ(SmoothDamp::Step(x, 100.0f, v, 0.3f, 2.0f, 0.0f), before) << "no time, no motion";
}

struct CardLayoutTest : SwipeControlTest {
  void SetUp() override {
    SwipeControlTest::SetUp();
    engine::GameObject* carousel = swipe_->gameObject();
    // Deactivated before the layout component is added, so that its start runs later, when the
    // card lists are filled and the limits set.
    carousel->SetActive(false);
    layout_ = carousel->AddComponent<Example3DObjectCharacter>();
    layout_->minXPos = 0.0f;
    // 1400 units across fourteen gaps puts neighbouring cards 100 apart.
    layout_->maxXPos = 1400.0f;
    for (int i = 0; i < 15; ++i) {
      engine::GameObject* card = engine().CreateObject("Card" + std::to_string(i + 1), carousel);
      // Card and plate get different colours, so a test can tell an untouched image from a tinted
      // one and from the other image.
      card->AddComponent<engine::Image>()->color = {0.2f, 0.4f, 0.9f, 1.0f};
      engine::GameObject* plate = engine().CreateObject("Plate", card);
      auto* img = plate->AddComponent<engine::Image>();
      img->color = {1.0f, 0.5f, 0.1f, 1.0f};
      layout_->obj.emplace_back(card);
      layout_->objImage.emplace_back(img);
    }
  }
  glm::vec3 Pos(int i) { return layout_->obj[i]->transform().localPosition; }
  glm::vec3 Scale(int i) { return layout_->obj[i]->transform().localScale; }
  Example3DObjectCharacter* layout_ = nullptr;
};

TEST_F(CardLayoutTest, StartSetsTheCarouselUpForTheCardsAndDimsLockedOnes) {
  StaticVariables::iUnlockedLevels = 7;
  // Switched on beforehand so that the false expected below proves the layout's start turns it
  // off.
  swipe_->clickEdgeToSwitch = true;
  swipe_->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_EQ(swipe_->maxValue, 14);
  EXPECT_EQ(swipe_->currentValue, 14) << "until the carousel's set-up starts the glide";
  EXPECT_EQ(swipe_->partWidth, 91.0f) << "1280 / 14 in whole pixels";
  EXPECT_FALSE(swipe_->clickEdgeToSwitch);
  EXPECT_EQ(swipe_->mouseRect.size, glm::vec2(1280, 720));
  EXPECT_FLOAT_EQ(layout_->swipeSmoothFactor, 1.0f / 14.0f);
  for (int i = 0; i < 15; ++i) {
    glm::vec4 card = layout_->obj[i]->GetComponent<engine::Image>()->color;
    glm::vec4 plate = layout_->objImage[i]->color;
    // Seven unlocked levels are indices 0 to 6, which keep their own colours. Both images of the
    // other eight turn half-transparent white.
    if (i < 7) {
      EXPECT_EQ(card, glm::vec4(0.2f, 0.4f, 0.9f, 1.0f)) << i;
      EXPECT_EQ(plate, glm::vec4(1.0f, 0.5f, 0.1f, 1.0f)) << i;
    } else {
      EXPECT_EQ(card, glm::vec4(1, 1, 1, 0.5f)) << i;
      EXPECT_EQ(plate, glm::vec4(1, 1, 1, 0.5f)) << i;
    }
  }
  // The test never calls Setup itself, so the move from card 14 to 6 comes from the components'
  // own frames. Three seconds cover the delay and the glide.
  Seconds(3.0);
  EXPECT_EQ(swipe_->currentValue, 6);
  EXPECT_NEAR(swipe_->smoothValue, 6.0f, 0.01f) << "glided from the last card to card 7";
}

TEST_F(CardLayoutTest, TheCentredCardIsBiggestAndNeighboursShrinkAndSinkWithDistance) {
  swipe_->gameObject()->SetActive(true);
  Frames(1);
  // The expected scales follow (6 - 1.5 * distance) / 7 for x and y: 6/7 at the centre, 4.5/7 one
  // card away, 1.5/7 at three and zero at four. Depth scale is not divided by 7. Height drops 0.4
  // per card from 50.4 and levels out at 49.6.
  layout_->LayoutCards(3.0f);
  EXPECT_NEAR(Pos(3).x, -1.0f, 1e-4f);
  EXPECT_NEAR(Pos(3).y, 50.4f, 1e-4f);
  EXPECT_NEAR(Pos(3).z, 0.55f, 1e-5f);
  EXPECT_NEAR(Scale(3).x, 6.0f / 7.0f, 1e-5f);
  EXPECT_NEAR(Scale(3).z, 6.0f, 1e-5f);
  EXPECT_NEAR(Pos(4).x, 99.0f, 1e-3f);
  EXPECT_NEAR(Pos(2).x, -101.0f, 1e-3f);
  EXPECT_NEAR(Pos(4).y, 50.0f, 1e-4f);
  EXPECT_NEAR(Scale(4).y, 4.5f / 7.0f, 1e-5f);
  EXPECT_NEAR(Pos(1).y, 49.6f, 1e-4f);
  EXPECT_NEAR(Pos(8).y, 49.6f, 1e-4f) << "sinking stops two cards away";
  EXPECT_NEAR(Scale(6).x, 0.3f / 1.4f, 1e-5f);
  EXPECT_EQ(Scale(7), glm::vec3(0.0f)) << "four cards away: gone";
  EXPECT_NEAR(Pos(7).z, 0.53f, 1e-5f);
  // Between cards the layout follows the fractional position.
  layout_->LayoutCards(3.5f);
  // Both cards are half a card from the centre, so their scales match. Their x values are -51 and
  // 49, the same -1 offset as above on either side, which sums to -2.
  EXPECT_NEAR(Scale(3).x, Scale(4).x, 1e-6f);
  EXPECT_NEAR(Pos(3).x + Pos(4).x, -2.0f, 1e-3f);
}

}  // namespace
