#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "UiTestScene.h"

namespace uitest {
namespace {

using UiLayoutTest = UiScene;

void ExpectRect(const glm::vec4& got, const glm::vec4& want, const std::string& what) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 0.01f) << what << " component " << i;
}

TEST_F(UiLayoutTest, AnchorsPivotsAndAnchoredPositionsPlaceElements) {
  struct Case {
    const char* what;
    glm::vec2 aMin, aMax, pivot, pos, size;
    glm::vec4 screen;  // min x, min y, max x, max y with y up from the bottom
  };
  const Case cases[] = {
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 335, 690, 385}},
      {"centre offset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -40}, {100, 50}, {620, 295, 720, 345}},
      {"top left", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {10, 650, 110, 700}},
      {"bottom right", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}, {1170, 10, 1270, 60}},
      {"pivot apart from anchor", {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {40, 40}, {80, 80, 120, 120}},
      {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10, 1260, 710}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {0, 640, 1280, 720}},
      {"left column", {0, 0}, {0, 1}, {0, 0.5f}, {5, 0}, {200, -100}, {5, 50, 205, 670}},
  };
  GameObject* canvas = MakeCanvas();
  for (const Case& c : cases) Element(canvas, c.what, c.aMin, c.aMax, c.pivot, c.pos, c.size);
  UiLayout::Update();
  for (const Case& c : cases) ExpectRect(ScreenRect(engine->Find(c.what)), c.screen, c.what);
}

TEST_F(UiLayoutTest, ChildrenLayOutInsideTheirParentAndFollowItsScale) {
  GameObject* canvas = MakeCanvas();
  GameObject* panel = Box(canvas, "Panel", {100, 0}, {400, 200});
  GameObject* corner = Element(panel, "Corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 50});
  GameObject* fill = Element(panel, "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
  UiLayout::Update();
  ExpectRect(ScreenRect(panel), {540, 260, 940, 460}, "panel");
  ExpectRect(ScreenRect(corner), {885, 405, 935, 455}, "corner");
  ExpectRect(ScreenRect(fill), {550, 270, 930, 450}, "fill");
  // A parent scaled about its pivot (a button press) scales its children with it.
  panel->transform().localScale = glm::vec3(2.0f);
  UiLayout::Update();
  ExpectRect(ScreenRect(panel), {340, 160, 1140, 560}, "scaled panel");
  ExpectRect(ScreenRect(corner), {1030, 450, 1130, 550}, "corner of scaled panel");
}

// An element turned about the view axis turns about its pivot; half and full turns included,
// whose rotations have no sine part either.
TEST_F(UiLayoutTest, TurnedElementsTurnAboutTheirPivot) {
  struct Case {
    const char* what;
    glm::quat turn;
    glm::vec2 lowerLeft;  // where the unturned lower-left corner ends up
  };
  const glm::vec3 z(0, 0, 1);
  const Case cases[] = {
      {"none", glm::quat(1, 0, 0, 0), {590, 335}},
      {"full turn", glm::quat(-1, 0, 0, 0), {590, 335}},
      {"quarter left", glm::angleAxis(glm::radians(90.0f), z), {665, 310}},
      {"quarter right", glm::angleAxis(glm::radians(-90.0f), z), {615, 410}},
      {"half", glm::quat(0, 0, 0, 1), {690, 385}},
      {"half the other way", glm::quat(0, 0, 0, -1), {690, 385}},
  };
  GameObject* canvas = MakeCanvas();
  for (const Case& c : cases) Box(canvas, c.what, {0, 0}, {100, 50})->transform().localRotation = c.turn;
  UiLayout::Update();
  for (const Case& c : cases) {
    glm::vec2 corners[4];
    engine->Find(c.what)->GetComponent<RectTransform>()->ScreenCorners(corners);
    EXPECT_NEAR(corners[0].x, c.lowerLeft.x, 0.01f) << c.what;
    EXPECT_NEAR(corners[0].y, c.lowerLeft.y, 0.01f) << c.what;
  }
}

TEST_F(UiLayoutTest, CanvasScalesFromTheReferenceResolution) {
  struct Case {
    int w, h;
    bool expand;
    float match;
    float scale;
  };
  // Expanding takes the smaller ratio, so 1280x720 canvas units always fit.
  const Case cases[] = {{1280, 720, false, 0.5f, 1.0f},  {1920, 1080, false, 0.5f, 1.5f}, {640, 360, false, 0.0f, 0.5f},
                        {2560, 720, false, 0.5f, std::sqrt(2.0f)}, {2560, 720, false, 1.0f, 1.0f}, {2560, 720, false, 0.0f, 2.0f},
                        {1920, 1080, true, 0.5f, 1.5f}, {2560, 720, true, 0.5f, 1.0f}, {960, 720, true, 0.5f, 0.75f},
                        {1700, 600, true, 0.0f, 600.0f / 720.0f}};
  for (const Case& c : cases) {
    Screen::SetSize(c.w, c.h);
    GameObject* canvas = MakeCanvas("C" + std::to_string(c.w) + "x" + std::to_string(c.h) + "m" + std::to_string(c.match));
    canvas->GetComponent<Canvas>()->expand = c.expand;
    canvas->GetComponent<Canvas>()->match = c.match;
    GameObject* tl = Element(canvas, "TL", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50});
    GameObject* br = Element(canvas, "BR", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50});
    UiLayout::Update();
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (c.expand ? " expand" : " match " + std::to_string(c.match)));
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), c.scale, 1e-4f);
    float s = c.scale;
    // Anchored to the corners, elements keep their distance to the window's edges in scaled units.
    ExpectRect(ScreenRect(tl), {10 * s, c.h - 70 * s, 110 * s, c.h - 20 * s}, "top left");
    ExpectRect(ScreenRect(br), {c.w - 110 * s, 10 * s, c.w - 10 * s, 60 * s}, "bottom right");
    engine->Destroy(canvas);
    engine->FlushDestroys();
  }
}

TEST_F(UiLayoutTest, MovingTheLocalPositionMovesTheAnchoredPositionAndSurvivesResizes) {
  GameObject* canvas = MakeCanvas();
  GameObject* bar = Element(canvas, "Bar", {1, 1}, {1, 1}, {1, 1}, {-100, -50}, {200, 60});
  auto* rt = bar->GetComponent<RectTransform>();
  UiLayout::Update();
  // Local positions are relative to the parent's pivot (the canvas centre).
  EXPECT_NEAR(bar->transform().localPosition.x, 640.0f - 100.0f, 1e-3f);
  EXPECT_NEAR(bar->transform().localPosition.y, 360.0f - 50.0f, 1e-3f);
  // A tween of "local x = current - 506" is the same move of the anchored position.
  bar->transform().localPosition.x -= 506.0f;
  EXPECT_NEAR(rt->anchoredPosition().x, -606.0f, 1e-3f);
  UiLayout::Update();
  EXPECT_NEAR(rt->anchoredPosition().x, -606.0f, 1e-3f);
  ExpectRect(ScreenRect(bar), {1280 - 606 - 200, 720 - 50 - 60, 1280 - 606, 720 - 50}, "moved");
  // The window grows: the bar stays anchored to the top-right corner at the same distance.
  Screen::SetSize(1920, 1080);
  UiLayout::Update();
  EXPECT_NEAR(rt->anchoredPosition().x, -606.0f, 1e-3f);
  ExpectRect(ScreenRect(bar), {1920 - 806 * 1.5f, 1080 - 110 * 1.5f, 1920 - 606 * 1.5f, 1080 - 50 * 1.5f}, "after resize");
  // Setting the anchored position shows in the local position at once.
  rt->SetAnchoredPosition({-10, -10});
  EXPECT_NEAR(bar->transform().localPosition.x, Screen::width() / 1.5f / 2.0f - 10.0f, 1e-2f);
}

TEST_F(UiLayoutTest, CanvasGroupsMultiplyAlphaAndGateInteraction) {
  GameObject* canvas = MakeCanvas();
  GameObject* outer = Box(canvas, "Outer", {0, 0}, {400, 400});
  GameObject* inner = Box(outer, "Inner", {0, 0}, {200, 200});
  GameObject* leaf = Box(inner, "Leaf", {0, 0}, {50, 50});
  outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
  auto* g = inner->AddComponent<CanvasGroup>();
  g->alpha = 0.5f;
  g->interactable = false;
  UiLayout::Update();
  const UiNode* n = UiLayout::Find(leaf);
  ASSERT_NE(n, nullptr);
  EXPECT_FLOAT_EQ(n->alpha, 0.25f);
  EXPECT_FALSE(n->interactable);
  EXPECT_TRUE(n->blocksRaycasts);
  g->ignoreParentGroups = true;
  UiLayout::Update();
  EXPECT_FLOAT_EQ(UiLayout::Find(leaf)->alpha, 0.5f);
  inner->SetActive(false);
  UiLayout::Update();
  EXPECT_EQ(UiLayout::Find(leaf), nullptr) << "inactive elements are not laid out";
}


// What undrawn frames leave of the layout, read back: local positions, screen rectangles and hits.
struct Seen {
  std::vector<float> local;   // x, y per element
  std::vector<float> screen;  // min x, min y, max x, max y per active element
  std::vector<std::string> hits;
  bool operator==(const Seen&) const = default;
};

// Undrawn frames that only settle the layout must leave the UI as laying it out at each frame's
// end does: each case changes something at the end of one frame, a tween-like write of the local
// position follows in the next, and both runs must then read alike.
TEST_F(UiLayoutTest, SettledFramesMatchFramesLaidOutInFull) {
  struct Case {
    const char* what;
    const char* subject;  // whose local x is written in the frame after the change
    std::function<void(Engine&)> change;
  };
  const Case cases[] = {
      {"nothing changes", "Corner", [](Engine&) {}},
      {"an element moves", "Other", [](Engine& e) { e.Find("Other")->transform().localPosition.y += 40.0f; }},
      {"an element is added", "Fresh",
       [](Engine& e) {
         GameObject* o = e.CreateObject("Fresh", e.Find("Panel"));
         auto* rt = o->AddComponent<RectTransform>();
         rt->anchorMin = rt->anchorMax = {1, 1};
         o->AddComponent<Image>();
       }},
      {"a plain object is added", "Plain", [](Engine& e) { e.CreateObject("Plain", e.Find("Panel")); }},
      {"an element turns active", "Hidden",
       [](Engine& e) { e.Find("Panel")->transform().Find("Hidden")->gameObject()->SetActive(true); }},
      {"the parent is resized", "Corner",
       [](Engine& e) { e.Find("Panel")->GetComponent<RectTransform>()->sizeDelta = {600, 300}; }},
      {"the anchors move", "Corner",
       [](Engine& e) {
         auto* rt = e.Find("Corner")->GetComponent<RectTransform>();
         rt->anchorMin = rt->anchorMax = {0, 0};
       }},
      {"the pivot of a stretched element moves", "Band",
       [](Engine& e) { e.Find("Band")->GetComponent<RectTransform>()->pivot = {0, 1}; }},
      {"the element changes parent", "Corner",
       [](Engine& e) { e.Find("Corner")->transform().SetParent(&e.Find("Other")->transform(), false); }},
      {"two elements trade parents", "Badge",
       [](Engine& e) {
         e.Find("Corner")->transform().SetParent(&e.Find("Other")->transform(), false);
         e.Find("Badge")->transform().SetParent(&e.Find("Panel")->transform(), false);
       }},
      {"the screen is resized", "Other", [](Engine&) { Screen::SetSize(1000, 1000); }},
  };
  const char* names[] = {"Panel", "Corner", "Band", "Hidden", "Other", "Badge", "Fresh", "Plain"};
  const glm::vec2 probes[] = {{640, 360}, {1000, 200}, {860, 270}, {1100, 100}, {700, 500}};
  auto run = [&](const Case& c, bool settle, bool hitsFirst) {
    engine.reset();
    SetUp();
    Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
    GameObject* canvas = MakeCanvas();
    GameObject* panel = Element(canvas, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-200, -100}, {400, 200});
    Element(panel, "Corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 50});
    Element(panel, "Band", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -150});
    Element(panel, "Hidden", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {60, 30})->SetActive(false);
    GameObject* other = Element(canvas, "Other", {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 100});
    Element(other, "Badge", {0, 0}, {0, 0}, {0, 0}, {4, 4}, {20, 20});
    UiLayout::Update();  // a drawn frame
    auto frameEnd = [&] { settle ? UiLayout::Settle() : (void)UiLayout::Update(); };
    c.change(*engine);
    frameEnd();
    engine->Find(c.subject)->transform().localPosition.x = 33.3f;
    frameEnd();
    Seen seen;
    for (const char* name : names)
      if (GameObject* o = engine->Find(name))
        seen.local.insert(seen.local.end(), {o->transform().localPosition.x, o->transform().localPosition.y});
    // Either reader may be the first to find the layout left behind.
    auto readScreen = [&] {
      for (const char* name : names)
        if (GameObject* o = engine->Find(name); o && o->activeInHierarchy()) {
          const glm::vec4 r = ScreenRect(o);
          seen.screen.insert(seen.screen.end(), {r.x, r.y, r.z, r.w});
        }
    };
    auto readHits = [&] {
      for (glm::vec2 p : probes) {
        const UiNode* n = UiLayout::Raycast(Pixel(p.x, p.y));
        seen.hits.push_back(n ? n->object->name : "(none)");
      }
    };
    if (hitsFirst) readHits(), readScreen();
    else readScreen(), readHits();
    return seen;
  };
  for (const Case& c : cases)
    for (bool hitsFirst : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (hitsFirst ? ", hits read first" : ", rectangles read first"));
      const Seen full = run(c, false, hitsFirst);
      const Seen settled = run(c, true, hitsFirst);
      EXPECT_EQ(settled.local, full.local);
      EXPECT_EQ(settled.screen, full.screen);
      EXPECT_EQ(settled.hits, full.hits);
    }
  Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
}

}  // namespace
}  // namespace uitest
