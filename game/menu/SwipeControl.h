#pragma once
#include <array>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiRect.h"

// A horizontal carousel driven by the pointer. `currentValue` is the index of the card the
// carousel is heading for; `smoothValue` the fractional position shown. A drag moves the
// position with the pointer; on release a flick projects the recent motion one step ahead and
// picks the nearest card (halves to the even card) unless that stays within the dead zone of
// the current card; a short tap may step one card by screen half. Between drags the position
// glides to the target card in real time, critically damped.
class SwipeControl : public engine::Component, public engine::NavigationHandler {
 public:
  // The most recently started carousel.
  static inline engine::Ref<SwipeControl> mee;

  bool controlEnabled = true;
  bool skipAutoSetup = false;
  bool allowInput = true;
  bool clickEdgeToSwitch = true;
  // Input units (screen pixels) per card, and its reciprocal once set up.
  float partWidth = 100.0f;
  float partFactor = 1.0f;
  int startValue = 0;
  int currentValue = 0;
  int maxValue = 0;
  // Input area in screen pixels with y from the bottom (the pointer's y is turned upward).
  engine::UiRect mouseRect;
  engine::UiRect leftEdgeRectForClickSwitch;
  engine::UiRect rightEdgeRectForClickSwitch;
  // Screen to input coordinates (the inverse is applied to the pointer).
  glm::mat4 matrix{1.0f};
  bool touched = false;
  std::array<int, 5> fingerStartArea{};
  int mouseStartArea = 0;
  float smoothValue = 0.0f;
  float smoothStartPos = 0.0f;
  float smoothDragOffset = 0.2f;
  float lastSmoothValue = 0.0f;
  std::array<float, 5> prevSmoothValue{};
  float realtimeStamp = 0.0f;
  float xVelocity = 0.0f;
  float maxSpeed = 20.0f;
  glm::vec2 mStartPos{0.0f};
  glm::vec3 pos{0.0f};
  glm::vec2 tPos{0.0f};
  bool debug = false;
  // Left and Right (arrows, D-pad, stick) step one card, as a tap on an edge does.
  bool OnNavigate(const engine::NavigationEvent& e) override;
  // Set once Setup has run: from then on currentValue is the card the carousel settles on.
  bool isSetUp = false;

  // Drag overshoot past either end, in cards; squared pointer travel that makes a release a
  // swipe rather than a tap; the glide's smoothing time.
  static constexpr float kOvershoot = 0.12f;
  static constexpr float kSwipeDistanceSquared = 25.0f;
  static constexpr float kSmoothTime = 0.3f;
  static constexpr float kSetupDelay = 0.2f;

  // Part factor, start position (the glide to the highest unlocked card), tap halves, matrix.
  void Setup();
  void SetMouseRect(const engine::UiRect& myRect) { mouseRect = myRect; }
  void CalculateEdgeRectsFromMouseRect() { CalculateEdgeRectsFromMouseRect(mouseRect); }
  // Left and right halves of `myRect`.
  void CalculateEdgeRectsFromMouseRect(const engine::UiRect& myRect);
  void SetEdgeRects(const engine::UiRect& leftRect, const engine::UiRect& rightRect);
  static float GetAvgValue(const std::array<float, 5>& arr);
  static void FillArrayWithValue(std::array<float, 5>& arr, float val);
  // The nearest whole number, halves going to the even neighbour.
  static int RoundHalfToEven(float v);

  // One frame of pointer handling and glide. `pointerPixels` is the pointer in window pixels
  // with y downward; `down`/`up` whether it went down or up this frame, `held` whether it is
  // down now; `realtime` the real time in seconds.
  void Step(glm::vec2 pointerPixels, bool down, bool up, bool held, float realtime);

  void Load(engine::FieldReader& r) override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Co DelayedSetup();
  void Release();
  float ClampedValue(float v) const;
};
