#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

// A child program that a crash-safety tool kills at a moment of its choosing: started with its
// output thrown away, then either SIGKILLed after a delay or left to finish.
class KilledRun {
 public:
  // How a run ended.
  struct Outcome {
    bool killed = false;    // the kill reached a running program
    int exitStatus = -1;    // the program's own exit status when it ended before the kill
  };

  // Starts args[0] with args; its stdout and stderr go to /dev/null.
  explicit KilledRun(const std::vector<std::string>& args);
  // SIGKILLs the program after `seconds` unless it ended sooner, and reaps it.
  Outcome KillAfter(double seconds);
  // Waits for the program to end by itself.
  Outcome Wait();

 private:
  pid_t pid_ = -1;
};
