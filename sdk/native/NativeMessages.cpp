#include "sdk/native/NativeMessages.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/native/NativeMessageReceiver.h"

namespace sdk {

void NativeMessages::Send(std::string object, std::string method, std::string arg) {
  std::lock_guard lock(mutex_);
  queue_.emplace_back(engine::Engine::Serial(), Message{std::move(object), std::move(method), std::move(arg)});
}

size_t NativeMessages::PendingCount() {
  std::lock_guard lock(mutex_);
  const std::uint64_t live = engine::Engine::Serial();
  size_t n = 0;
  for (const auto& m : queue_) n += m.first == live;
  return n;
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
  std::deque<std::pair<std::uint64_t, Message>> due;
  {
    std::lock_guard lock(mutex_);
    due.swap(queue_);
  }
  const std::uint64_t live = engine::Engine::Serial();
  int delivered = 0;
  for (const auto& [serial, m] : due)
    if (serial == live) delivered += Deliver(m) ? 1 : 0;
  return delivered;
}

}  // namespace sdk
