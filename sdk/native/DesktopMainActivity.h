#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>

#include "sdk/native/NativeObject.h"

namespace sdk {

// The desktop implementation of the kit's native class: toasts, the loading dialog and alerts
// on the NativeScreen (the game window), shares and web pages in the desktop browser, an
// installed-app list from the setting "NativeActivity.installedApps", notifications and the
// launcher icon only logged (a desktop has neither). Answers go back by name to the object
// given to "Initilize", through NativeMessages.
class DesktopMainActivity : public NativeObject {
 public:
  DesktopMainActivity();
  NativeValue Call(const std::string& method, const NativeArgs& args) override;

  // "java.lang.System.getProperty": "os.arch" from the machine, "os.name" "Linux"; else empty.
  static NativeValue GetSystemProperty(const NativeArgs& args);

 private:
  using Handler = std::function<NativeValue(const NativeArgs&)>;
  void Answer(const std::string& method, const std::string& arg) const;
  NativeValue Share(const std::string& package, const std::string& text);
  NativeValue Alert(const NativeArgs& a);
  NativeValue WebView(const NativeArgs& a);
  NativeValue Notify(const NativeArgs& a);
  bool Installed(const std::string& package) const;

  std::map<std::string, Handler> handlers_;
  std::string callbackObject_;
  std::string webPage_, webObject_;
  std::map<int, std::string> notifications_;
  std::set<std::string> channels_;
};

}  // namespace sdk
