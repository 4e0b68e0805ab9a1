/*
 * Shows a choice among strings and builds its option list on demand from ordinary UI objects. Show
 * adds two children to the outermost canvas: a stretched sheet whose button closes the list, then
 * the list itself with one button per option. An option's button calls SetValue and then Hide,
 * which destroys both children. The reference to the list doubles as the open state.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

namespace engine {
namespace {

// Climbs to the top without stopping at a match, so the outermost canvas wins when canvases are
// nested. Null when neither the object nor an ancestor has one.
GameObject* CanvasRoot(GameObject* o) {
  GameObject* root = nullptr;
  for (Transform* t = &o->transform(); t; t = t->parent())
    if (t->gameObject()->GetComponent<Canvas>()) root = t->gameObject();
  return root;
}

// Adds the RectTransform at once, because callers fetch it without a null check.
GameObject* MakeChild(GameObject* parent, const std::string& name) {
  GameObject* o = Engine::Get().CreateObject(name, parent);
  o->AddComponent<RectTransform>();
  return o;
}

// Where the list's top edge goes, in the canvas root's space: below the control when the list
// fits there, else above it when it fits there, else as low as keeps it on screen, so every
// option can be reached.
glm::vec2 ListTop(const UiRect& screen, glm::vec2 below, glm::vec2 above, float height) {
  // Take a screen from -360 to 360 and a control with edges at -100 and -44. A list 280 high would
  // end at -380 below, so it goes above with its top at 236. One 600 high fits neither way and
  // gets its top at 240, its bottom right on the screen's edge.
  float bottom = screen.min.y, top = screen.max().y;
  if (below.y - height >= bottom) return below;
  if (above.y + height <= top) return {above.x, above.y + height};
  return {below.x, std::min(top, bottom + height)};
}

}  // namespace

void Dropdown::Load(FieldReader& r) {
  Selectable::Load(r);
  options = r.StringArray("options");
  value_ = r.Int("value", value_);
  itemHeight = r.Float("itemHeight", itemHeight);
  fontSize = r.Int("fontSize", fontSize);
  if (r.Has("caption")) caption_ = r.Get<Text>("caption");
}

void Dropdown::Start() {
  // Load stores the index unchecked, so it is brought into range here. The empty case comes first
  // because std::clamp needs its upper bound not to be below the lower one, and it would be -1.
  value_ = options.empty() ? 0 : std::clamp(value_, 0, int(options.size()) - 1);
  RefreshCaption();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  // The list hangs under the canvas root, not under this object, so it has to be closed
  // explicitly.
  Hide();
}

void Dropdown::SetCaption(Text* caption) {
  caption_ = caption;
  RefreshCaption();
}

void Dropdown::RefreshCaption() {
  if (Text* t = caption_.get(); t && value_ >= 0 && value_ < int(options.size())) t->text = options[value_];
}

void Dropdown::SetValue(int index, bool notify) {
  if (options.empty()) return;
  // With three options, index 7 becomes 2, and listeners are called only if the value was not
  // already 2.
  index = std::clamp(index, 0, int(options.size()) - 1);
  bool changed = index != value_;
  value_ = index;
  RefreshCaption();
  if (!changed || !notify) return;
  // Iterates a copy, so a listener may add or remove entries.
  auto listeners = onValueChanged;
  for (auto& fn : listeners)
    if (fn) fn(value_);
}

void Dropdown::OnPointerClick(const PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  if (isOpen()) Hide();
  else Show();
}

void Dropdown::Show() {
  GameObject* root = CanvasRoot(gameObject());
  RectTransform* self = gameObject()->GetComponent<RectTransform>();
  if (!root || !self || options.empty()) return;
  // The corners and sizes read below come from the layout, so it is brought up to date first.
  UiLayout::Update();
  RectTransform* rootRect = root->GetComponent<RectTransform>();

  // A transparent sheet over everything closes the list when pressed outside it.
  GameObject* blocker = MakeChild(root, "DropdownBlocker");
  blocker->GetComponent<RectTransform>()->Stretch();
  Image* sheet = blocker->AddComponent<Image>();
  sheet->color = {0, 0, 0, 0};
  Button* closer = blocker->AddComponent<Button>();
  closer->reportName = false;
  // The callbacks belong to objects outside this one's subtree, so they hold a Ref they can test
  // instead of a bare this.
  Ref<Dropdown> me(this);
  closer->onClick.push_back([me] {
    if (me) me->Hide();
  });
  blocker_ = blocker;

  glm::vec2 corners[4];
  self->ScreenCorners(corners);
  float width = self->rect().size.x;
  float height = itemHeight * float(options.size());
  GameObject* list = MakeChild(root, "DropdownList");
  auto* lr = list->GetComponent<RectTransform>();
  // With the pivot mid-way along the top edge, the position to set is the point ListTop returns.
  lr->pivot = {0.5f, 1.0f};
  lr->sizeDelta = {width, height};
  // Each average of two corners is the midpoint of an edge: 0 and 3 for the bottom, 1 and 2 for
  // the top.
  lr->SetAnchoredPosition(ListTop(rootRect->rect(), rootRect->ScreenToLocal((corners[0] + corners[3]) * 0.5f),
                                  rootRect->ScreenToLocal((corners[1] + corners[2]) * 0.5f), height));
  // Opaque: even a few per cent of what lies beneath shows through as legible text.
  Image* panel = list->AddComponent<Image>();
  panel->sprite = "ui:rounded-small";
  panel->type = Image::Type::Sliced;
  panel->color = {0.13f, 0.16f, 0.22f, 1.0f};
  for (size_t i = 0; i < options.size(); ++i) {
    GameObject* item = MakeChild(list, "Option:" + options[i]);
    auto* ir = item->GetComponent<RectTransform>();
    // Anchored across the list's top edge, so a row is as wide as the list less 8 units. With
    // itemHeight 56 a row is 52 high and the tops lie at -2, -58 and -114, leaving gaps of 4.
    ir->anchorMin = {0, 1};
    ir->anchorMax = {1, 1};
    ir->pivot = {0.5f, 1};
    ir->sizeDelta = {-8, itemHeight - 4};
    ir->SetAnchoredPosition({0, -float(i) * itemHeight - 2});
    Image* bg = item->AddComponent<Image>();
    bg->color = int(i) == value_ ? glm::vec4(0.25f, 0.55f, 0.95f, 1) : glm::vec4(1, 1, 1, 0.06f);
    Button* b = item->AddComponent<Button>();
    b->reportName = false;
    int index = int(i);
    b->onClick.push_back([me, index] {
      if (!me) return;
      me->SetValue(index);
      me->Hide();
    });
    GameObject* label = MakeChild(item, "Label");
    label->GetComponent<RectTransform>()->Stretch();
    Text* t = label->AddComponent<Text>();
    t->text = options[i];
    t->fontSize = fontSize;
  }
  list_ = list;
}

// Does nothing when the list is closed. Clearing both references makes isOpen false at once,
// whenever the objects themselves go away.
void Dropdown::Hide() {
  if (GameObject* l = list_.get()) Engine::Get().Destroy(l);
  if (GameObject* b = blocker_.get()) Engine::Get().Destroy(b);
  list_ = nullptr;
  blocker_ = nullptr;
}

}  // namespace engine
