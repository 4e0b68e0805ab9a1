#include "sdk/native/NativeMessages.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/native/NativeMessageReceiver.h"

namespace sdk {

void NativeMessages::Send(std::string object, std::string method, std::string arg) {
  std::lock_guard lock(mutex_);
  queue_.push_back({std::move(object), std::move(method), std::move(arg)});
}

size_t NativeMessages::PendingCount() {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

void NativeMessages::Clear() {
  std::lock_guard lock(mutex_);
  queue_.clear();
}

bool NativeMessages::Deliver(const Message& m) {
  engine::GameObject* target = engine::Engine::Exists() ? engine::Engine::Get().Find(m.object) : nullptr;
  if (!target) {
    engine::Log::Warning("native message " + m.method + " dropped: no active object '" + m.object + "'");
    return false;
  }
  bool handled = false;
  for (auto* r : target->GetComponents<NativeMessageReceiver>())
    handled = r->ReceiveNativeMessage(m.method, m.arg) || handled;
  if (!handled) engine::Log::Warning("native message " + m.method + " dropped: '" + m.object + "' has no such operation");
  return handled;
}

int NativeMessages::DeliverPending() {
  std::deque<Message> due;
  {
    std::lock_guard lock(mutex_);
    due.swap(queue_);
  }
  int delivered = 0;
  for (const auto& m : due) delivered += Deliver(m) ? 1 : 0;
  return delivered;
}

}  // namespace sdk
