/*
 * Runs small scene scripts in a live engine and checks what they did to transforms, texture
 * offsets, cull distances and active flags. Objects come from inline JSON through Spawn, and
 * Frames then advances the engine by fixed steps, so an expected value is simply rate × time. The
 * engine must exist, the component types must be registered and a scene must be loaded before
 * anything can be spawned, which is the order SetUp follows.
 */
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneFile.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "game/level/ArrowUVAnimation.h"
#include "game/level/CameraRenderingScript.h"
#include "game/level/LevelComponents.h"
#include "game/level/LevelDataHandler.h"

namespace {

class ScriptScene : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = std::make_unique<engine::Engine>();
    engine::RegisterRenderComponents();
    RegisterLevelComponents();
    // The loader does nothing, so the scene holds only what a test spawns.
    engine_->scenes().Register("T", [](engine::Scene&) {});
    engine_->scenes().LoadSceneNow("T");
  }
  // Wakes and enables the object at once, so its components are ready before the first frame. The
  // returned pointer is borrowed and must not outlive the engine.
  engine::GameObject* Spawn(const char* json) {
    auto* o = engine::SceneFile::Spawn(nlohmann::json::parse(json), "test", *engine_->scenes().activeScene(), nullptr);
    o->RunAwakeAndEnable();
    return o;
  }
  void Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) engine_->Frame(dt);
  }
  std::unique_ptr<engine::Engine> engine_;
};

TEST_F(ScriptScene, RotateObjectTurnsAboutItsOwnVerticalAxis) {
  engine::GameObject* o = Spawn(R"({"name": "Marker", "rotation": [180, 0, 0],
    "components": [{"type": "RotateObject", "RoteationSpeed": 90}]})");
  Frames(10, 0.05f);  // 45 degrees
  // Turned about its own (upside-down) up axis: its own forward swings towards its own right.
  glm::vec3 fwd = o->transform().forward();
  // The half turn about x points forward at (0, 0, -1). 45 degrees about the object's own up axis
  // then gives (0.707, 0, -0.707). Turning about the world's up axis would give a negative x
  // instead.
  EXPECT_NEAR(fwd.x, std::sqrt(0.5f), 1e-3f);
  EXPECT_NEAR(fwd.z, -std::sqrt(0.5f), 1e-3f);
  EXPECT_NEAR(o->transform().up().y, -1.0f, 1e-4f);  // still upside down
  Spawn(R"({"name": "Still", "components": [{"type": "RotateObject"}]})");
  // Without a speed in the JSON the object must not turn at all, hence the exact comparison with
  // the identity rotation.
  Frames(5, 0.1f);
  EXPECT_EQ(engine_->Find("Still")->transform().localRotation, glm::quat(1, 0, 0, 0));
}

TEST_F(ScriptScene, ArrowUVAnimationScrollsWithoutWrappingAndKeepsCountingWhileHidden) {
  engine::GameObject* o = Spawn(R"({"name": "Arrow", "components": [
    {"type": "MeshRenderer", "mesh": "plane"},
    {"type": "ArrowUVAnimation", "uvAnimationRate": [0, -1.5]}]})");
  auto* mesh = o->GetComponent<engine::MeshRenderer>();
  auto* anim = o->GetComponent<ArrowUVAnimation>();
  // 20 frames × 0.1 s × -1.5 per second = -3.
  Frames(20, 0.1f);
  EXPECT_NEAR(anim->offset().y, -3.0f, 1e-4f);  // never wrapped into 0..1
  EXPECT_NEAR(mesh->material.GetTextureOffset("_MainTex").y, -3.0f, 1e-4f);
  mesh->SetEnabled(false);
  // One second hidden adds -1.5 to the script's own count, giving -4.5, while the material keeps
  // its last offset.
  Frames(10, 0.1f);
  EXPECT_NEAR(anim->offset().y, -4.5f, 1e-4f);
  EXPECT_NEAR(mesh->material.GetTextureOffset("_MainTex").y, -3.0f, 1e-4f);  // left alone
  mesh->SetEnabled(true);
  // One visible frame adds -0.15 and writes the full total, so the texture jumps from -3 to -4.65
  // instead of resuming where it stopped.
  Frames(1, 0.1f);
  EXPECT_NEAR(mesh->material.GetTextureOffset("_MainTex").y, -4.65f, 1e-4f);

  // A named texture, and a material index the renderer does not have.
  engine::GameObject* named = Spawn(R"({"name": "A2", "components": [{"type": "MeshRenderer"},
    {"type": "ArrowUVAnimation", "textureName": "_Detail"}]})");
  engine::GameObject* past = Spawn(R"({"name": "A3", "components": [{"type": "MeshRenderer"},
    {"type": "ArrowUVAnimation", "materialIndex": 2}]})");
  // One second in total. No rate is given, so the expected 1.0 also pins the default of one unit
  // per second along x.
  Frames(4, 0.25f);
  EXPECT_NEAR(named->GetComponent<engine::MeshRenderer>()->material.GetTextureOffset("_Detail").x, 1.0f, 1e-4f);
  // An index past the renderer's materials must write no offset, not fall back to the first
  // material.
  EXPECT_TRUE(past->GetComponent<engine::MeshRenderer>()->material.textureOffsets.empty());
}

TEST_F(ScriptScene, CameraRenderingScriptSetsTheLayerDistances) {
  engine::GameObject* cam = Spawn(R"({"name": "Cam", "components": [{"type": "Camera"}, {"type": "CameraRenderingScript"}]})");
  Frames(1, 0.016f);
  const auto& d = cam->GetComponent<engine::Camera>()->layerCullDistances;
  for (int i = 0; i <= 24; ++i) EXPECT_EQ(d[static_cast<size_t>(i)], 0.0f) << i;
  // The seven distances belong to layers 25 to 31, so layer 25 gets 10 and layer 31 gets 100. The
  // layers below stay at 0.
  const float far[] = {10, 15, 20, 30, 50, 75, 100};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(d[static_cast<size_t>(25 + i)], far[i]);
}

TEST_F(ScriptScene, LevelDataHidesItsObjectsWhenTheLevelFirstBecomesActive) {
  engine::GameObject* level = Spawn(R"({"name": "Level", "active": false,
    "components": [{"type": "LevelDataHandler", "obj_StPoint": "./StPt", "obj_HideObjects": ["./Crane", "./Sign"],
                    "i_TimeArrarForLevels": [10], "i_TotalEndPoints": 1, "trans_endPoint": ["./End"]}],
    "children": [{"name": "StPt"}, {"name": "Crane"}, {"name": "Sign"}, {"name": "End"}, {"name": "Kept"}]})");
  // Spawning an inactive level hides nothing yet; the SetActive call below sets it off.
  EXPECT_TRUE(level->transform().Find("Crane")->gameObject()->activeSelf());
  level->SetActive(true);
  EXPECT_FALSE(level->transform().Find("Crane")->gameObject()->activeSelf());
  EXPECT_FALSE(level->transform().Find("Sign")->gameObject()->activeSelf());
  // Only listed children are hidden, and this one is not in the list.
  EXPECT_TRUE(level->transform().Find("Kept")->gameObject()->activeSelf());
  // Without the array nothing is hidden.
  engine::GameObject* plain = Spawn(R"({"name": "Plain", "components": [{"type": "LevelDataHandler",
    "obj_StPoint": "./StPt", "i_TimeArrarForLevels": [10], "i_TotalEndPoints": 1, "trans_endPoint": ["./End"]}],
    "children": [{"name": "StPt"}, {"name": "End"}]})");
  // The flag records that the JSON left the array out.
  EXPECT_FALSE(plain->GetComponent<LevelDataHandler>()->hasHideObjects);
  EXPECT_TRUE(plain->transform().Find("End")->gameObject()->activeSelf());
}

}  // namespace
