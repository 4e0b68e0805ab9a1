#pragma once
// Checks of a laid-out UI at 1280x720 (bottom-left origin, one canvas unit per pixel): what a text
// covers, whether texts fit, keep apart from other parts and share one size along a row.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

namespace layout_checks {

using engine::GameObject;
using engine::UiRect;

// Screen rectangle of an element's box.
inline UiRect Box(GameObject* o) {
  glm::vec2 c[4];
  o->GetComponent<engine::RectTransform>()->ScreenCorners(c);
  glm::vec2 lo = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
  glm::vec2 hi = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
  return {lo, hi - lo};
}

// For a text, what it covers: its laid-out lines, from cap height to below the baseline; for
// anything else its box.
inline UiRect Ink(GameObject* o) {
  auto* t = o->GetComponent<engine::Text>();
  if (!t) return Box(o);
  int size = 0;
  auto layout = t->LayoutFor(1.0f, &size);
  UiRect box = Box(o);
  if (layout.glyphs.empty()) return {box.min, {0, 0}};
  float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
  for (const auto& line : layout.lines) {
    left = std::min(left, line.x);
    right = std::max(right, line.x + line.width);
  }
  for (const auto& g : layout.glyphs) {
    top = std::min(top, g.baseline - 0.73f * float(size));
    bottom = std::max(bottom, g.baseline + 0.22f * float(size));
  }
  // Pixels from the box's top left, y down, to screen pixels, y up.
  glm::vec2 topLeft{box.min.x, box.max().y};
  return {{topLeft.x + left, topLeft.y - bottom}, {right - left, bottom - top}};
}

inline std::string Path(GameObject* o) {
  std::string p = o->name;
  for (engine::Transform* t = o->transform().parent(); t; t = t->parent()) p = t->gameObject()->name + "/" + p;
  return p;
}

inline bool IsUnder(GameObject* o, GameObject* root) {
  for (engine::Transform* t = &o->transform(); t; t = t->parent())
    if (t->gameObject() == root) return true;
  return false;
}

// The box of the nearest mask above `o`, if any (what shows of a scrolled list).
inline bool MaskAbove(GameObject* o, UiRect& mask) {
  for (engine::Transform* t = o->transform().parent(); t; t = t->parent())
    if (t->gameObject()->GetComponent<engine::RectMask>()) {
      mask = Box(t->gameObject());
      return true;
    }
  return false;
}

// Every shown button under one of `roots` (all when empty; a popup and the bars over it, not the
// page it covers): on the screen, and none over another (a button inside another is part of it).
// Buttons scaled to nothing are not shown; under a mask, what shows of them counts.
inline void ButtonsApartAndOnScreen(engine::Engine& engine, const std::string& what, const std::vector<std::string>& roots = {}) {
  std::vector<GameObject*> under;
  for (const auto& r : roots)
    if (GameObject* o = engine.Find(r)) under.push_back(o);
  EXPECT_EQ(under.size(), roots.size()) << "a root is missing (" << what << ")";
  struct Shown {
    GameObject* object;
    UiRect box;
  };
  std::vector<Shown> shown;
  const glm::vec2 screen{float(engine::Screen::width()), float(engine::Screen::height())};
  engine.ForEachObject([&](GameObject* o) {
    auto* b = o->GetComponent<engine::Button>();
    if (!b || !b->isActiveAndEnabled()) return;
    if (!under.empty() && std::none_of(under.begin(), under.end(), [&](GameObject* root) { return IsUnder(o, root); })) return;
    UiRect r = Box(o), mask;
    if (MaskAbove(o, mask)) r = r.Intersect(mask);
    if (r.size.x < 1.0f || r.size.y < 1.0f) return;
    shown.push_back({o, r});
  });
  EXPECT_FALSE(shown.empty()) << "no button shown (" << what << ")";
  for (const Shown& s : shown) {
    EXPECT_TRUE(s.box.min.x >= -0.5f && s.box.min.y >= -0.5f && s.box.max().x <= screen.x + 0.5f && s.box.max().y <= screen.y + 0.5f)
        << Path(s.object) << " leaves the " << screen.x << "x" << screen.y << " screen (" << what << ")";
  }
  for (size_t i = 0; i < shown.size(); ++i)
    for (size_t j = i + 1; j < shown.size(); ++j) {
      const Shown &a = shown[i], &b = shown[j];
      if (IsUnder(a.object, b.object) || IsUnder(b.object, a.object)) continue;
      UiRect both = a.box.Intersect(b.box);
      EXPECT_FALSE(both.size.x > 0.5f && both.size.y > 0.5f)
          << Path(a.object) << " and " << Path(b.object) << " overlap by " << both.size.x << "x" << both.size.y << " at "
          << both.min.x << "," << both.min.y << " on the " << screen.x << "x" << screen.y << " screen (" << what << ")";
    }
}

// Finds active objects by path and reports the ones missing; `what` names the case (a language).
class Checks {
 public:
  Checks(engine::Engine& engine, std::string what) : engine_(engine), what_(std::move(what)) {}

  GameObject* Get(const std::string& path) {
    GameObject* o = engine_.Find(path);
    EXPECT_NE(o, nullptr) << path << " (" << what_ << ")";
    return o;
  }
  engine::Text* TextAt(const std::string& path) {
    GameObject* o = Get(path);
    return o ? o->GetComponent<engine::Text>() : nullptr;
  }
  int ShownSize(const std::string& path) {
    engine::Text* t = TextAt(path);
    int size = 0;
    if (t) t->LayoutFor(1.0f, &size);
    return size;
  }
  // Every shown text under `root` fits its box at the size it is drawn at.
  void TextsFit(const std::string& root) {
    GameObject* r = Get(root);
    if (!r) return;
    for (const engine::UiNode& n : engine::UiLayout::nodes()) {
      auto* t = dynamic_cast<engine::Text*>(n.graphic);
      if (!t || t->text.empty() || !IsUnder(n.object, r)) continue;
      EXPECT_TRUE(t->LayoutFor(1.0f).fits) << "\"" << t->text << "\" overflows " << Path(n.object) << " (" << what_ << ")";
    }
  }
  // What `a` and `b` cover stays `gap` apart.
  void Apart(const std::string& a, const std::string& b, float gap) {
    GameObject* oa = Get(a);
    GameObject* ob = Get(b);
    if (!oa || !ob) return;
    UiRect ra = Ink(oa), rb = Ink(ob);
    ra = {ra.min - glm::vec2(gap * 0.5f), ra.size + glm::vec2(gap)};
    rb = {rb.min - glm::vec2(gap * 0.5f), rb.size + glm::vec2(gap)};
    UiRect both = ra.Intersect(rb);
    EXPECT_TRUE(both.size.x <= 0.0f || both.size.y <= 0.0f) << a << " and " << b << " closer than " << gap << " (" << what_ << ")";
  }
  // The texts of one row show one size, and none far below the size it was written for.
  void OneSize(const std::vector<std::string>& row) {
    int first = ShownSize(row.front());
    for (const auto& path : row) {
      EXPECT_EQ(ShownSize(path), first) << path << " against " << row.front() << " (" << what_ << ")";
      if (engine::Text* t = TextAt(path))
        EXPECT_GE(ShownSize(path), t->fontSize * 0.6) << path << " shrunk far below its size (" << what_ << ")";
    }
  }
  // The element lies on the screen, `margin` from its edges.
  void OnScreen(GameObject* o, float margin) {
    UiRect r = Ink(o);
    EXPECT_GE(r.min.x, margin) << Path(o) << " (" << what_ << ")";
    EXPECT_GE(r.min.y, margin) << Path(o) << " (" << what_ << ")";
    EXPECT_LE(r.max().x, 1280 - margin) << Path(o) << " (" << what_ << ")";
    EXPECT_LE(r.max().y, 720 - margin) << Path(o) << " (" << what_ << ")";
  }
  // The lowest of `parts` ends no more than `most` above the bottom edge of `box`.
  void NoEmptyFoot(const std::string& box, const std::vector<std::string>& parts, float most) {
    GameObject* b = Get(box);
    if (!b) return;
    float lowest = 1e9f;
    for (const auto& p : parts)
      if (GameObject* o = Get(box + "/" + p)) lowest = std::min(lowest, Box(o).min.y);
    EXPECT_LE(lowest - Box(b).min.y, most) << box << " has an empty lower part (" << what_ << ")";
  }

 private:
  engine::Engine& engine_;
  std::string what_;
};

}  // namespace layout_checks
