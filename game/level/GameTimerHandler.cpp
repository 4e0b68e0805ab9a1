/*
 * Counts a time allowance down frame by frame and mirrors it to a text element. UpdateTime sets
 * the allowance but does not start the countdown; SetTimerUpdateValues does that, and Update also
 * needs the game state to be GamePlay. Each running frame moves both clocks, checks for the
 * time-out, picks the colour and then rewrites the display. The text and colour are also kept in
 * the handler, so they can be read without a text element.
 */
#include "game/level/GameTimerHandler.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/level/TruckController.h"
#include "game/state/StaticVariables.h"

namespace {
constexpr float kAlertSeconds = 5.0f;
}

void GameTimerHandler::Load(engine::FieldReader& r) {
  txt_TimerText = r.Get<engine::Text>("txt_TimerText");
  _fColorChnageTime = r.Float("_fColorChnageTime", _fColorChnageTime);
  // Falls back to the interval read just above, so this line must come second. With equal values
  // the counter starts full and the first Blink changes colour at once.
  _fColorChnageTimeCu = r.Float("_fColorChnageTimeCu", _fColorChnageTime);
  BaseColor = r.Color("BaseColor", BaseColor);
  AlertColor = r.Color("AlertColor", AlertColor);
}

GameTimerHandler* GameTimerHandler::FindInstance() {
  // A reference can still yield a timer whose object is already marked destroyed; such a timer is
  // passed over and the scene is searched again.
  if (GameTimerHandler* t = instance_.get(); t && !t->gameObject()->destroyed) return t;
  instance_ = engine::Engine::Exists() ? engine::Engine::Get().FindObjectOfType<GameTimerHandler>() : nullptr;
  return instance_.get();
}

void GameTimerHandler::SetInstance(GameTimerHandler* timer) { instance_ = timer; }

void GameTimerHandler::OnDestroy() {
  // Another timer may have taken the slot by now, and it must not be cleared.
  if (instance_.get() == this) instance_ = nullptr;
}

std::string GameTimerHandler::Format(int minutes, int seconds) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, seconds);
  return buf;
}

void GameTimerHandler::Start() { WriteDisplay(); }

void GameTimerHandler::UpdateTime(int timeToChange) {
  mf_LevelCompleteTimer = static_cast<float>(timeToChange);
  // 95 seconds gives min 1 and sec 35, shown as 01:35.
  min = timeToChange / 60;
  sec = timeToChange % 60;  // a whole number already: rounding up changes nothing
  WriteDisplay();
  SetColor(BaseColor);
}

void GameTimerHandler::SetTimerUpdateValues(bool timerState) { isTimerUpdate = timerState; }

void GameTimerHandler::Update() {
  if (!isTimerUpdate || StaticVariables::mGameState != eGAMESTATE::GamePlay) return;
  float dt = engine::Time::deltaTime();
  iLevelTime += dt;
  mf_LevelCompleteTimer -= dt;
  if (mf_LevelCompleteTimer < 0.0f) {
    if (auto* truck = engine::Engine::Get().FindObjectOfType<TruckController>()) truck->CallForLevelFail(true);
    // Stops the countdown so the time-out is reported once; the rest of this frame still runs and
    // writes the final display.
    isTimerUpdate = false;
  }
  // The flag changes only when the five-second mark is crossed, so the base colour is restored
  // once, when a new allowance lifts the time above it.
  if (mf_LevelCompleteTimer <= kAlertSeconds && !isColorChange) {
    isColorChange = true;
  } else if (mf_LevelCompleteTimer > kAlertSeconds && isColorChange) {
    isColorChange = false;
    SetColor(BaseColor);
  }
  if (isColorChange) Blink(dt);
  // Rounded up: 0.3 s left still shows 00:01. The frame that runs out shows 00:00 (a frame is
  // at most a second long, so the time left never reaches -1).
  int n = static_cast<int>(std::ceil(mf_LevelCompleteTimer));
  min = n / 60;
  sec = n % 60;
  WriteDisplay();
}

void GameTimerHandler::Blink(float dt) {
  _fColorChnageTimeCu += dt;
  // With an interval of 1 s, frames add up until the counter reaches 1; then the colour flips and
  // the count restarts from zero.
  if (_fColorChnageTimeCu < _fColorChnageTime) return;
  SetColor(colorVal == 0 ? AlertColor : BaseColor);
  _fColorChnageTimeCu = 0.0f;
  colorVal = colorVal == 0 ? 1 : 0;
}

void GameTimerHandler::WriteDisplay() {
  shownText_ = Format(min, sec);
  if (engine::Text* t = txt_TimerText.get()) t->text = shownText_;
}

void GameTimerHandler::SetColor(const glm::vec4& c) {
  shownColor_ = c;
  if (engine::Text* t = txt_TimerText.get()) t->color = c;
}
