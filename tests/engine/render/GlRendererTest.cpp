#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiRenderer.h"

using namespace engine;

namespace {

// Draws small code-built scenes through the real OpenGL path on SDL's offscreen driver (no X
// server) and checks pixels against tolerances.
struct GlRendererTest : ::testing::Test {
  static inline std::unique_ptr<Window> window;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<GlRenderer> renderer;
  PixelImage frame;

  static void SetUpTestSuite() {
    window = std::make_unique<Window>();
    Window::Options o;
    o.hidden = true;
    o.offscreen = true;
    o.vsync = false;
    ASSERT_TRUE(window->Open(o)) << "no OpenGL 3.3 context on the offscreen driver";
  }
  static void TearDownTestSuite() { window.reset(); }

  void SetUp() override {
    ASSERT_TRUE(window && window->isOpen());
    engine = std::make_unique<Engine>();
    engine->scenes().Register("R", [](Scene&) {});
    engine->scenes().LoadSceneNow("R");
    renderer = std::make_unique<GlRenderer>();
    renderer->SetOverlay(std::make_unique<UiRenderer>());
    std::string error;
    ASSERT_TRUE(renderer->Init(error)) << error;
  }
  void TearDown() override {
    renderer.reset();
    engine.reset();
  }

  Camera* MakeCamera(glm::vec4 sky, glm::vec3 pos = {0, 0, -10}) {
    GameObject* o = engine->CreateObject("Camera");
    o->tag = "MainCamera";
    o->transform().localPosition = pos;
    Camera* c = o->AddComponent<Camera>();
    c->backgroundColor = sky;
    return c;
  }
  MeshRenderer* MakeMesh(const std::string& mesh, glm::vec3 pos, glm::vec4 color, float scale = 1.0f, int layer = 0) {
    GameObject* o = engine->CreateObject(mesh);
    o->layer = layer;
    o->transform().localPosition = pos;
    o->transform().localScale = glm::vec3(scale);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->material.color = color;
    r->material.transparent = color.a < 1.0f;
    return r;
  }
  void Draw() {
    renderer->RenderFrame();
    std::string error;
    ASSERT_TRUE(renderer->ReadPixels(frame, error)) << error;
  }
  // Pixel at window coordinates (top-left origin) as 0..1 colour.
  glm::vec3 At(int x, int y) const {
    const auto* p = frame.at(x, y);
    return glm::vec3(p[0], p[1], p[2]) / 255.0f;
  }
  static bool Near(glm::vec3 a, glm::vec3 b, float tol = 3.0f / 255.0f) { return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(tol))); }
};

TEST_F(GlRendererTest, SkyAndALitLowPolyBox) {
  const glm::vec3 sky{0.2f, 0.4f, 0.8f};
  MakeCamera(glm::vec4(sky, 1));
  MeshRenderer* box = MakeMesh("box", {0, 0, 0}, {0.9f, 0.2f, 0.1f, 1});
  box->transform().SetEulerAngles({20, 35, 0});
  Draw();
  EXPECT_EQ(frame.width, 1280);
  EXPECT_EQ(frame.height, 720);
  EXPECT_TRUE(Near(At(5, 5), sky)) << "the camera clears to its sky colour";
  glm::vec3 c = At(640, 360);
  EXPECT_GT(c.r, 2.0f * c.g) << "the box is red";
  EXPECT_GT(c.r, 0.3f) << "and lit";
  // Flat shading: faces turned differently to the sun differ in brightness, each face even.
  glm::vec3 left = At(620, 380), right = At(675, 370);
  EXPECT_FALSE(Near(left, right, 0.02f)) << "two faces, two shades";
  EXPECT_TRUE(Near(At(676, 372), right, 2.0f / 255.0f)) << "one face, one shade";
}

// Levels build meshes of their own and drop them on the next load: the buffers of a mesh that
// died are given back, and a new mesh (perhaps at the dead one's address) shows its own shape.
TEST_F(GlRendererTest, MeshesThatDiedGiveBackTheirBuffersAndNewOnesShowTheirShape) {
  const glm::vec3 sky{0.2f, 0.4f, 0.8f};
  MakeCamera(glm::vec4(sky, 1));
  MeshRenderer* r = MakeMesh("box", {0, 0, 0}, {0.9f, 0.2f, 0.1f, 1}, 4.0f);
  r->castShadows = false;
  Draw();
  const int held = renderer->stats().meshes;
  for (int round = 0; round < 12; ++round) {
    bool box = round % 2 == 0;
    r->customMesh.reset();
    r->customMesh = std::make_shared<MeshData>(box ? MeshBuilder::Box() : MeshBuilder::Sphere());
    Draw();
    EXPECT_EQ(renderer->stats().meshes, held + 1) << "round " << round;
    EXPECT_FALSE(Near(At(640, 360), sky)) << "round " << round;
    // Near a corner of the box's outline, outside the sphere's.
    EXPECT_EQ(Near(At(750, 470), sky), !box) << "round " << round;
  }
}

// Batching of what is drawn, shadows aside (a caster's shadow is its own batch).
// Anti-aliasing: a flat white box on black shows blended pixels along its edges only when drawn
// with samples, and the picture is otherwise the same.
TEST_F(GlRendererTest, MultisamplingBlendsEdgesWhenAskedFor) {
  MakeCamera({0, 0, 0, 1});
  MeshRenderer* box = MakeMesh("box", {0, 0, 0}, {1, 1, 1, 1}, 3.0f);
  box->material.unlit = true;
  box->castShadows = false;
  box->transform().SetEulerAngles({0, 0, 17});
  auto blended = [&](int samples, int& lit) {
    renderer = std::make_unique<GlRenderer>();
    renderer->SetOverlay(std::make_unique<UiRenderer>());
    std::string error;
    EXPECT_TRUE(renderer->Init(error, samples, true)) << error;
    Draw();
    int mixed = 0;
    lit = 0;
    for (size_t i = 0; i < frame.rgba.size(); i += 4) {
      lit += frame.rgba[i] > 127;
      mixed += frame.rgba[i] > 8 && frame.rgba[i] < 247;
    }
    return mixed;
  };
  int litPlain = 0, litSmooth = 0;
  EXPECT_EQ(blended(0, litPlain), 0) << "without samples every pixel is in or out";
  int smooth = blended(4, litSmooth);
  EXPECT_EQ(renderer->samples(), 4);
  EXPECT_GT(smooth, 400) << "the four slanted edges (each some 300 px long) are blended";
  EXPECT_NEAR(litSmooth, litPlain, litPlain / 100) << "the same box";
  blended(64, litSmooth);
  EXPECT_GE(renderer->samples(), 4) << "more than the driver offers: the most it offers";
  EXPECT_LT(renderer->samples(), 64);
}

TEST_F(GlRendererTest, RenderersSharingMeshAndLookAreDrawnInOneCall) {
  MakeCamera({0.5f, 0.7f, 0.9f, 1}, {0, 0, -60});
  for (int i = 0; i < 200; ++i)
    MakeMesh("box", {float(i % 20) * 2 - 20, float(i / 20) * 2 - 10, 0}, {0.3f, 0.6f, 0.3f, 1})->castShadows = false;
  Draw();
  EXPECT_EQ(renderer->stats().drawCalls, 1);
  EXPECT_EQ(renderer->stats().instances, 200);
  // A second mesh and a textured look make two more batches; colours do not split batches.
  for (int i = 0; i < 30; ++i) MakeMesh("cylinder", {float(i) - 15, -14, 0}, {0.1f * (i % 10), 0.2f, 0.3f, 1})->castShadows = false;
  for (int i = 0; i < 30; ++i) {
    MeshRenderer* r = MakeMesh("box", {float(i) - 15, 14, 0}, {1, 1, 1, 1});
    r->material.texture = "builtin:checker";
    r->castShadows = false;
  }
  Draw();
  EXPECT_EQ(renderer->stats().drawCalls, 3);
  EXPECT_EQ(renderer->stats().instances, 260);
  // Transparent parts are drawn last, far to near; neighbours in that order share a call.
  MakeMesh("box", {0, 0, -5}, {1, 1, 1, 0.5f});
  MakeMesh("box", {0, 0, -6}, {1, 1, 1, 0.5f});
  MakeMesh("sphere", {0, 0, -7}, {1, 1, 1, 0.5f});
  Draw();
  EXPECT_EQ(renderer->stats().drawCalls, 5);
}

// A caster standing on the ground adds its flattened copy (one more instance, in a batch of
// its own); flat things, casters that cast none and the plan view of an orthographic camera add
// nothing.
TEST_F(GlRendererTest, ShadowsAreDrawnForCastersStandingAboveTheGround) {
  Camera* cam = MakeCamera({0.5f, 0.7f, 0.9f, 1}, {0, 12, -20});
  cam->transform().SetEulerAngles({30, 0, 0});
  MeshRenderer* ground = MakeMesh("box", {0, -0.05f, 0}, {0.4f, 0.7f, 0.4f, 1});
  ground->transform().localScale = {60, 0.1f, 60};
  MeshRenderer* box = MakeMesh("box", {0, 1, 0}, {0.8f, 0.3f, 0.3f, 1}, 2.0f);
  Draw();
  EXPECT_EQ(renderer->stats().instances, 3);
  EXPECT_EQ(renderer->stats().drawCalls, 2);
  box->castShadows = false;
  Draw();
  EXPECT_EQ(renderer->stats().instances, 2);
  box->castShadows = true;
  cam->orthographic = true;
  Draw();
  EXPECT_EQ(renderer->stats().instances, 2);
}

// The haze grows with each pixel's own distance: a ground far larger than the view, whose
// corners all lie beyond the far plane, keeps its colour near the eye and fades into the sky only
// towards the horizon.
TEST_F(GlRendererTest, TheHazeFollowsEachPixelsDistanceNotItsFacesCorners) {
  const glm::vec3 sky{0.5f, 0.7f, 0.9f};
  Camera* cam = MakeCamera(glm::vec4(sky, 1), {0, 12, -20});
  cam->transform().SetEulerAngles({30, 0, 0});
  MeshRenderer* ground = MakeMesh("box", {0, -0.05f, 0}, {0.3f, 0.7f, 0.2f, 1});
  ground->transform().localScale = {3000, 0.1f, 3000};
  Draw();
  glm::vec3 nearby = At(640, 600);
  EXPECT_GT(nearby.g, nearby.b + 0.2f) << "the ground in front of the camera is green, not hazed";
  EXPECT_FALSE(Near(nearby, sky, 0.1f));
  glm::vec3 horizon = At(640, 10);
  EXPECT_GT(glm::distance(nearby, sky), glm::distance(horizon, sky) + 0.1f) << "further off, nearer the sky";
}

TEST_F(GlRendererTest, LayerCullingDistancesMasksAndTheFrustumSkipObjects) {
  const glm::vec3 sky{0.1f, 0.1f, 0.1f};
  Camera* cam = MakeCamera(glm::vec4(sky, 1), {0, 0, 0});
  cam->layerCullDistances[25] = 10.0f;
  MeshRenderer* far = MakeMesh("box", {0, 0, 30}, {1, 1, 0, 1}, 4.0f, 25);
  Draw();
  EXPECT_TRUE(Near(At(640, 360), sky)) << "beyond its layer's distance";
  EXPECT_EQ(renderer->stats().drawCalls, 0);
  far->transform().localPosition = {0, 0, 8};
  Draw();
  EXPECT_FALSE(Near(At(640, 360), sky)) << "within it";
  // Layers without a distance use the far plane; a layer left out of the mask is never drawn.
  far->gameObject()->layer = 3;
  far->transform().localPosition = {0, 0, 500};
  far->transform().localScale = glm::vec3(60.0f);
  Draw();
  EXPECT_FALSE(Near(At(640, 360), sky));
  cam->cullingMask &= ~(1u << 3);
  Draw();
  EXPECT_TRUE(Near(At(640, 360), sky));
  cam->cullingMask = ~0u;
  far->transform().localPosition = {0, 0, -500};
  Draw();
  EXPECT_EQ(renderer->stats().culled, 1) << "behind the camera";
}

TEST_F(GlRendererTest, ViewportsRenderTargetsAndTheUiOnTop) {
  const glm::vec3 sky{0.8f, 0.3f, 0.3f}, mapSky{0.1f, 0.8f, 0.2f};
  Camera* main = MakeCamera(glm::vec4(sky, 1));
  main->viewport = {0.0f, 0.0f, 0.5f, 1.0f};
  Camera* map = MakeCamera(glm::vec4(mapSky, 1));
  map->targetTexture = "Map";
  map->targetSize = {64, 64};
  Draw();
  EXPECT_TRUE(Near(At(100, 360), sky)) << "left half: the camera's viewport";
  EXPECT_FALSE(Near(At(1100, 360), sky)) << "right half: outside every viewport";

  GameObject* canvas = engine->CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  auto element = [&](const char* name, glm::vec2 pos, glm::vec2 size) {
    GameObject* o = engine->CreateObject(name, canvas);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return o;
  };
  element("Panel", {700, -100}, {200, 100})->AddComponent<Image>()->color = {0.0f, 0.0f, 1.0f, 1.0f};
  element("MapView", {700, -300}, {100, 100})->AddComponent<RawImage>()->texture = "rt:Map";
  GameObject* hidden = element("Hidden", {950, -100}, {100, 100});
  hidden->AddComponent<Image>()->color = {1, 1, 1, 1};
  hidden->AddComponent<CanvasGroup>()->alpha = 0.0f;
  GameObject* label = element("Label", {950, -300}, {300, 100});
  Text* t = label->AddComponent<Text>();
  t->text = "00:30";
  t->fontSize = 60;
  t->color = {1, 1, 0, 1};
  Draw();
  EXPECT_TRUE(Near(At(800, 150), {0, 0, 1})) << "an image over the frame";
  EXPECT_TRUE(Near(At(750, 350), mapSky, 6.0f / 255.0f)) << "a raw image showing the map camera's target";
  EXPECT_FALSE(Near(At(1000, 150), {1, 1, 1})) << "alpha 0 draws nothing";
  int yellow = 0;
  for (int y = 300; y < 400; ++y)
    for (int x = 950; x < 1250; ++x)
      if (Near(At(x, y), {1, 1, 0}, 0.1f)) ++yellow;
  EXPECT_GT(yellow, 300) << "the text's glyphs are drawn in its colour";
}

// A stretched full-screen sheet of an opaque sprite (the dimming image behind popups) has the same
// colour at every edge as in the middle: filtering at the sprite's edge never reaches the atlas gap.
TEST_F(GlRendererTest, AStretchedSpriteKeepsItsColourToTheEdges) {
  MakeCamera(glm::vec4(0.9f, 0.9f, 0.9f, 1.0f));
  GameObject* canvas = engine->CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* dim = engine->CreateObject("Dim", canvas);
  dim->AddComponent<RectTransform>()->Stretch();
  Image* image = dim->AddComponent<Image>();
  image->sprite = "ui:white";
  image->color = {0.0f, 0.0f, 0.0f, 0.6f};
  Draw();
  glm::vec3 mid = At(640, 360);
  EXPECT_LT(mid.r, 0.6f) << "the sheet darkens the frame";
  for (glm::ivec2 p : {glm::ivec2(0, 0), glm::ivec2(1279, 360), glm::ivec2(1270, 360), glm::ivec2(640, 719),
                       glm::ivec2(640, 710), glm::ivec2(1279, 719)})
    EXPECT_TRUE(Near(At(p.x, p.y), mid)) << "at " << p.x << "," << p.y;
}

// The atlas texture holds the atlas's top rows only and grows as glyph shelves go lower: a page
// drawn before and after it grew (its storage made anew, every row sent again) is the same
// picture to the byte, sprites and glyphs alike.
TEST_F(GlRendererTest, ThePictureStaysTheSameWhenTheAtlasTextureGrows) {
  MakeCamera(glm::vec4(0.2f, 0.3f, 0.4f, 1.0f));
  GameObject* canvas = engine->CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* panel = engine->CreateObject("Panel", canvas);
  auto* rt = panel->AddComponent<RectTransform>();
  rt->sizeDelta = {600, 300};
  Image* image = panel->AddComponent<Image>();
  image->sprite = "ui:rounded";
  image->color = {0.9f, 0.6f, 0.1f, 1.0f};
  GameObject* label = engine->CreateObject("Label", panel);
  label->AddComponent<RectTransform>()->sizeDelta = {560, 200};
  Text* text = label->AddComponent<Text>();
  text->text = "Hauler 42";
  text->fontSize = 60;
  Draw();
  const PixelImage before = frame;

  UiAtlas& atlas = UiAtlas::Get();
  const int rowsBefore = atlas.rowsInUse();
  const unsigned generation = atlas.generation();
  for (int size = 90; size <= 130 && atlas.rowsInUse() <= UiAtlas::kSize / 2; size += 10) {
    Font* font = Font::Get("DejaVuSans-Bold", size);
    ASSERT_NE(font, nullptr) << "DejaVu fonts (fonts-dejavu-core) are needed in " << Font::Directory();
    for (char32_t c = U'A'; c <= U'z'; ++c) atlas.GetGlyph(*font, c);
  }
  ASSERT_LE(rowsBefore, UiAtlas::kSize / 2) << "the page fits a texture of half the atlas";
  ASSERT_GT(atlas.rowsInUse(), UiAtlas::kSize / 2) << "the texture has to grow past half the atlas";
  ASSERT_EQ(atlas.generation(), generation) << "no glyph was thrown away";
  Draw();
  EXPECT_TRUE(frame.rgba == before.rgba) << "the page looks different after the atlas texture grew";
}

// Images draw only the part of a sprite that shows (its ink box, corners cut off): an icon or a
// circle looks as its whole quad would (a fill short of full draws the whole quad), a rotated one
// too, and the frame's hollow middle leaves the view beneath untouched.
TEST_F(GlRendererTest, SpritesDrawnByTheirVisiblePartLookAsTheWholeQuad) {
  const glm::vec3 sky{0.3f, 0.6f, 0.4f};
  MakeCamera(glm::vec4(sky, 1.0f));
  GameObject* canvas = engine->CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  auto image = [&](const char* sprite, glm::vec2 pos, glm::vec2 size, float angle, Image::Type type) {
    GameObject* o = engine->CreateObject(sprite, canvas);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    o->transform().localRotation = glm::angleAxis(glm::radians(angle), glm::vec3(0, 0, 1));
    Image* i = o->AddComponent<Image>();
    i->sprite = sprite;
    i->color = {1.0f, 0.9f, 0.2f, 0.8f};
    i->type = type;
    i->fillAmount = type == Image::Type::Filled ? 0.99999f : 1.0f;
    return o;
  };
  struct Case {
    const char* sprite;
    float angle;
  };
  for (Case c : {Case{"ui:icon-marker", 0.0f}, Case{"ui:icon-left", 0.0f}, Case{"ui:icon-marker", 33.0f}, Case{"ui:circle", 0.0f},
                 Case{"ui:ring", 20.0f}}) {
    GameObject* trimmed = image(c.sprite, {200, -200}, {170, 150}, c.angle, Image::Type::Simple);
    GameObject* whole = image(c.sprite, {600, -200}, {170, 150}, c.angle, Image::Type::Filled);
    Draw();
    int shown = 0;
    for (int y = 150; y < 400; ++y)
      for (int x = 150; x < 400; ++x) {
        glm::vec3 a = At(x, y), b = At(x + 400, y);
        ASSERT_TRUE(Near(a, b, 1.5f / 255.0f)) << c.sprite << " at " << c.angle << " degrees, pixel " << x << "," << y;
        if (!Near(a, sky)) ++shown;
      }
    EXPECT_GT(shown, 1000) << c.sprite << " is drawn";
    trimmed->SetActive(false);
    whole->SetActive(false);
  }
  image("ui:frame", {200, -200}, {300, 200}, 0.0f, Image::Type::Sliced);
  Draw();
  EXPECT_TRUE(Near(At(350, 300), sky)) << "the hollow middle shows the view";
  EXPECT_FALSE(Near(At(203, 300), sky)) << "the rim is drawn";
}

}  // namespace
