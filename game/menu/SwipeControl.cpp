/*
 * Turns pointer presses, drags and taps into a card index and a smoothly moving position. Start
 * waits briefly and then lets Setup choose the first target. Update hands each frame's pointer to
 * Step, where a drag writes smoothValue directly and Release chooses a new currentValue. In frames
 * without a drag, SmoothDamp pulls smoothValue towards currentValue, so keys and taps only need to
 * change that index.
 */
#include "game/menu/SwipeControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "game/menu/SmoothDamp.h"
#include "game/state/StaticVariables.h"

namespace {

// A missing key keeps the default. The count is checked before the four numbers are indexed.
engine::UiRect ReadRect(engine::FieldReader& r, const char* key, engine::UiRect def) {
  if (!r.Has(key)) return def;
  auto v = r.FloatArray(key);
  if (v.size() != 4) r.Fail(key, "expected [x, y, width, height]");
  return {{v[0], v[1]}, {v[2], v[3]}};
}

bool IsZero(const engine::UiRect& r) { return r.min == glm::vec2(0.0f) && r.size == glm::vec2(0.0f); }

}  // namespace

void SwipeControl::Load(engine::FieldReader& r) {
  controlEnabled = r.Bool("controlEnabled", controlEnabled);
  skipAutoSetup = r.Bool("skipAutoSetup", skipAutoSetup);
  allowInput = r.Bool("allowInput", allowInput);
  clickEdgeToSwitch = r.Bool("clickEdgeToSwitch", clickEdgeToSwitch);
  partWidth = r.Float("partWidth", partWidth);
  startValue = r.Int("startValue", startValue);
  currentValue = r.Int("currentValue", currentValue);
  // A negative maximum would give the std::clamp calls below a low bound above the high one, which
  // is undefined.
  maxValue = std::max(0, r.Int("maxValue", maxValue));
  mouseRect = ReadRect(r, "mouseRect", mouseRect);
  leftEdgeRectForClickSwitch = ReadRect(r, "leftEdgeRectForClickSwitch", leftEdgeRectForClickSwitch);
  rightEdgeRectForClickSwitch = ReadRect(r, "rightEdgeRectForClickSwitch", rightEdgeRectForClickSwitch);
  smoothDragOffset = r.Float("smoothDragOffset", smoothDragOffset);
  maxSpeed = r.Float("maxSpeed", maxSpeed);
  debug = r.Bool("debug", debug);
}

void SwipeControl::Start() {
  mee = this;
  if (clickEdgeToSwitch && !allowInput)
    engine::Log::Warning("SwipeControl on '" + gameObject()->name + "': edge taps are on but input is off");
  // Without this stamp, the first glide step would count all the time since startup as one frame.
  realtimeStamp = static_cast<float>(engine::Time::realtimeSinceStartup());
  StartCoroutine(DelayedSetup());
}

// A carousel started later may have taken over mee, so it is cleared only by its current holder.
void SwipeControl::OnDestroy() {
  if (mee == this) mee = nullptr;
}

engine::Co SwipeControl::DelayedSetup() {
  co_await engine::WaitForSeconds(kSetupDelay);
  if (!skipAutoSetup) Setup();
}

void SwipeControl::Setup() {
  // With one card (or none) there is nothing to drag between.
  partFactor = partWidth > 0.0f ? 1.0f / partWidth : 0.0f;
  // Taken before currentValue is replaced, so the glide starts at the loaded card. With
  // currentValue 0, seven unlocked levels and maxValue 9, the position starts at 0 and glides to
  // 6.
  smoothValue = static_cast<float>(currentValue);
  // A stored level count outside the cards still lands on a card.
  currentValue = std::clamp(StaticVariables::iUnlockedLevels - 1, 0, maxValue);
  if (IsZero(leftEdgeRectForClickSwitch)) CalculateEdgeRectsFromMouseRect();
  bool zero = true;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) zero = zero && matrix[c][r] == 0.0f;
  // An all-zero matrix has no inverse, and Step inverts it for the pointer; identity leaves
  // coordinates unchanged.
  if (zero) matrix = glm::mat4(1.0f);
  isSetUp = true;
}

// A rect at (100, 0) of size 600 x 400 gives a left half over x 100 to 400 and a right half over x
// 400 to 700.
void SwipeControl::CalculateEdgeRectsFromMouseRect(const engine::UiRect& myRect) {
  glm::vec2 half{myRect.size.x * 0.5f, myRect.size.y};
  leftEdgeRectForClickSwitch = {myRect.min, half};
  rightEdgeRectForClickSwitch = {{myRect.min.x + half.x, myRect.min.y}, half};
}

void SwipeControl::SetEdgeRects(const engine::UiRect& leftRect, const engine::UiRect& rightRect) {
  leftEdgeRectForClickSwitch = leftRect;
  rightEdgeRectForClickSwitch = rightRect;
}

float SwipeControl::GetAvgValue(const std::array<float, 5>& arr) {
  float sum = 0.0f;
  for (float v : arr) sum += v;
  return sum / static_cast<float>(arr.size());
}

void SwipeControl::FillArrayWithValue(std::array<float, 5>& arr, float val) { arr.fill(val); }

// 2.5 gives 2 and 3.5 gives 4. Flooring first keeps this right below zero: -0.5 floors to -1,
// which is odd, so the result is 0.
int SwipeControl::RoundHalfToEven(float v) {
  float lower = std::floor(v);
  float frac = v - lower;
  int n = static_cast<int>(lower);
  if (frac > 0.5f) return n + 1;
  if (frac < 0.5f) return n;
  return n % 2 == 0 ? n : n + 1;
}

float SwipeControl::ClampedValue(float v) const {
  return std::clamp(v, -kOvershoot, static_cast<float>(maxValue) + kOvershoot);
}

void SwipeControl::Update() {
  if (!controlEnabled) return;
  Step(engine::Input::pointerPixels(), engine::Input::pointerDown(), engine::Input::pointerUp(), engine::Input::pointerHeld(),
       static_cast<float>(engine::Time::realtimeSinceStartup()));
}

void SwipeControl::Step(glm::vec2 pointerPixels, bool down, bool up, bool held, float realtime) {
  touched = false;
  if (allowInput && (held || up)) {
    pos = {pointerPixels.x, static_cast<float>(engine::Screen::height()) - pointerPixels.y, 0.0f};
    // Edge and mouse rects are compared in these coordinates, after y has been flipped and the
    // matrix undone.
    tPos = glm::vec2(glm::inverse(matrix) * glm::vec4(pos, 1.0f));
    // Only the press has to lie inside mouseRect; the drag then goes on outside it until Release.
    if (down && mouseRect.Contains(tPos)) mouseStartArea = 1;
  }
  if (mouseStartArea == 1) {
    touched = true;
    if (down) {
      mStartPos = tPos;
      // Anchors the drag so the position does not jump on the press. At position 2 with 100 pixels
      // per card, a press at x 300 stores 5; moving to x 250 then shows 5 - 2.5 = 2.5.
      smoothStartPos = smoothValue + partFactor * tPos.x;
      FillArrayWithValue(prevSmoothValue, smoothValue);
      if (debug) engine::Log::Info("SwipeControl press at " + std::to_string(tPos.x) + "," + std::to_string(tPos.y));
    }
    smoothValue = ClampedValue(smoothStartPos - tPos.x * partFactor);
    // Release runs before the history shifts, so its average covers earlier frames and not the
    // position just set.
    if (up) Release();
    for (size_t i = prevSmoothValue.size() - 1; i > 0; --i) prevSmoothValue[i] = prevSmoothValue[i - 1];
    prevSmoothValue[0] = smoothValue;
  }
  if (!touched) smoothValue = SmoothDamp::Step(smoothValue, static_cast<float>(currentValue), xVelocity, kSmoothTime, maxSpeed, realtime - realtimeStamp);
  // Stamped during drags too, so the first glide step after a release spans one frame and not the
  // whole drag.
  realtimeStamp = realtime;
}

void SwipeControl::Release() {
  glm::vec2 travel = tPos - mStartPos;
  if (glm::dot(travel, travel) >= kSwipeDistanceSquared) {
    float average = GetAvgValue(prevSmoothValue);
    // With card 2 current, position 2.4 and average 2.2, the projection is 2.6. That is 0.6 from
    // the card, beyond a dead zone of 0.2, so card 3 is chosen.
    float projected = smoothValue + (smoothValue - average);
    if (std::fabs(static_cast<float>(currentValue) - projected) > smoothDragOffset) {
      currentValue = std::clamp(RoundHalfToEven(projected), 0, maxValue);
      xVelocity = smoothValue - average;
    }
  } else if (clickEdgeToSwitch) {
    if (leftEdgeRectForClickSwitch.Contains(tPos)) currentValue = std::max(0, currentValue - 1);
    else if (rightEdgeRectForClickSwitch.Contains(tPos)) currentValue = std::min(maxValue, currentValue + 1);
  }
  mouseStartArea = 0;
}

// Reports the event as handled even at an end card, where the clamp leaves the index unchanged;
// vertical moves are left to others.
bool SwipeControl::OnNavigate(const engine::NavigationEvent& e) {
  if (!controlEnabled || !allowInput || e.direction.x == 0) return false;
  currentValue = std::clamp(currentValue + e.direction.x, 0, maxValue);
  return true;
}
