/*
 * Turns pointer transitions into handler calls, keeping one state per pointer id that remembers
 * the targets chosen at the press. Down finds those targets by walking up from the hit object,
 * Move decides when travel becomes a drag, and Up sends the release, then a click or a drag end,
 * and resets the state. Raycasts read the last layout, so Input lays out before a batch of
 * transitions. Press and ClickByName skip both the raycast and these states.
 */
#include "engine/ui/EventSystem.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace engine {
namespace {

// Every live component of the object implementing T, collected first so handlers may change
// the object while the event is delivered.
template <class T>
std::vector<Ref<Component>> HandlersOn(GameObject* o) {
  std::vector<Ref<Component>> out;
  if (!o) return out;
  for (const auto& c : o->components())
    if (dynamic_cast<T*>(c.get()) && c->isActiveAndEnabled()) out.push_back(c.get());
  return out;
}

// Checks each component again before its call, because an earlier handler may have destroyed or
// disabled it.
template <class T, class Fn>
void Send(GameObject* o, Fn&& fn) {
  for (auto& ref : HandlersOn<T>(o))
    if (Component* c = ref.get(); c && c->isActiveAndEnabled()) fn(*dynamic_cast<T*>(c));
}

// On a screen 720 pixels high, a y of 100 from the top becomes 620 from the bottom.
glm::vec2 BottomLeft(glm::vec2 topLeft) { return {topLeft.x, float(Screen::height()) - topLeft.y}; }

}  // namespace

// An object whose matching components are all disabled is passed over, and the walk goes on to its
// parent.
template <class T>
GameObject* EventSystem::FindHandler(GameObject* from) {
  for (GameObject* o = from; o; o = o->transform().parent() ? o->transform().parent()->gameObject() : nullptr)
    if (!HandlersOn<T>(o).empty()) return o;
  return nullptr;
}

template GameObject* EventSystem::FindHandler<PointerDownHandler>(GameObject*);
template GameObject* EventSystem::FindHandler<PointerClickHandler>(GameObject*);
template GameObject* EventSystem::FindHandler<ButtonClickHandler>(GameObject*);

void EventSystem::Input() {
  const auto& events = engine::Input::pointerEvents();
  if (!events.empty()) {
    Engine::Get().UpdatePictures();  // the pointer hits what a drawn frame shows
    UiLayout::Update();
    for (const PointerEvent& e : std::vector<PointerEvent>(events)) Process(e);
  }
  navigator_.Update();
}

void EventSystem::Process(const PointerEvent& e) {
  PointerState& s = pointers_[e.pointerId];
  PointerEventData d;
  d.pointerId = e.pointerId;
  d.position = BottomLeft(e.pixel);
  d.delta = d.position - s.last;
  switch (e.kind) {
    case PointerEvent::Kind::Down: Down(s, d); break;
    case PointerEvent::Kind::Move: Move(s, d); break;
    case PointerEvent::Kind::Up: Up(s, d); break;
  }
  // Written after the handlers, since Down and Up replace the whole state and Up compares the
  // release with the previous position.
  s.last = d.position;
}

void EventSystem::Down(PointerState& s, PointerEventData& d) {
  if (s.down) Up(s, d);  // a lost release: finish the old press first
  s = PointerState{};
  s.down = true;
  s.pressPosition = d.position;
  d.pressPosition = d.position;
  const UiNode* hit = UiLayout::Raycast(d.position);
  // A press on nothing stays down without targets, so its moves and release reach no handler.
  if (!hit) return;
  GameObject* downTarget = FindHandler<PointerDownHandler>(hit->object);
  GameObject* clickTarget = FindHandler<PointerClickHandler>(hit->object);
  // Without a down handler the click target becomes the pressed object, and the up event goes to
  // it.
  s.press = downTarget ? downTarget : clickTarget;
  s.click = clickTarget;
  s.drag = FindHandler<DragHandler>(hit->object);
  d.pressed = s.press.get();
  if (downTarget) Send<PointerDownHandler>(downTarget, [&](PointerDownHandler& h) { h.OnPointerDown(d); });
}

void EventSystem::Move(PointerState& s, PointerEventData& d) {
  if (!s.down) return;
  d.pressPosition = s.pressPosition;
  d.pressed = s.press.get();
  // Set before the drag target is checked and kept until release, so moving back does not restore
  // the click. From (100, 100) to (103, 104) is exactly 5 pixels, which already counts.
  if (glm::length(d.position - s.pressPosition) >= kDragThreshold) s.moved = true;
  GameObject* drag = s.drag.get();
  if (!drag) return;
  if (!s.dragging && s.moved) {
    s.dragging = true;
    d.dragging = true;
    Send<DragHandler>(drag, [&](DragHandler& h) { h.OnBeginDrag(d); });
  }
  d.dragging = s.dragging;
  if (s.dragging) Send<DragHandler>(drag, [&](DragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Up(PointerState& s, PointerEventData& d) {
  if (!s.down) return;
  // A release away from the last position is handled as a move first, so it can itself cross the
  // threshold and begin a drag.
  if (d.position != s.last) Move(s, d);
  d.pressPosition = s.pressPosition;
  d.pressed = s.press.get();
  d.dragging = s.dragging;
  if (GameObject* p = s.press.get()) Send<PointerUpHandler>(p, [&](PointerUpHandler& h) { h.OnPointerUp(d); });
  // A click needs the release over the same click target, and no travel beyond the threshold.
  if (GameObject* c = s.click.get(); c && !s.moved) {
    // The up handlers may have changed the UI, so it is laid out again before the click's raycast.
    UiLayout::Update();
    const UiNode* hit = UiLayout::Raycast(d.position);
    if (hit && FindHandler<PointerClickHandler>(hit->object) == c)
      Send<PointerClickHandler>(c, [&](PointerClickHandler& h) { h.OnPointerClick(d); });
  }
  if (GameObject* g = s.drag.get(); g && s.dragging) Send<DragHandler>(g, [&](DragHandler& h) { h.OnEndDrag(d); });
  s = PointerState{};
}

bool EventSystem::PointerOverUi(glm::vec2 pixelTopLeft) {
  if (Engine::Exists()) Engine::Get().UpdatePictures();
  UiLayout::Update();
  return UiLayout::Raycast(BottomLeft(pixelTopLeft)) != nullptr;
}

bool EventSystem::ClickByName(const std::string& name, std::string& error) {
  if (!Engine::Exists()) {
    error = "no engine";
    return false;
  }
  UiLayout::Update();
  Selectable* best = nullptr;
  // Lower than the 0 given to a match without a layout node, so such a match can still win; a node
  // at index 4 counts as 5.
  int bestOrder = -1;
  bool sawInactive = false;
  Engine::Get().ForEachObject([&](GameObject* o) {
    if (o->name != name || !o->activeInHierarchy()) return;
    // Buttons, and the other pressable controls (toggles, drop-downs) alike.
    Selectable* b = o->GetComponent<Selectable>();
    if (!b || !b->isActiveAndEnabled()) return;
    if (!b->IsInteractable()) {
      sawInactive = true;
      return;
    }
    // Prefer what is drawn on top, as a finger would.
    int order = 0;
    const auto& nodes = UiLayout::nodes();
    for (size_t i = 0; i < nodes.size(); ++i)
      if (nodes[i].object == o) order = int(i) + 1;
    if (order >= bestOrder) best = b, bestOrder = order;
  });
  if (!best) {
    error = sawInactive ? "button '" + name + "' is not interactable" : "no active button named '" + name + "'";
    return false;
  }
  Press(best->gameObject());
  return true;
}

void EventSystem::Press(GameObject* o) {
  PointerEventData d;
  d.pointerId = -1;
  if (RectTransform* rt = o->GetComponent<RectTransform>()) d.position = Apply(rt->toScreen(), rt->rect().center());
  d.pressPosition = d.position;
  d.pressed = o;
  // A handler may destroy the object, so each later event is sent only while this reference is
  // still set.
  Ref<GameObject> keep(o);
  Send<PointerDownHandler>(o, [&](PointerDownHandler& h) { h.OnPointerDown(d); });
  if (keep) Send<PointerUpHandler>(keep.get(), [&](PointerUpHandler& h) { h.OnPointerUp(d); });
  if (keep) Send<PointerClickHandler>(keep.get(), [&](PointerClickHandler& h) { h.OnPointerClick(d); });
}

}  // namespace engine
