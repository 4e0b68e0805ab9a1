/*
 * Keeps the list of enabled canvases and works out how each maps to the window. OnEnable and
 * OnDisable maintain the list in engine state, and Sorted reads it to give the root canvases in
 * draw order. size and toScreen both build on scaleFactor, so they agree on the scale.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {
// The enabled canvases of the live engine, and the count that orders canvases of equal sorting.
struct CanvasRegistry : EngineState {
  std::vector<Canvas*> canvases;
  int serial = 0;
};
CanvasRegistry& Registry() { return Engine::Get().State<CanvasRegistry>(); }
std::vector<Canvas*>& Canvases() { return Registry().canvases; }
}  // namespace

void Canvas::Load(FieldReader& r) {
  sortingOrder = r.Int("sortingOrder", sortingOrder);
  expand = r.Bool("expand", expand);
  match = r.Float("match", match);
  referenceResolution = r.Vec2("referenceResolution", referenceResolution);
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) r.Fail("referenceResolution", "must be positive");
}

void Canvas::OnEnable() {
  // Each enable takes a new serial, so a canvas turned off and on again moves above others of
  // equal sortingOrder.
  serial_ = ++Registry().serial;
  Canvases().push_back(this);
}

void Canvas::OnDisable() { std::erase(Canvases(), this); }

float Canvas::scaleFactor() const {
  // Working in logarithms makes the blend geometric. A 2560x720 window on the 1280x720 reference
  // gives lw = 1 and lh = 0: expand yields 1, while match 0.5 yields 2^0.5, about 1.41.
  float lw = std::log2(Screen::width() / referenceResolution.x);
  float lh = std::log2(Screen::height() / referenceResolution.y);
  if (expand) return std::exp2(std::min(lw, lh));
  return std::exp2(lw + (lh - lw) * std::clamp(match, 0.0f, 1.0f));
}

glm::vec2 Canvas::size() const { return glm::vec2(Screen::width(), Screen::height()) / scaleFactor(); }

UiMatrix Canvas::toScreen() const {
  float s = scaleFactor();
  UiMatrix m(1.0f);
  m[0][0] = s;
  m[1][1] = s;
  // The third column is the translation that puts the centre origin mid-window.
  m[2] = glm::vec3(Screen::width() * 0.5f, Screen::height() * 0.5f, 1.0f);
  return m;
}

int Canvas::LatestSerial() { return Registry().serial; }

std::vector<Canvas*> Canvas::Sorted() {
  std::vector<Canvas*> out;
  for (Canvas* c : Canvases()) {
    // A canvas inside another canvas is drawn as part of its parent's tree.
    bool nested = false;
    // A disabled parent canvas does not count, so a canvas below it is listed as a root.
    for (Transform* p = c->transform().parent(); p && !nested; p = p->parent())
      if (Canvas* pc = p->gameObject()->GetComponent<Canvas>(); pc && pc->isActiveAndEnabled()) nested = true;
    if (!nested) out.push_back(c);
  }
  std::sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->serial_ < b->serial_;
  });
  return out;
}

}  // namespace engine
