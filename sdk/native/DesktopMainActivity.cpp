/*
 * Runs native calls, made by method name, on a desktop. Call checks the name and argument kinds
 * against the shared contract, then picks a handler from a table the constructor fills; handlers
 * draw on the current NativeScreen, open web links, read settings, or just keep state and log.
 * Results that come later, such as an alert's choice, go out through Answer as messages to the
 * object named by Initilize, so that call has to come first. GetSystemProperty is static and uses
 * neither the table nor the contract.
 */
#include "sdk/native/DesktopMainActivity.h"

#include <sys/utsname.h>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "sdk/native/MainActivityContract.h"
#include "sdk/native/NativeMessages.h"
#include "sdk/native/NativeScreen.h"
#include "sdk/native/WebLinks.h"

namespace sdk {

namespace {
// Indexes without a bounds check, and std::get throws on another kind, so handlers may use it only
// on arguments the contract has matched.
const std::string& Str(const NativeArgs& a, size_t i) { return std::get<std::string>(a[i]); }
}  // namespace

DesktopMainActivity::DesktopMainActivity() {
  using A = const NativeArgs&;
  // Keyed by name alone, so both showWebView overloads land in one handler. Call looks names up
  // with at(), which throws for a missing one, so a method added to the contract needs an entry
  // here too.
  handlers_ = {
      {"Initilize", [this](A a) { callbackObject_ = Str(a, 0); return NativeValue{}; }},
      {"isAppInstalled", [this](A a) { return NativeValue{Installed(Str(a, 0))}; }},
      {"showMessage", [](A a) { NativeScreen::Current().ShowToast(Str(a, 0)); return NativeValue{}; }},
      {"showLoading", [](A a) { NativeScreen::Current().ShowLoading(Str(a, 0), Str(a, 1)); return NativeValue{}; }},
      {"dismissLoading", [](A) { NativeScreen::Current().HideLoading(); return NativeValue{}; }},
      {"nativeShare", [this](A a) { return Share(Str(a, 0), Str(a, 1)); }},
      {"nativeIntentShare",
       [](A a) {
         WebLinks::Open(WebLinks::Fill(engine::Settings::GetString("NativeActivity.intentShareUrl"), Str(a, 0)));
         return NativeValue{};
       }},
      {"showWebView", [this](A a) { return WebView(a); }},
      {"hideWebView", [](A) { engine::Log::Info("native web view hidden"); return NativeValue{}; }},
      {"showAlertDialog", [this](A a) { return Alert(a); }},
      {"hideIcon", [](A) { engine::Log::Info("native: launcher icon hidden (no launcher on this desktop)"); return NativeValue{}; }},
      {"unHideIcon", [](A) { engine::Log::Info("native: launcher icon shown"); return NativeValue{}; }},
      {"SetNotification", [this](A a) { return Notify(a); }},
      {"CancelNotification", [this](A a) { notifications_.erase(std::get<std::int32_t>(a[0])); return NativeValue{}; }},
      {"createNotificationChannel", [this](A a) { channels_.insert(Str(a, 2)); return NativeValue{}; }},
  };
}

NativeValue DesktopMainActivity::Call(const std::string& method, const NativeArgs& args) {
  std::string why;
  if (!MainActivityContract::Methods().Match(method, args, &why)) {
    engine::Log::Error(std::string("native call refused: ") + why);
    return {};
  }
  return handlers_.at(method)(args);
}

void DesktopMainActivity::Answer(const std::string& method, const std::string& arg) const {
  if (callbackObject_.empty()) {
    engine::Log::Warning("native answer " + method + " lost: Initilize named no object");
    return;
  }
  NativeMessages::Send(callbackObject_, method, arg);
}

bool DesktopMainActivity::Installed(const std::string& package) const {
  auto list = engine::Settings::Get("NativeActivity.installedApps");
  if (!list.is_array()) return false;
  for (const auto& p : list)
    if (p.is_string() && p.get<std::string>() == package) return true;
  return false;
}

NativeValue DesktopMainActivity::Share(const std::string& package, const std::string& text) {
  auto pages = engine::Settings::Get("NativeActivity.shareUrls");
  // An installed package without a page of its own gets the same answer as one that is not
  // installed. The key is tested with contains() before it is indexed.
  if (!Installed(package) || !pages.is_object() || !pages.contains(package) || !pages[package].is_string()) {
    Answer("OnShareAppNotFound", package);
    return {};
  }
  WebLinks::Open(WebLinks::Fill(pages[package].get<std::string>(), text));
  return {};
}

NativeValue DesktopMainActivity::Alert(const NativeArgs& a) {
  // The answer strings are the ones the kit's AlertCallback understands.
  NativeScreen::Current().ShowAlert(Str(a, 0), Str(a, 1), Str(a, 2), Str(a, 3),
                                    [this](bool yes) { Answer("AlertCallback", yes ? "yes" : "no"); });
  return {};
}

NativeValue DesktopMainActivity::WebView(const NativeArgs& a) {
  // Two arguments load a page, none shows it. The page stays stored after showing, so it can be
  // opened again without another load.
  if (a.size() == 2) {
    webPage_ = Str(a, 0);
    webObject_ = Str(a, 1);
    return {};
  }
  if (webPage_.empty()) {
    engine::Log::Warning("native web view: nothing loaded");
    return {};
  }
  WebLinks::Open(webPage_);
  return {};
}

NativeValue DesktopMainActivity::Notify(const NativeArgs& a) {
  int id = std::get<std::int32_t>(a[0]);
  // Nothing is scheduled: id 7 with a delay of 60000 and the text "Hi" logs "native notification 7
  // in 60000 ms: Hi". The same id again replaces the text, and CancelNotification erases it.
  notifications_[id] = Str(a, 3);
  engine::Log::Info("native notification " + std::to_string(id) + " in " +
                    std::to_string(std::get<std::int64_t>(a[1])) + " ms: " + Str(a, 3));
  return {};
}

NativeValue DesktopMainActivity::GetSystemProperty(const NativeArgs& args) {
  // No contract check runs before this, so count and kind are tested here; std::get would throw on
  // a non-string.
  if (args.size() != 1 || TypeOf(args[0]) != NativeType::String) return {};
  const std::string& key = std::get<std::string>(args[0]);
  if (key == "os.name") return std::string("Linux");
  if (key != "os.arch") return {};
  utsname u{};
  // A failed uname gives an empty string, whereas an unknown key gives an empty value.
  if (uname(&u) != 0) return std::string();
  return std::string(u.machine);
}

}  // namespace sdk
