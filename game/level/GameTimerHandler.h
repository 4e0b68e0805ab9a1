#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/LookupRef.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

// The countdown for the current end point: it runs only during play, shows minutes and seconds,
// blinks between two colours in the last five seconds and fails the level through the truck when
// the allowance runs out. It also adds up the level's total driving time.
class GameTimerHandler : public engine::Component {
  static GameTimerHandler* FindInstance();

 public:
  void Load(engine::FieldReader& r) override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The scene's timer, looked up lazily (and again after its object died); null when none.
  static inline engine::LookupRef<GameTimerHandler> Instance{&FindInstance};
  static void SetInstance(GameTimerHandler* timer);

  // Loads a new allowance in seconds and shows it at once.
  void UpdateTime(int timeToChange);
  // Starts or stops the countdown.
  void SetTimerUpdateValues(bool timerState);
  // "MM:SS" with at least two digits each.
  static std::string Format(int minutes, int seconds);

  // What the display shows (the text element mirrors it when there is one).
  const std::string& shownText() const { return shownText_; }
  glm::vec4 shownColor() const { return shownColor_; }

  engine::Ref<engine::Text> txt_TimerText;
  float mf_LevelCompleteTimer = 0.0f;
  bool isTimerUpdate = false;
  bool isColorChange = false;
  int colorVal = 0;
  float _fColorChnageTime = 1.0f;
  float _fColorChnageTimeCu = 1.0f;
  glm::vec4 BaseColor{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 AlertColor{1.0f, 0.0f, 0.0f, 1.0f};
  float iLevelTime = 0.0f;
  int min = 0;
  int sec = 0;

 private:
  void WriteDisplay();
  void SetColor(const glm::vec4& c);
  void Blink(float dt);

  std::string shownText_ = "00:00";
  glm::vec4 shownColor_{1.0f};
  static inline engine::Ref<GameTimerHandler> instance_;
};
