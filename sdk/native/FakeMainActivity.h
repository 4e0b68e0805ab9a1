#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sdk/native/NativeObject.h"

namespace sdk {

// A scriptable stand-in for the kit's native class in tests: it checks every call against the
// same contract as the desktop class, records accepted and refused calls, answers from scripted
// results and sends answers by name when the test says so.
class FakeMainActivity : public NativeObject {
 public:
  struct CallRecord {
    std::string method;
    NativeArgs args;
  };
  // Shared between the test and every instance the kit creates.
  struct Script {
    std::vector<CallRecord> calls;     // accepted calls, in order
    std::vector<CallRecord> refused;   // calls the contract refused
    std::map<std::string, NativeValue> results;  // per method; missing gives an empty value
    std::string callbackObject;        // from "Initilize"
    int instances = 0;
    std::string osArch = "x86_64";

    // Calls of one method, in order.
    std::vector<CallRecord> CallsOf(const std::string& method) const;
    // Sends an answer by name to the initialised object (delivered with NativeMessages).
    void Answer(const std::string& method, const std::string& arg) const;
  };

  explicit FakeMainActivity(std::shared_ptr<Script> script);
  NativeValue Call(const std::string& method, const NativeArgs& args) override;

  // Makes the live engine's NativeClasses create fakes (and answer "os.arch" from the script);
  // a fresh engine, or NativeClasses::RegisterDesktop(), has the desktop class again.
  static std::shared_ptr<Script> Install();

 private:
  std::shared_ptr<Script> script_;
};

}  // namespace sdk
