#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// What an element's place came from at the last Update: while none of it changes, laying out
// again leaves every anchor point, and so every local position, where it is. Inactive children
// are kept too, by their object, so that one turning active is noticed.
struct Placement {
  Ref<RectTransform> rect;  // null for an inactive child
  Ref<GameObject> inactive;
  const Transform* parent = nullptr;
  int children = 0;
  glm::vec2 anchorMin{0.0f}, anchorMax{0.0f}, pivot{0.0f}, sizeDelta{0.0f};
};

// A root canvas and what Update set its own transform to.
struct PlacedCanvas {
  Ref<Canvas> canvas;
  glm::vec2 size{0.0f};
  glm::vec3 position{0.0f}, scale{1.0f};
};

// The UI laid out by the last Update, in drawing order, and what placed it.
struct UiLayoutState : EngineState {
  std::vector<UiNode> nodes;
  std::vector<Placement> placements;
  std::vector<PlacedCanvas> canvases;
  int canvasSerial = -1;
  bool behind = false;  // a Settle skipped a layout since the last Update
};
UiLayoutState& State() { return Engine::Get().State<UiLayoutState>(); }
std::vector<UiNode>& List() { return State().nodes; }

Placement PlacementOf(RectTransform* rt) {
  const Transform& t = rt->transform();
  return {rt, nullptr, t.parent(), t.childCount(), rt->anchorMin, rt->anchorMax, rt->pivot, rt->sizeDelta};
}

bool Holds(const Placement& p) {
  if (p.inactive.get()) return !p.inactive->activeSelf();
  const RectTransform* rt = p.rect.get();
  if (!rt) return false;
  const Transform& t = rt->transform();
  return rt->gameObject()->activeSelf() && t.parent() == p.parent && t.childCount() == p.children &&
         rt->anchorMin == p.anchorMin && rt->anchorMax == p.anchorMax && rt->pivot == p.pivot &&
         rt->sizeDelta == p.sizeDelta;
}

bool Holds(const PlacedCanvas& c) {
  const Canvas* canvas = c.canvas.get();
  if (!canvas || !canvas->isActiveAndEnabled() || canvas->size() != c.size) return false;
  const Transform& t = canvas->transform();
  return t.localPosition == c.position && t.localScale == c.scale;
}

bool PlacementsHold(const UiLayoutState& s) {
  if (s.canvasSerial != Canvas::LatestSerial()) return false;
  if (!std::all_of(s.canvases.begin(), s.canvases.end(), [](const PlacedCanvas& c) { return Holds(c); }))
    return false;
  return std::all_of(s.placements.begin(), s.placements.end(), [](const Placement& p) { return Holds(p); });
}

RectTransform* EnsureRect(GameObject* o) {
  RectTransform* rt = o->GetComponent<RectTransform>();
  if (!rt) {
    // Plain grouping objects in a UI tree fill their parent.
    rt = o->AddComponent<RectTransform>();
    rt->Stretch();
  }
  return rt;
}

// Appends `o` and its active descendants to `out`, and what placed them (its inactive children
// included) to `placed`.
void Visit(std::vector<UiNode>& out, std::vector<Placement>& placed, GameObject* o, const UiRect& parentRect,
           const UiMatrix& parentToScreen, UiNode inherited) {
  if (!o->activeInHierarchy()) {
    Placement p;
    p.inactive = o;
    placed.push_back(std::move(p));
    return;
  }
  UiNode node = inherited;
  node.object = o;
  node.rect = EnsureRect(o);
  const UiMatrix& toScreen = node.rect->Layout(parentRect, parentToScreen, node.canvas);
  placed.push_back(PlacementOf(node.rect));
  if (CanvasGroup* g = o->GetComponent<CanvasGroup>(); g && g->enabled()) {
    if (g->ignoreParentGroups) node.alpha = 1.0f, node.interactable = true, node.blocksRaycasts = true;
    node.alpha *= g->alpha;
    node.interactable = node.interactable && g->interactable;
    node.blocksRaycasts = node.blocksRaycasts && g->blocksRaycasts;
  }
  node.graphic = nullptr;
  if (Graphic* gr = o->GetComponent<Graphic>(); gr && gr->enabled()) node.graphic = gr;
  out.push_back(node);

  UiNode forChildren = node;
  if (RectMask* m = o->GetComponent<RectMask>(); m && m->enabled()) {
    glm::vec2 c[4];
    node.rect->ScreenCorners(c);
    glm::vec2 lo = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
    glm::vec2 hi = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
    UiRect r{lo, hi - lo};
    forChildren.clip = forChildren.clipped ? forChildren.clip.Intersect(r) : r;
    forChildren.clipped = true;
  }
  for (Transform* child : o->transform().children())
    Visit(out, placed, child->gameObject(), node.rect->rect(), toScreen, forChildren);
}

// Each fit group of a canvas takes the smallest size its shown members fit at on their own.
void ShareGroupSizes(const std::vector<UiNode>& nodes) {
  std::map<std::pair<const Canvas*, std::string>, int> smallest;
  std::vector<std::pair<Text*, int*>> members;
  for (const UiNode& n : nodes) {
    // The node's graphic is its object's first: a text exactly when it is the object's first text,
    // which the object's lookup memo answers without a failed cast per node.
    Text* text = n.graphic ? n.object->GetComponent<Text>() : nullptr;
    if (!text || text != n.graphic || text->fitGroup.empty() || !n.canvas) continue;
    int size = 0;
    text->LayoutFor(n.canvas->scaleFactor(), &size, true);
    auto [it, fresh] = smallest.try_emplace({n.canvas, text->fitGroup}, size);
    if (!fresh) it->second = std::min(it->second, size);
    members.emplace_back(text, &it->second);
  }
  for (auto [text, size] : members) text->groupPixelSize = *size;
}

}  // namespace

const std::vector<UiNode>& UiLayout::nodes() {
  CatchUp();
  return List();
}

void UiLayout::Settle() {
  UiLayoutState& s = State();
  if (PlacementsHold(s)) s.behind = true;
  else Update();
}

void UiLayout::CatchUp() {
  if (Engine::Exists() && State().behind) Update();
}

const std::vector<UiNode>& UiLayout::Update() {
  UiLayoutState& s = State();
  s.behind = false;
  s.placements.clear();
  s.canvases.clear();
  auto& list = s.nodes;
  list.clear();
  for (Canvas* canvas : Canvas::Sorted()) {
    GameObject* root = canvas->gameObject();
    UiNode base;
    base.canvas = canvas;
    glm::vec2 size = canvas->size();
    // The canvas itself fills the screen: its rectangle is centred on its origin.
    RectTransform* rt = EnsureRect(root);
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = size;
    rt->SetAnchoredPosition({0, 0});
    root->transform().localScale = glm::vec3(1.0f);
    UiMatrix screen = canvas->toScreen();
    Visit(list, s.placements, root, UiRect{-size * 0.5f, size}, screen, base);
    s.canvases.push_back({canvas, size, root->transform().localPosition, root->transform().localScale});
  }
  ShareGroupSizes(list);
  s.canvasSerial = Canvas::LatestSerial();
  return list;
}

const UiNode* UiLayout::Raycast(glm::vec2 pixel) {
  CatchUp();
  const auto& list = List();
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    const UiNode& n = *it;
    if (!n.graphic || !n.graphic->raycastTarget || !n.blocksRaycasts) continue;
    if (n.clipped && !n.clip.Contains(pixel)) continue;
    if (n.graphic->HitTest(pixel)) return &n;
  }
  return nullptr;
}

const UiNode* UiLayout::Find(const GameObject* object) {
  CatchUp();
  for (const UiNode& n : List())
    if (n.object == object) return &n;
  return nullptr;
}

}  // namespace engine
