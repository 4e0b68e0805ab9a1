/*
 * Decides what a click on a button sets off and who hears of it. A pointer click passes the
 * enabled and interactable checks and goes on to Click, which calls the observer, then the
 * listeners, then the controller that FindController picks. The observer is kept in engine state,
 * so all buttons of an engine share it.
 */
#include "engine/ui/Button.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

struct ClickObserverState : EngineState {
  ButtonClickObserver* observer = nullptr;
};

}  // namespace

void Button::SetClickObserver(ButtonClickObserver* observer) {
  Engine::Get().State<ClickObserverState>().observer = observer;
}

void Button::Load(FieldReader& r) {
  Selectable::Load(r);
  reportName = r.Bool("reportName", reportName);
  if (GameObject* o = r.Object("handler")) {
    // The loop does not stop at a match, so the last handler on the object is the one kept.
    for (const auto& c : o->components())
      if (dynamic_cast<ButtonClickHandler*>(c.get())) handler_ = c.get();
    if (!handler_) r.Fail("handler", "object '" + o->name + "' has no button controller");
  }
}

void Button::OnPointerClick(const PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  Click();
}

ButtonClickHandler* Button::FindController() const {
  // A bound controller is returned even while disabled; the two searches below skip disabled ones.
  if (Component* c = handler_.get()) return dynamic_cast<ButtonClickHandler*>(c);
  if (GameObject* o = EventSystem::FindHandler<ButtonClickHandler>(gameObject())) {
    for (const auto& c : o->components())
      if (auto* h = dynamic_cast<ButtonClickHandler*>(c.get()); h && c->isActiveAndEnabled()) return h;
  }
  ButtonClickHandler* found = nullptr;
  Engine::Get().ForEachObject([&](GameObject* o) {
    if (found || !o->activeInHierarchy()) return;
    for (const auto& c : o->components())
      if (auto* h = dynamic_cast<ButtonClickHandler*>(c.get()); h && c->isActiveAndEnabled() && !found) found = h;
  });
  return found;
}

void Button::Click() {
  Ref<GameObject> self(gameObject());
  // Copied before any callback runs, so a listener that renames the object does not alter what is
  // reported.
  std::string name = gameObject()->name;
  if (ButtonClickObserver* o = Engine::Get().State<ClickObserverState>().observer) o->OnButtonClicked(*this);
  auto listeners = onClick;  // a listener may change the list
  for (auto& fn : listeners)
    if (fn) fn();
  if (!reportName || !self) return;
  if (ButtonClickHandler* h = FindController()) h->OnButtonClick(name);
  else Log::Warning("button '" + name + "' has no controller to report to");
}

}  // namespace engine
