#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Button;
class Text;
class Toggle;
}  // namespace engine

// One row of the friends list: the friend's name, a check box that ticks the friend
// for asking, and two buttons, "send" (the friend asked for something) and "receive" (the
// friend gave something), each pressable only when there is something to send or receive.
class UserItem : public engine::Component, public engine::ButtonClickHandler {
 public:
  engine::Ref<engine::Text> Name;
  std::string userID;
  // The friend's position in the list.
  int itemIndex = 0;
  engine::Ref<engine::Toggle> checkBox;
  engine::Ref<engine::Button> ReceiveButton;
  engine::Ref<engine::Button> SendButton;

  // Takes what this friend gave: the button goes out and every "give" request's id is logged.
  void Receive();
  // Answers what this friend asked for.
  void Send();

  void Load(engine::FieldReader& r) override;
  void Awake() override;
  void OnButtonClick(const std::string& buttonName) override;
};
