#pragma once
#include <cstddef>
#include <string>

#include "engine/core/ThreadInbox.h"

namespace sdk {

// Messages from the native side to a scene object named by the native code: queued from any
// thread, delivered on the main thread to every NativeMessageReceiver component of the first
// active object with that name. A message for a missing object or an unknown method is dropped
// (logged), as the engine drops a message it cannot deliver. The queue is the live engine's (any
// thread may send): a message sent while no engine lives is dropped, and one sent for an engine
// never reaches the next.
class NativeMessages {
 public:
  struct Message {
    std::string object;
    std::string method;
    std::string arg;
  };
  static void Send(std::string object, std::string method, std::string arg);
  // Delivers everything queued so far, in order; returns how many reached a receiver.
  static int DeliverPending();
  // Messages waiting for the live engine.
  static size_t PendingCount();

 private:
  static bool Deliver(const Message& m);
  using Queue = engine::ThreadInbox<NativeMessages, Message>;
};

}  // namespace sdk
