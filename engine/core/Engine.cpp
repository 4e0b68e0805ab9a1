/*
 * Owns the frame loop and the lifetime of objects, components and plugged-in state. Frame drives
 * the systems, fixed ticks, component callbacks, sequences, tweens and drawing in a fixed order,
 * then ends with FlushDestroys. Destroy only queues work; the flush runs the leaving callbacks and
 * then sweeps the scenes. Per-frame callbacks go through ForEachInPass, which remembers the busy
 * objects of each pass until the structure or the active scene changes, while rarer broadcasts
 * walk everything. The constructor publishes the engine in file-wide state, and the destructor
 * withdraws it only after scenes and owned state are gone.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
Engine* gEngine = nullptr;
// Held while gEngine changes and while another thread reaches the live engine's shared state.
std::mutex gSharedLock;
// Serial of the live engine, 0 between engines; atomic because other threads compare it with the
// number their queued work carries.
std::atomic<std::uint64_t> gSerial{0};
// Not reset when an engine ends, so numbers don't repeat: after engine 1 ends gSerial reads 0, and
// the next engine gets 2.
std::atomic<std::uint64_t> gLastSerial{0};
// Bounds the catch-up after a long stall so physics never spirals.
constexpr int kMaxTicksPerFrame = 8;
}  // namespace

Engine::Engine() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
  assert(!gEngine && "one Engine at a time");
  {
    std::lock_guard lock(gSharedLock);
    gEngine = this;
  }
  gSerial = ++gLastSerial;
  Time::live_ = &time_;
  persistent_->SetLoaded(true);
  // The log probe answers for this engine's run only.
  Log::ClearHistory();
}

Engine::~Engine() {
  scenes_.UnloadAll();
  // Destroy only marks and queues, so FlushDestroys must follow to run the callbacks, while
  // sequences, tweens and owned state still exist.
  for (GameObject* root : persistent_->roots()) Destroy(root);
  FlushDestroys();
  coroutines_.Clear();
  tweens_.Clear();
  // Owned state goes after the scenes, whose components still talk to it while unloading, newest
  // first (later state may refer to earlier).
  while (!states_.empty()) {
    // Taken out of the list before it is destroyed, so that a lookup made by its own destructor no
    // longer finds it.
    std::unique_ptr<EngineState> last = std::move(states_.back().state);
    states_.pop_back();
    // The cache holds raw pointers, and the previous state's destructor may have refilled it, so
    // it is emptied again for each state that goes.
    for (Cached& c : cache_) c = {};
    if (auto* system = dynamic_cast<EngineSystem*>(last.get())) RemoveSystem(system);
  }
  std::vector<std::pair<const void*, std::shared_ptr<void>>> shared;
  {
    // From here SharedState returns null on other threads; swapping under the same lock means no
    // thread can add to the list once it has been taken.
    std::lock_guard lock(gSharedLock);
    gEngine = nullptr;
    shared.swap(shared_);
  }
  gSerial = 0;
  Time::live_ = nullptr;
  // `shared` ends here, outside the lock: what it holds may post to an engine again as it goes.
}

// Looks up and makes in one locked step, so two threads asking at once get the same instance.
// make() runs with the lock held and the mutex is not recursive: a T built here must not call
// Shared from its constructor.
std::shared_ptr<void> Engine::SharedState(const void* key, std::shared_ptr<void> (*make)()) {
  std::lock_guard lock(gSharedLock);
  if (!gEngine) return nullptr;
  for (const auto& [k, state] : gEngine->shared_)
    if (k == key) return state;
  return gEngine->shared_.emplace_back(key, make()).second;
}

// Reads gEngine without the lock, so it belongs on the thread that makes and ends engines;
// SharedState and Serial serve the others.
Engine& Engine::Get() {
  assert(gEngine && "no Engine exists");
  return *gEngine;
}

bool Engine::Exists() { return gEngine != nullptr; }

std::uint64_t Engine::Serial() { return gSerial; }

void Engine::AddSystem(EngineSystem* system) { systems_.push_back(system); }
void Engine::RemoveSystem(EngineSystem* system) { std::erase(systems_, system); }

bool Engine::AnySystemBusy() const {
  return std::any_of(systems_.begin(), systems_.end(), [](EngineSystem* s) { return s->Busy(); });
}

void Engine::ForEachObject(const std::function<void(GameObject*)>& fn) const {
  auto visit = [&](const Scene& s) {
    const auto& objs = s.objects();
    // Indexed and re-reading the size, since fn may create objects and grow the list; unlike in
    // the frame passes, those are visited too.
    for (size_t i = 0; i < objs.size(); ++i)
      if (!objs[i]->destroyed) fn(objs[i].get());
  };
  if (Scene* a = scenes_.activeScene()) visit(*a);
  visit(*persistent_);
}

template <class Fn>
void Engine::ForEachLiveComponent(Fn&& fn) {
  auto visit = [&](Scene& s) {
    const auto& objs = s.objects();
    size_t count = objs.size();  // objects created during the pass wait for the next frame
    for (size_t i = 0; i < count && i < objs.size(); ++i) {
      // Objects destroyed this frame still take part until the frame ends.
      GameObject* o = objs[i].get();
      const auto& comps = o->components();
      size_t n = comps.size();
      for (size_t j = 0; j < n && j < comps.size(); ++j) {
        Component* c = comps[j].get();
        if (c->live) fn(c);
      }
    }
  };
  if (Scene* a = scenes_.activeScene()) visit(*a);
  visit(*persistent_);
}

// Runs fn on live components whose `pass` bit is clear, active scene first. Skipping works on
// three levels: emptyCallbacks drops a component, idlePasses drops an object, and the cached busy
// list avoids even looking at idle objects. With 1000 objects of which 3 have work, a frame
// without structural changes visits just those 3.
template <class Fn>
void Engine::ForEachInPass(unsigned char pass, Fn&& fn) {
  PassCache& cache = passCache_[pass == 1 ? 0 : pass == 2 ? 1 : pass == 4 ? 2 : pass == 8 ? 3 : 4];
  Scene* active = scenes_.activeScene();
  // One object's components; returns false when the object had nothing to run.
  auto runObject = [&](GameObject* o) {
    unsigned before = o->changes;
    bool idle = true;
    const auto& comps = o->components();
    size_t n = comps.size();
    for (size_t j = 0; j < n && j < comps.size(); ++j) {
      Component* c = comps[j].get();
      if (!c->live || (c->emptyCallbacks & pass)) continue;
      fn(c);
      if (!(c->emptyCallbacks & pass)) idle = false;  // the Start pass marks a started component
    }
    // Only when nothing on the object changed meanwhile.
    if (idle && o->changes == before) o->idlePasses |= pass;
    return !idle;
  };
  // Every object from `from` on, noting the busy ones for the next frames.
  auto walk = [&](Scene& s, size_t from, size_t count) {
    const auto& objs = s.objects();
    for (size_t i = from; i < count && i < objs.size(); ++i) {
      GameObject* o = objs[i].get();
      if (o->idlePasses & pass) continue;
      if (runObject(o) || !(o->idlePasses & pass)) cache.busy.push_back({&s, i});
    }
  };
  // Objects created during the pass wait for the next frame.
  size_t activeCount = active ? active->objects().size() : 0;
  size_t persistentCount = persistent_->objects().size();
  // The cached scene and index pairs hold only while neither the structure nor the active scene
  // has changed.
  if (cache.epoch == structureEpoch_ && cache.active == active) {
    // The list is rebuilt while it is walked, so an object that has become idle drops out on the
    // next frame.
    std::vector<std::pair<Scene*, size_t>> busy = std::move(cache.busy);
    cache.busy.clear();
    unsigned long long epoch = cache.epoch;
    for (size_t k = 0; k < busy.size(); ++k) {
      auto [scene, index] = busy[k];
      GameObject* o = scene->objects()[index].get();
      if (!(o->idlePasses & pass)) {
        runObject(o);
        cache.busy.push_back(busy[k]);
      }
      if (structureEpoch_ != epoch) {
        // Something changed mid-pass: carry on as a full walk from the next object.
        bool inActive = scene == active;
        // Objects outside the busy list may have work now. If the change came at index 4, the walk
        // resumes at 5 up to the count taken at the start, and earlier objects wait for the next
        // frame. The persistent scene follows only if the change came in the active one; otherwise
        // it is the scene being walked.
        walk(*scene, index + 1, inActive ? activeCount : persistentCount);
        if (inActive) walk(*persistent_, 0, persistentCount);
        // A value structureEpoch_ does not reach in practice, which forces a full walk next frame.
        cache.epoch = ~0ull;
        return;
      }
    }
    return;
  }
  cache.busy.clear();
  unsigned long long epoch = structureEpoch_;
  if (active) walk(*active, 0, activeCount);
  walk(*persistent_, 0, persistentCount);
  // A list gathered while the structure changed may be incomplete, so it is kept only if the epoch
  // stood still.
  cache.epoch = structureEpoch_ == epoch ? epoch : ~0ull;
  cache.active = active;
}

void Engine::BroadcastLive(const std::function<void(Component*)>& fn) { ForEachLiveComponent(fn); }

void Engine::RunFixedTicks(float dt) {
  accumulator_ += dt;
  const float tick = Time::fixedDeltaTime();
  int ticks = 0;
  // The small tolerance keeps float rounding from delaying a tick: at 60 Hz a 0.05 s step should
  // run three, even if the remainder comes out slightly short.
  while (accumulator_ + 1e-6f >= tick && ticks < kMaxTicksPerFrame) {
    accumulator_ -= tick;
    ++ticks;
    FixedTick();
  }
  // At the cap the rest is dropped, not carried over: a 1 s step at 60 Hz runs 8 ticks and forgets
  // the other 0.87 s.
  if (ticks == kMaxTicksPerFrame) accumulator_ = 0.0f;
}

// Does not ask for `started`, and Frame runs ticks ahead of the Start pass, so a component's first
// FixedUpdate can come before its Start.
void Engine::FixedTick() {
  ForEachInPass(Component::kEmptyFixedUpdate, [](Component* c) { c->FixedUpdate(); });
  for (EngineSystem* s : systems_) s->FixedStep(Time::fixedDeltaTime());
}

void Engine::Frame(float dt) {
  if (clock_) dt = clock_->FrameStep(dt);
  time_.BeginFrame(dt);
  for (EngineSystem* s : systems_) s->Input();
  RunFixedTicks(Time::deltaTime());
  for (EngineSystem* s : systems_) s->DeliverEvents();
  ForEachInPass(Component::kStartDone, [](Component* c) {
    if (!c->started) {
      c->started = true;
      c->Start();
    }
    // Set for components already started as well, so that the Start pass passes over them from now
    // on.
    c->emptyCallbacks |= Component::kStartDone;
  });
  ForEachInPass(Component::kEmptyUpdate, [](Component* c) {
    // A component that came alive after this frame's Start pass waits for the next one, so Update
    // does not precede Start.
    if (c->started) c->Update();
  });
  coroutines_.Tick();
  tweens_.Tick(Time::deltaTime(), Time::unscaledDeltaTime());
  ForEachInPass(Component::kEmptyLateUpdate, [](Component* c) {
    if (c->started) c->LateUpdate();
  });
  if (framesDrawn_) RunPicturePass();
  else picturesBehind_ = true;
  for (EngineSystem* s : systems_) s->Render();
  FlushDestroys();
  scenes_.EndOfFrame();
  time_.EndFrame();
}

void Engine::RunPicturePass() {
  // Cleared before the pass, so an UpdatePicture that calls UpdatePictures does not start the pass
  // again.
  picturesBehind_ = false;
  ForEachInPass(Component::kEmptyUpdatePicture, [](Component* c) {
    if (c->started) c->UpdatePicture();
  });
}

bool Engine::UpdatePictures() {
  if (!picturesBehind_) return false;
  RunPicturePass();
  return true;
}

GameObject* Engine::CreateObject(const std::string& name, GameObject* parent) {
  Scene* scene = parent ? parent->scene() : scenes_.activeScene();
  if (!scene) scene = persistent_.get();
  return scene->CreateObject(name, parent);
}

// Lists parents before children. Stopping at a destroyed object is enough, because its subtree was
// marked along with it.
static void MarkSubtree(GameObject* o, std::vector<Ref<GameObject>>& out) {
  if (o->destroyed) return;
  o->destroyed = true;
  out.push_back(o);
  for (Transform* c : o->transform().children()) MarkSubtree(c->gameObject(), out);
}

void Engine::Destroy(GameObject* object) {
  if (!object || object->destroyed) return;
  // Liveness first so OnDisable runs while the hierarchy is intact.
  std::vector<Ref<GameObject>> marked;
  MarkSubtree(object, marked);
  for (auto& r : marked) pendingObjects_.push_back(r);
}

void Engine::Destroy(Component* component) {
  if (!component || component->destroyed) return;
  // Not flagged as destroyed yet, so a second call may queue it twice; FlushDestroys skips the
  // repeat.
  pendingComponents_.push_back(component);
}

void Engine::DestroyNow(GameObject* object) {
  for (const auto& c : object->components()) {
    if (c->live) {
      // Cleared before OnDisable, and the owner's sequences and tweens are cancelled first, so the
      // callback sees a component that is already stopped.
      c->live = false;
      CancelOwnedBy(c.get());
      c->OnDisable();
    }
    // OnDestroy is paired with awakening: a component that never awoke gets none, nor does one
    // already destroyed on its own.
    if (c->awoken && !c->destroyed) c->OnDestroy();
    c->destroyed = true;
  }
  tweens_.Cancel(object);
}

void Engine::FlushDestroys() {
  // Callbacks may destroy more; loop until quiet.
  while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
    // Moved out because the callbacks below may queue more components while this batch is being
    // walked.
    auto comps = std::move(pendingComponents_);
    pendingComponents_.clear();
    for (auto& ref : comps) {
      Component* c = ref.get();
      if (!c || c->destroyed) continue;
      if (c->live) {
        c->live = false;
        CancelOwnedBy(c);
        c->OnDisable();
      }
      if (c->awoken) c->OnDestroy();
      c->destroyed = true;
      c->gameObject()->RemoveDestroyedComponents();
    }
    // Taken after the components, so objects destroyed by their callbacks are handled in this same
    // round.
    auto objs = std::move(pendingObjects_);
    pendingObjects_.clear();
    std::vector<Scene*> touched;
    for (auto& ref : objs) {
      GameObject* o = ref.get();
      if (!o) continue;
      DestroyNow(o);
      if (o->scene() && std::find(touched.begin(), touched.end(), o->scene()) == touched.end())
        touched.push_back(o->scene());
    }
    // Each scene is swept once, after the whole batch has had its callbacks.
    for (Scene* s : touched) s->Sweep();
  }
}

static void CollectSubtree(GameObject* o, std::vector<GameObject*>& out) {
  out.push_back(o);
  for (Transform* c : o->transform().children()) CollectSubtree(c->gameObject(), out);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object || object->scene() == persistent_.get()) return;
  // Only whole trees move; a child takes its root along.
  GameObject* root = object;
  while (root->transform().parent()) root = root->transform().parent()->gameObject();
  // Gathered in full before anything moves, since Release and Adopt change scene ownership as the
  // loop goes.
  std::vector<GameObject*> tree;
  CollectSubtree(root, tree);
  Scene* from = root->scene();
  for (GameObject* o : tree)
    if (auto owned = from ? from->Release(o) : nullptr) persistent_->Adopt(std::move(owned));
}

GameObject* Engine::Find(std::string_view name) const {
  GameObject* found = nullptr;
  bool isPath = name.find('/') != std::string_view::npos;
  auto search = [&](const Scene& s) {
    if (found) return;
    if (isPath) {
      GameObject* o = s.FindByPath(name);
      // An inactive match in the active scene does not end the search; the persistent scene is
      // still tried.
      if (o && o->activeInHierarchy()) found = o;
      return;
    }
    for (const auto& o : s.objects())
      if (!o->destroyed && o->name == name && o->activeInHierarchy()) {
        found = o.get();
        return;
      }
  };
  if (Scene* a = scenes_.activeScene()) search(*a);
  search(*persistent_);
  return found;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  ForEachObject([&](GameObject* o) {
    if (o->tag == tag && o->activeInHierarchy()) out.push_back(o);
  });
  return out;
}

GameObject* Engine::FindWithTag(const std::string& tag) const {
  auto all = FindGameObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

void Engine::SendApplicationPause(bool paused) {
  BroadcastLive([paused](Component* c) { c->OnApplicationPause(paused); });
}

void Engine::SendApplicationFocus(bool focused) {
  BroadcastLive([focused](Component* c) { c->OnApplicationFocus(focused); });
}

void Engine::SendApplicationQuit() {
  BroadcastLive([](Component* c) { c->OnApplicationQuit(); });
}

void Engine::CancelOwnedBy(Component* owner) {
  coroutines_.CancelOwnedBy(owner);
  tweens_.Cancel(owner);
}

}  // namespace engine
