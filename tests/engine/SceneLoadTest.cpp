/*
 * Loads scenes from JSON files in a temporary content folder and checks the objects they produce,
 * the error messages for bad files and the timing of scene changes. Each test writes its files,
 * registers them under a name and loads them through the engine's scene list. Two small component
 * types stand in for game code and show what the loader hands to a component. The engine is
 * rebuilt for each test and for each bad file, with its component types and content root set again
 * every time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneFile.h"

using namespace engine;

namespace {

class Spinner : public Component {
 public:
  float speed = 0;
  GameObject* target = nullptr;
  std::vector<int> times;
  bool awakeSawTarget = false;
  // Each field is asked for by name and type. A field in the file that is never asked for is an
  // error, as the "sped" case below shows, so a new field must be read here too.
  void Load(FieldReader& r) override {
    speed = r.Float("speed", 1.0f);
    target = r.Object("target");
    times = r.IntArray("times");
  }
  // Records whether the reference was already set, since the test can look at the object only
  // after loading has finished.
  void Awake() override { awakeSawTarget = target != nullptr; }
};

class Marker : public Component {};

struct SceneFixture : ::testing::Test {
  void SetUp() override {
    // The process id and test name keep tests that run in parallel out of each other's folders.
    dir = std::filesystem::temp_directory_path() / ("hauler_scene_" + std::to_string(::getpid()) + "_" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "prefabs");
    FreshEngine();
  }
  void TearDown() override {
    // The engine goes first, so nothing of it is still running when its files are deleted.
    engine_.reset();
    std::filesystem::remove_all(dir);
  }
  // A new engine with the test's component types and its folder as the content root.
  Engine& FreshEngine() {
    // Without this reset the new engine would be constructed while the old one is still alive,
    // because the assignment below destroys the old one last. References to the earlier engine are
    // invalid after this call.
    engine_.reset();
    engine_ = std::make_unique<Engine>();
    ComponentRegistry::Register<Spinner>("Spinner");
    ComponentRegistry::Register<Marker>("Marker");
    SceneFile::SetContentRoot(dir);
    return *engine_;
  }
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    auto p = dir / name;
    // The temporary stream closes at the end of the statement, so the file is complete when the
    // path is returned.
    std::ofstream(p) << text;
    return p;
  }
  // Returns the message of the ContentError, or an empty string if the load succeeds, which then
  // fails the caller's search for the file name. The engine is new each time, so the name "Bad"
  // and any half-loaded scene do not carry over.
  std::string LoadError(const std::string& text) {
    auto file = Write("bad.json", text);
    Engine& engine = FreshEngine();
    engine.scenes().Register("Bad", file);
    try {
      engine.scenes().LoadSceneNow("Bad");
    } catch (const ContentError& e) {
      return e.what();
    }
    return "";
  }
  std::filesystem::path dir;
  std::unique_ptr<Engine> engine_;
};

TEST_F(SceneFixture, ObjectsComponentsReferencesAndPrefabs) {
  Write("prefabs/tree.json", R"({"object": {"name": "Tree", "tag": "Scenery", "components": [{"type": "Marker"}],
                                 "children": [{"name": "Leaves"}]}})");
  auto file = Write("level.json", R"({"objects": [
    {"name": "Track", "position": [1, 2, 3], "children": [{"name": "Goal", "tag": "EndPoint"}]},
    {"name": "Truck", "layer": 8, "components": [{"type": "Spinner", "speed": 4.5, "target": "Track/Goal", "times": [30, 45]}]},
    {"prefab": "prefabs/tree.json", "name": "Tree7", "position": [9, 0, 9], "active": false}
  ]})");
  Engine& engine = *engine_;
  engine.scenes().Register("Level", file);
  engine.scenes().LoadSceneNow("Level");
  auto* truck = engine.Find("Truck");
  ASSERT_NE(truck, nullptr);
  auto* s = truck->GetComponent<Spinner>();
  ASSERT_NE(s, nullptr);
  EXPECT_FLOAT_EQ(s->speed, 4.5f);
  EXPECT_EQ(s->target, engine.Find("Track/Goal"));
  EXPECT_TRUE(s->awakeSawTarget) << "fields are wired before Awake";
  EXPECT_EQ(s->times, (std::vector<int>{30, 45}));
  EXPECT_EQ(truck->layer, 8);
  // Goal gives no position of its own, so its world height is that of its parent Track at (1, 2,
  // 3).
  EXPECT_FLOAT_EQ(engine.Find("Goal")->transform().position().y, 2.0f);
  Scene* scene = engine.scenes().activeScene();
  // The entry in the level replaces the prefab's name and active state, while the tag, component
  // and child still come from the prefab. The path lookup finds the object although it is
  // inactive.
  GameObject* tree = scene->FindByPath("Tree7");
  ASSERT_NE(tree, nullptr);
  EXPECT_FALSE(tree->activeSelf());
  EXPECT_EQ(tree->tag, "Scenery");
  EXPECT_NE(tree->GetComponent<Marker>(), nullptr);
  EXPECT_NE(scene->FindByPath("Tree7/Leaves"), nullptr);
}

TEST_F(SceneFixture, ErrorsNameTheFileAndThePath) {
  struct Case {
    const char* text;
    const char* mustContain;
  } cases[] = {
      {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", "objects[0](A).components[0].type: unknown component type 'Nope'"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Spinner", "speed": "fast"}]}]})", "(Spinner).speed: expected a number"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Spinner", "sped": 1}]}]})", "(Spinner).sped: unknown field"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Spinner", "target": "No/Such"}]}]})", "target: no object at path 'No/Such'"},
      {R"({"objects": [{"name": "A", "position": [1, 2]}]})", "objects[0](A).position: expected [x, y, z]"},
      {R"({"objects": [{"nam": "A"}]})", "objects[0].name: missing"},
      {R"({"objects": [{"name": "A", "colour": 1}]})", "(A).colour: unknown member"},
      {R"({"objects": [{"prefab": "prefabs/missing.json"}]})", "missing.json: cannot be read"},
      {R"({"objects": [ {"name": )", "not valid JSON"},
      {R"({"things": []})", ".objects: missing"},
  };
  for (const auto& c : cases) {
    std::string err = LoadError(c.text);
    // The scene file must be named even if the fault lies elsewhere, so the missing prefab is
    // reported together with the file that asked for it.
    EXPECT_NE(err.find("bad.json"), std::string::npos) << err;
    EXPECT_NE(err.find(c.mustContain), std::string::npos) << "got: " << err;
  }
}

TEST_F(SceneFixture, AsyncLoadProgressHeldActivationAndEvents) {
  Write("a.json", R"({"objects": [{"name": "InA"}]})");
  Write("b.json", R"({"objects": [{"name": "InB"}]})");
  std::vector<std::string> events;
  Engine& engine = *engine_;
  engine.scenes().Register("A", dir / "a.json");
  engine.scenes().Register("B", dir / "b.json");
  // Build indices follow the order of registration from 0, so A is 0 and B is 1.
  EXPECT_EQ(engine.scenes().BuildIndexOf("B"), 1);
  int loadedHook = engine.scenes().sceneLoaded.Subscribe([&](Scene& s) { events.push_back("loaded " + s.name()); });
  engine.scenes().sceneUnloaded.Subscribe([&](const std::string& n) { events.push_back("unloaded " + n); });
  engine.scenes().LoadSceneNow("A");
  GameObject* keeper = engine.CreateObject("Keeper");
  engine.DontDestroyOnLoad(keeper);

  auto op = engine.scenes().LoadSceneAsync("B");
  // Set before the first frame, so that the load can get ready but not swap the scenes.
  op->allowSceneActivation = false;
  float last = 0.0f;
  for (int i = 0; i < 10; ++i) {
    engine.Frame(1.0f / 60.0f);
    EXPECT_GE(op->progress, last);
    EXPECT_LE(op->progress, 0.9f);
    last = op->progress;
  }
  // A held load stops at 0.9; the last tenth stands for the activation itself.
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(engine.scenes().activeSceneName(), "A");
  op->allowSceneActivation = true;
  // Everything is loaded by now, so a single frame is enough for the swap.
  engine.Frame(1.0f / 60.0f);
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_EQ(engine.scenes().activeSceneName(), "B");
  EXPECT_EQ(engine.Find("InA"), nullptr);
  EXPECT_NE(engine.Find("InB"), nullptr);
  EXPECT_EQ(engine.Find("Keeper"), keeper) << "objects kept across loads survive";
  // The old scene is reported as unloaded before the new one is reported as loaded.
  EXPECT_EQ(events, (std::vector<std::string>{"loaded A", "unloaded A", "loaded B"}));
  engine.scenes().sceneLoaded.Unsubscribe(loadedHook);
  // This load would add "loaded A" as the last event if the handler were still subscribed. The
  // other handler remains, so the last entry is the unloading of B.
  engine.scenes().LoadScene("A");
  engine.Frame(1.0f / 60.0f);
  EXPECT_EQ(events.back(), "unloaded B") << "an unsubscribed handler hears no more loads";
  engine_.reset();  // while `events` lives: the engine reports the last unload as it ends
}

TEST_F(SceneFixture, PlainLoadSwapsAtTheEndOfTheFrame) {
  Write("a.json", R"({"objects": [{"name": "InA"}]})");
  Write("b.json", R"({"objects": [{"name": "InB"}]})");
  Engine& engine = *engine_;
  engine.scenes().Register("A", dir / "a.json");
  engine.scenes().Register("B", dir / "b.json");
  engine.scenes().LoadSceneNow("A");
  engine.scenes().LoadScene("B");
  // LoadScene only notes the request. The rest of the current frame still sees scene A, so code
  // that calls it can go on using its objects.
  EXPECT_EQ(engine.scenes().activeSceneName(), "A");
  engine.Frame(1.0f / 60.0f);
  EXPECT_EQ(engine.scenes().activeSceneName(), "B");
  // An unknown name fails at the call itself and does not wait for the end of the frame.
  EXPECT_THROW(engine.scenes().LoadScene("Unknown"), ContentError);
}

}  // namespace
