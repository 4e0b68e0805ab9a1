#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// The UI laid out by the last Update, in drawing order.
struct UiLayoutState : EngineState {
  std::vector<UiNode> nodes;
};
std::vector<UiNode>& List() { return Engine::Get().State<UiLayoutState>().nodes; }

RectTransform* EnsureRect(GameObject* o) {
  RectTransform* rt = o->GetComponent<RectTransform>();
  if (!rt) {
    // Plain grouping objects in a UI tree fill their parent.
    rt = o->AddComponent<RectTransform>();
    rt->Stretch();
  }
  return rt;
}

// Appends `o` and its active descendants to `out`.
void Visit(std::vector<UiNode>& out, GameObject* o, const UiRect& parentRect, const UiMatrix& parentToScreen,
           UiNode inherited) {
  if (!o->activeInHierarchy()) return;
  UiNode node = inherited;
  node.object = o;
  node.rect = EnsureRect(o);
  node.rect->Layout(parentRect, parentToScreen, node.canvas);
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
    Visit(out, child->gameObject(), node.rect->rect(), node.rect->toScreen(), forChildren);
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

const std::vector<UiNode>& UiLayout::nodes() { return List(); }

const std::vector<UiNode>& UiLayout::Update() {
  auto& list = List();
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
    Visit(list, root, UiRect{-size * 0.5f, size}, screen, base);
  }
  ShareGroupSizes(list);
  return list;
}

const UiNode* UiLayout::Raycast(glm::vec2 pixel) {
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
  for (const UiNode& n : List())
    if (n.object == object) return &n;
  return nullptr;
}

}  // namespace engine
