#pragma once

namespace engine {

// State that the engine owns for one of its parts (registries, caches, input): made on first use
// through Engine::State<T>(), destroyed with the engine after every scene, so a fresh engine
// starts from nothing.
class EngineState {
 public:
  virtual ~EngineState() = default;
};

// A subsystem plugged into the frame (physics, input, rendering, web requests). Each hook runs at
// its fixed place of the frame; see Engine::Frame for the order.
class EngineSystem : public EngineState {
 public:
  // Start of the frame: gather input.
  virtual void Input() {}
  // Each physics tick, after the components' FixedUpdate.
  virtual void FixedStep(float /*dt*/) {}
  // After the ticks: hand out what they produced (contacts).
  virtual void DeliverEvents() {}
  // After late updates: draw, mix sound, tidy up.
  virtual void Render() {}
  // True while work outside the frame (a download, an SDK call) is under way; headless runs then
  // pace frames to real time so that time-outs mean what they say.
  virtual bool Busy() const { return false; }
};

// The engine's record of one object the program owns and plugs in (the web requests, the
// presentation): set by the object while it lives, so that its finder answers for the live
// engine only.
template <class T>
struct EngineSlot : EngineState {
  T* object = nullptr;
};

}  // namespace engine
