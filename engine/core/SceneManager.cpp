/*
 * Swaps the active scene through a queue of load requests. LoadScene and LoadSceneAsync only add a
 * request; EndOfFrame moves the front one through its stages and then calls Activate, which tears
 * down the old scene, fills the new one and wakes its objects. Because only the front request
 * advances, one waiting for allowSceneActivation holds back those behind it. LoadSceneNow skips
 * the queue.
 */
#include "engine/core/SceneManager.h"

#include <stdexcept>

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

void SceneManager::Register(const std::string& name, const std::filesystem::path& file) {
  entries_[name] = Entry{static_cast<int>(entries_.size()), file, nullptr};
}

void SceneManager::Register(const std::string& name, Builder builder) {
  entries_[name] = Entry{static_cast<int>(entries_.size()), {}, std::move(builder)};
}

bool SceneManager::IsRegistered(const std::string& name) const { return entries_.count(name) > 0; }

int SceneManager::BuildIndexOf(const std::string& name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? -1 : it->second.buildIndex;
}

std::vector<std::string> SceneManager::RegisteredNames() const {
  std::vector<std::string> names(entries_.size());
  for (const auto& [name, e] : entries_) names[static_cast<size_t>(e.buildIndex)] = name;
  return names;
}

const SceneManager::Entry& SceneManager::Lookup(const std::string& name) const {
  auto it = entries_.find(name);
  if (it == entries_.end()) throw ContentError("scene '" + name + "' is not registered");
  return it->second;
}

void SceneManager::LoadScene(const std::string& name) {
  auto op = LoadSceneAsync(name);
  // A plain load finishes everything in this frame's end step.
  pending_.back()->stage = -1;
  (void)op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  // Called for its throw, so an unknown name fails at the request instead of at the end of the
  // frame.
  Lookup(name);
  auto p = std::make_unique<Pending>();
  p->name = name;
  p->op = std::make_shared<AsyncOperation>();
  auto op = p->op;
  pending_.push_back(std::move(p));
  return op;
}

void SceneManager::LoadSceneNow(const std::string& name) {
  Pending p;
  p.name = name;
  p.op = std::make_shared<AsyncOperation>();
  const Entry& e = Lookup(name);
  // Reading comes before Activate, so an unreadable file throws while the old scene is still in
  // place.
  if (!e.builder) p.data = std::make_unique<SceneFile>(SceneFile::Read(e.file));
  Activate(p);
}

// Loading stages: read and parse the file, resolve prefabs and check component types.
void SceneManager::AdvanceLoad(Pending& p) {
  const Entry& e = Lookup(p.name);
  if (p.stage == -1) {  // synchronous load: everything now
    // Validation is left to Instantiate, which runs it itself.
    if (!e.builder) p.data = std::make_unique<SceneFile>(SceneFile::Read(e.file));
    p.op->progress = 0.9f;
    p.stage = 3;
    return;
  }
  // An asynchronous load starts at 0: the first call reads (0.45), the second validates (0.9) and
  // leaves stage 2, so the swap comes in the second call at the earliest.
  switch (p.stage) {
    case 0:
      if (!e.builder) p.data = std::make_unique<SceneFile>(SceneFile::Read(e.file));
      p.op->progress = 0.45f;
      break;
    case 1:
      if (p.data) p.data->Validate();
      p.op->progress = 0.9f;
      break;
    default: break;
  }
  if (p.stage < 3) ++p.stage;
}

void SceneManager::EndOfFrame() {
  if (pending_.empty()) return;
  Pending& p = *pending_.front();
  bool sync = p.stage == -1;
  if (p.stage < 2) AdvanceLoad(p);
  if (p.stage >= 2 && (sync || p.op->allowSceneActivation)) {
    // Taken off the queue first, since scene code run by Activate may request another load.
    auto done = std::move(pending_.front());
    pending_.erase(pending_.begin());
    Activate(*done);
  }
}

void SceneManager::UnloadActive() {
  if (!active_) return;
  // Copied because the scene that holds it is gone when the event is raised.
  std::string name = active_->name();
  Engine& engine = Engine::Get();
  for (GameObject* root : active_->roots()) engine.Destroy(root);
  // Destroys run now so OnDisable/OnDestroy still see the scene they belonged to.
  engine.FlushDestroys();
  active_->SetLoaded(false);
  active_.reset();
  sceneUnloaded.Raise(name);
}

void SceneManager::Activate(Pending& p) {
  const Entry& e = Lookup(p.name);
  UnloadActive();
  active_ = std::make_unique<Scene>(p.name, e.buildIndex);
  if (e.builder) {
    e.builder(*active_);
  } else {
    p.data->Instantiate(*active_);
  }
  active_->SetLoaded(true);
  // Runs once the whole scene is built, over a copied list, so objects created meanwhile do not
  // disturb the loop.
  for (GameObject* root : active_->roots()) root->RunAwakeAndEnable();
  p.op->progress = 1.0f;
  p.op->isDone = true;
  Log::Info("Scene loaded: " + p.name);
  sceneLoaded.Raise(*active_);
}

void SceneManager::UnloadAll() {
  pending_.clear();
  UnloadActive();
}

}  // namespace engine
