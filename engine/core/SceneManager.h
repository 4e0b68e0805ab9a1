#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneFile.h"

namespace engine {

// Scenes registered by name with a build index; loads, asynchronous loads and the active scene.
// Swaps happen only at the end of a frame.
class SceneManager {
 public:
  // Fills a new, empty scene with its objects.
  using Builder = std::function<void(Scene&)>;

  // A scene read from a content file, or built by code (tests, generated scenes).
  void Register(const std::string& name, const std::filesystem::path& file);
  void Register(const std::string& name, Builder builder);
  // Whether a scene of that name was registered.
  bool IsRegistered(const std::string& name) const;
  // Its registration order, or -1.
  int BuildIndexOf(const std::string& name) const;
  // Every registered name, in registration order.
  std::vector<std::string> RegisteredNames() const;

  // Replaces the active scene at the end of this frame.
  void LoadScene(const std::string& name);
  // Loads over the next frames: progress climbs to 0.9, waits for allowSceneActivation, then the
  // swap at the end of a frame sets progress 1 and isDone.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  // Loads at once (start-up, before the first frame).
  void LoadSceneNow(const std::string& name);

  // The scene in use (objects kept across loads live elsewhere), or null.
  Scene* activeScene() const { return active_.get(); }
  // Its name, or "" before the first load.
  std::string activeSceneName() const { return active_ ? active_->name() : std::string(); }

  // Raised after a scene became active.
  Event<Scene&> sceneLoaded;
  // Raised after a scene was torn down, with its name.
  Event<const std::string&> sceneUnloaded;

  // Engine use: advances pending loads and performs a due swap.
  void EndOfFrame();
  void UnloadAll();

 private:
  struct Entry {
    int buildIndex;
    std::filesystem::path file;
    Builder builder;
  };
  struct Pending {
    std::string name;
    std::shared_ptr<AsyncOperation> op;
    int stage = 0;
    std::unique_ptr<SceneFile> data;
  };
  const Entry& Lookup(const std::string& name) const;
  void AdvanceLoad(Pending& p);
  void Activate(Pending& p);
  void UnloadActive();

  std::map<std::string, Entry> entries_;
  std::unique_ptr<Scene> active_;
  std::vector<std::unique_ptr<Pending>> pending_;
};

}  // namespace engine
