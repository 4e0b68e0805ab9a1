/*
 * Queues messages for named scene objects and later hands them to the receivers on those objects,
 * so Send returns before anything is delivered.
 */
#include "sdk/native/NativeMessages.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/native/NativeMessageReceiver.h"

namespace sdk {

void NativeMessages::Send(std::string object, std::string method, std::string arg) {
  Queue::Post(Message{std::move(object), std::move(method), std::move(arg)});
}

size_t NativeMessages::PendingCount() { return Queue::Pending(); }

bool NativeMessages::Deliver(const Message& m) {
  // Exists() is asked first so that Get() is called only while an engine lives.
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
  int delivered = 0;
  // A message counts once, however many receivers on its object handle it.
  for (const Message& m : Queue::TakeAll()) delivered += Deliver(m) ? 1 : 0;
  return delivered;
}

}  // namespace sdk
