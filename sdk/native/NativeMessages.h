#pragma once
#include <deque>
#include <mutex>
#include <string>

namespace sdk {

// Messages from the native side to a scene object named by the native code: queued from any
// thread, delivered on the main thread to every NativeMessageReceiver component of the first
// active object with that name. A message for a missing object or an unknown method is dropped
// (logged), as the engine drops a message it cannot deliver.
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
  static size_t PendingCount();
  static void Clear();

 private:
  static bool Deliver(const Message& m);
  static inline std::mutex mutex_;
  static inline std::deque<Message> queue_;
};

}  // namespace sdk
