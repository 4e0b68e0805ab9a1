#pragma once
// A code-built UI scene for the UI tests: an engine with one loaded scene and helpers to make
// canvases and elements.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace uitest {

using namespace engine;

struct UiScene : ::testing::Test {
  std::unique_ptr<Engine> engine;

  void SetUp() override {
    engine = std::make_unique<Engine>();
    engine->scenes().Register("Ui", [](Scene&) {});
    engine->scenes().LoadSceneNow("Ui");
  }
  void TearDown() override {
    engine.reset();
  }

  GameObject* MakeCanvas(const std::string& name = "Canvas", int order = 0) {
    GameObject* o = engine->CreateObject(name);
    o->AddComponent<Canvas>()->sortingOrder = order;
    return o;
  }
  // An element under `parent` with anchors, pivot, anchored position and size.
  GameObject* Element(GameObject* parent, const std::string& name, glm::vec2 aMin, glm::vec2 aMax, glm::vec2 pivot,
                      glm::vec2 pos, glm::vec2 size, bool image = true) {
    GameObject* o = engine->CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = aMin;
    rt->anchorMax = aMax;
    rt->pivot = pivot;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    if (image) o->AddComponent<Image>();
    return o;
  }
  GameObject* Box(GameObject* parent, const std::string& name, glm::vec2 pos, glm::vec2 size) {
    return Element(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
  }
  // Screen rectangle (bottom-left origin) as min x, min y, max x, max y.
  static glm::vec4 ScreenRect(GameObject* o) {
    glm::vec2 c[4];
    o->GetComponent<RectTransform>()->ScreenCorners(c);
    glm::vec2 lo = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
    glm::vec2 hi = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
    return {lo.x, lo.y, hi.x, hi.y};
  }
  // Window pixel (top-left origin) to the bottom-left origin the raycaster uses.
  static glm::vec2 Pixel(float x, float y) { return {x, float(Screen::height()) - y}; }
  static std::string HitName(glm::vec2 topLeftPixel) {
    UiLayout::Update();
    const UiNode* n = UiLayout::Raycast(Pixel(topLeftPixel.x, topLeftPixel.y));
    return n ? n->object->name : std::string("(none)");
  }
};

}  // namespace uitest
