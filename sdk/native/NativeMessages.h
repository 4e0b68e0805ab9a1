#pragma once
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <utility>

namespace sdk {

// Messages from the native side to a scene object named by the native code: queued from any
// thread, delivered on the main thread to every NativeMessageReceiver component of the first
// active object with that name. A message for a missing object or an unknown method is dropped
// (logged), as the engine drops a message it cannot deliver. The queue is the program's (any
// thread may send), but each message belongs to the engine live when it was sent: another engine
// drops it.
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
  static inline std::mutex mutex_;
  // Each message with the serial of the engine it was sent for.
  static inline std::deque<std::pair<std::uint64_t, Message>> queue_;
};

}  // namespace sdk
