/*
 * Records native calls for a test and replies with results the test has set. Install registers a
 * factory whose instances all write to one Script, which the test holds too, so calls can be
 * inspected whichever instance took them.
 */
#include "sdk/native/FakeMainActivity.h"

#include "sdk/native/MainActivityContract.h"
#include "sdk/native/NativeClasses.h"
#include "sdk/native/NativeMessages.h"

namespace sdk {

std::vector<FakeMainActivity::CallRecord> FakeMainActivity::Script::CallsOf(const std::string& method) const {
  std::vector<CallRecord> out;
  for (const auto& c : calls)
    if (c.method == method) out.push_back(c);
  return out;
}

void FakeMainActivity::Script::Answer(const std::string& method, const std::string& arg) const {
  NativeMessages::Send(callbackObject, method, arg);
}

// The parameter has been moved from by the time the body runs, so the count goes through the
// member. The script must not be null.
FakeMainActivity::FakeMainActivity(std::shared_ptr<Script> script) : script_(std::move(script)) { ++script_->instances; }

NativeValue FakeMainActivity::Call(const std::string& method, const NativeArgs& args) {
  if (!MainActivityContract::Methods().Match(method, args, nullptr)) {
    script_->refused.push_back({method, args});
    return {};
  }
  script_->calls.push_back({method, args});
  // Kept so that Script::Answer has a target; the call itself is still recorded and may have a
  // scripted result.
  if (method == "Initilize") script_->callbackObject = std::get<std::string>(args[0]);
  auto it = script_->results.find(method);
  return it == script_->results.end() ? NativeValue{} : it->second;
}

std::shared_ptr<FakeMainActivity::Script> FakeMainActivity::Install() {
  auto script = std::make_shared<Script>();
  NativeClasses::Register(MainActivityContract::kClassName, [script] { return std::make_unique<FakeMainActivity>(script); });
  // The factory above owns the script, while this function only observes it. Once the factory is
  // replaced and the test lets go, lock() fails and the property reads as an empty value.
  std::weak_ptr<Script> weak = script;
  NativeClasses::RegisterStatic("java.lang.System", "getProperty", [weak](const NativeArgs& a) -> NativeValue {
    auto s = weak.lock();
    if (!s || a.size() != 1 || TypeOf(a[0]) != NativeType::String || std::get<std::string>(a[0]) != "os.arch") return {};
    return s->osArch;
  });
  return script;
}

}  // namespace sdk
