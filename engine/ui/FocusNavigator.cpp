#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiLayout.h"

namespace engine {
namespace {

constexpr int kFrameSortingOrder = 950;  // over the pages and popups, under the kit's overlays
constexpr float kFramePadding = 8.0f;  // canvas units around the focused button
constexpr float kRowTolerance = 24.0f;  // pixels: centres this close in height share a row
const glm::vec4 kFrameColor{1.0f, 0.82f, 0.25f, 1.0f};

UiRect BoxOf(GameObject* o) {
  glm::vec2 c[4];
  RectTransform::Of(o)->ScreenCorners(c);
  glm::vec2 lo = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
  glm::vec2 hi = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
  return {lo, hi - lo};
}

glm::vec2 CentreOf(GameObject* o) { return BoxOf(o).center(); }

bool Under(GameObject* o, GameObject* root) {
  for (Transform* t = &o->transform(); t; t = t->parent())
    if (t->gameObject() == root) return true;
  return false;
}

}  // namespace

FocusNavigator::~FocusNavigator() {
  if (GameObject* f = frame_.get(); f && Engine::Exists()) Engine::Get().Destroy(f);
}

bool FocusNavigator::Reachable(GameObject* o) {
  if (!o->activeInHierarchy() || !UiLayout::Find(o)) return false;
  UiRect box = BoxOf(o);
  if (box.size.x < 1.0f || box.size.y < 1.0f) return false;
  const UiNode* hit = UiLayout::Raycast(box.center());
  return hit && Under(hit->object, o);
}

bool FocusNavigator::Uncovered(GameObject* o) {
  const UiNode* node = o->activeInHierarchy() ? UiLayout::Find(o) : nullptr;
  if (!node) return false;
  UiRect box = BoxOf(o);
  if (box.size.x < 1.0f || box.size.y < 1.0f) return false;
  // A handler need not catch presses itself: a carousel's centre may show a card that lets them
  // through (a locked level) to the page below. Only what is drawn above it, outside it, covers it.
  const UiNode* hit = UiLayout::Raycast(box.center());
  return !hit || hit < node || Under(hit->object, o);
}

std::vector<Selectable*> FocusNavigator::Candidates() {
  std::vector<std::pair<glm::vec2, Selectable*>> found;
  if (!Engine::Exists()) return {};
  Engine::Get().ForEachObject([&](GameObject* o) {
    auto* s = o->GetComponent<Selectable>();
    if (s && s->isActiveAndEnabled() && s->IsInteractable() && Reachable(o)) found.push_back({CentreOf(o), s});
  });
  // Reading order: rows from the top, each from the left.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first.y > b.first.y; });
  for (size_t row = 0; row < found.size();) {
    size_t end = row + 1;
    while (end < found.size() && found[row].first.y - found[end].first.y <= kRowTolerance) ++end;
    std::sort(found.begin() + long(row), found.begin() + long(end), [](const auto& a, const auto& b) { return a.first.x < b.first.x; });
    row = end;
  }
  std::vector<Selectable*> out;
  for (const auto& f : found) out.push_back(f.second);
  return out;
}

glm::ivec2 FocusNavigator::StickDirection() {
  const Gamepads& pad = Input::gamepads();
  glm::vec2 v{pad.axis("leftx"), -pad.axis("lefty")};  // SDL's stick y grows downwards
  glm::ivec2 dir{0};
  if (std::max(std::fabs(v.x), std::fabs(v.y)) >= kStickThreshold)
    dir = std::fabs(v.x) >= std::fabs(v.y) ? glm::ivec2(v.x > 0 ? 1 : -1, 0) : glm::ivec2(0, v.y > 0 ? 1 : -1);
  // A held stick steps once, then repeats after a pause, in real time (menus run while paused).
  double now = Time::realtimeSinceStartup();
  if (dir != stickHeld_) {
    stickHeld_ = dir;
    stickNext_ = now + kRepeatDelay;
    return dir;
  }
  if (dir == glm::ivec2(0) || now < stickNext_) return glm::ivec2(0);
  stickNext_ = now + kRepeatInterval;
  return dir;
}

FocusNavigator::Request FocusNavigator::Read() {
  const Gamepads& pad = Input::gamepads();
  Request r;
  auto key = [](const char* name) { return Input::GetKeyDown(name); };
  if (key("Up") || pad.pressed(SDL_CONTROLLER_BUTTON_DPAD_UP)) r.direction = {0, 1};
  if (key("Down") || pad.pressed(SDL_CONTROLLER_BUTTON_DPAD_DOWN)) r.direction = {0, -1};
  if (key("Left") || pad.pressed(SDL_CONTROLLER_BUTTON_DPAD_LEFT)) r.direction = {-1, 0};
  if (key("Right") || pad.pressed(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) r.direction = {1, 0};
  if (glm::ivec2 stick = StickDirection(); stick != glm::ivec2(0)) r.direction = stick;
  if (key("Tab")) r.tab = Input::GetKey("Left Shift") || Input::GetKey("Right Shift") ? -1 : 1;
  r.submit = key("Return") || key("Keypad Enter") || key("Space") || pad.pressed(SDL_CONTROLLER_BUTTON_A);
  return r;
}

bool FocusNavigator::OfferToHandlers(const Request& r) {
  NavigationEvent e{r.direction, r.tab, r.submit};
  std::vector<Ref<Component>> handlers;
  Engine::Get().ForEachObject([&](GameObject* o) {
    for (const auto& c : o->components())
      if (dynamic_cast<NavigationHandler*>(c.get()) && c->isActiveAndEnabled() && (!UiLayout::Find(o) || Uncovered(o)))
        handlers.push_back(c.get());
  });
  for (auto& h : handlers)
    if (Component* c = h.get(); c && dynamic_cast<NavigationHandler*>(c)->OnNavigate(e)) return true;
  return false;
}

void FocusNavigator::Move(const Request& r, const std::vector<Selectable*>& candidates) {
  auto at = std::find_if(candidates.begin(), candidates.end(), [&](Selectable* s) { return s->gameObject() == focused_.get(); });
  const long index = at - candidates.begin(), n = long(candidates.size());
  if (r.tab != 0) {
    focused_ = candidates[size_t(((index + r.tab) % n + n) % n)]->gameObject();
    return;
  }
  // The nearest in the direction asked, well off the line counting more than far along it;
  // first among those within about 60 degrees of it, else any that lies that way at all.
  const glm::vec2 dir(r.direction), from = CentreOf(focused_.get());
  for (float cone : {2.0f, 1e9f}) {
    GameObject* best = nullptr;
    float bestScore = 0.0f;
    for (Selectable* s : candidates) {
      glm::vec2 d = CentreOf(s->gameObject()) - from;
      float along = glm::dot(d, dir), across = std::fabs(d.x * dir.y - d.y * dir.x);
      if (along <= 1.0f || across > along * cone) continue;
      float score = along + 2.0f * across;
      if (!best || score < bestScore) best = s->gameObject(), bestScore = score;
    }
    if (best) {
      focused_ = best;
      return;
    }
  }
}

void FocusNavigator::Update() {
  if (!Engine::Exists()) return;
  if (Input::pointerDown()) HideFrame();
  Request r = Read();
  // Handlers are offered what the last layout covers: laid out again when undrawn frames left
  // the pictures in it behind.
  if (r.any() && Engine::Get().UpdatePictures()) UiLayout::Update();
  if (r.any() && !OfferToHandlers(r)) {
    UiLayout::Update();
    std::vector<Selectable*> candidates = Candidates();
    bool valid = std::any_of(candidates.begin(), candidates.end(), [&](Selectable* s) { return s->gameObject() == focused_.get(); });
    if (candidates.empty()) {
      HideFrame();
    } else if (!shown_ || !valid) {
      // The first key shows where the focus is: on the largest button (a page's main action).
      auto largest = std::max_element(candidates.begin(), candidates.end(), [](Selectable* a, Selectable* b) {
        UiRect ra = BoxOf(a->gameObject()), rb = BoxOf(b->gameObject());
        return ra.size.x * ra.size.y < rb.size.x * rb.size.y;
      });
      focused_ = (*largest)->gameObject();
      shown_ = true;
    } else if (r.submit) {
      EventSystem::Press(focused_.get());
    } else {
      Move(r, candidates);
    }
  }
  ShowFrame();
}

void FocusNavigator::ShowFrame() {
  GameObject* target = focused_.get();
  if (!shown_ || !target || !Reachable(target)) {
    HideFrame();  // its page is gone: the next key starts over
    return;
  }
  if (!frame_) {
    GameObject* root = Engine::Get().persistentScene().CreateObject("FocusFrame");
    root->AddComponent<Canvas>()->sortingOrder = kFrameSortingOrder;
    GameObject* f = root->scene()->CreateObject("Frame", root);
    auto* image = f->AddComponent<Image>();
    image->sprite = "ui:frame";
    image->type = Image::Type::Sliced;
    image->color = kFrameColor;
    image->raycastTarget = false;
    frame_ = root;
  }
  GameObject* root = frame_.get();
  root->SetActive(true);
  const Canvas* canvas = root->GetComponent<Canvas>();
  float s = canvas->scaleFactor();
  UiRect box = BoxOf(target);
  glm::vec2 half = canvas->size() * 0.5f;
  GameObject* f = root->transform().children().front()->gameObject();
  RectTransform::Of(f)->Place(box.center() / s - half, box.size / s + glm::vec2(2.0f * kFramePadding));
}

void FocusNavigator::HideFrame() {
  shown_ = false;
  if (GameObject* f = frame_.get()) f->SetActive(false);
}

}  // namespace engine
