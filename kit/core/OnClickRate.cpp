/*
 * Connects a star's button to the rate pop-up; a tap while no pop-up exists does nothing.
 */
#include "kit/core/OnClickRate.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "kit/core/RatePopUp_Vantrel.h"

void OnClickRate::Awake() {
  button = gameObject()->GetComponent<engine::Button>();
  if (!button) return;
  engine::Ref<OnClickRate> self(this);
  button->onClick.push_back([self] {
    if (self) self->Clicked();
  });
}

void OnClickRate::Clicked() {
  const std::string& name = gameObject()->name;
  int index = -1;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), index);
  // The whole name must parse: "3" passes, "3x" and an empty name are ignored.
  if (ec != std::errc() || end != name.data() + name.size()) return;
  if (RatePopUp_Vantrel::Instance) RatePopUp_Vantrel::Instance->StarTapped(index);
}
