/*
 * Declares which native methods exist and which argument kinds they take, as one table that the
 * desktop class and the fake both match calls against.
 */
#include "sdk/native/MainActivityContract.h"

namespace sdk {

const NativeContract& MainActivityContract::Methods() {
  using T = NativeType;
  // Built once, on the first call, and constant afterwards, so signature pointers obtained from it
  // stay valid.
  static const NativeContract contract = [] {
    NativeContract c;
    c.Add("Initilize", {T::String});
    c.Add("isAppInstalled", {T::String}, T::Bool);
    c.Add("showMessage", {T::String});
    c.Add("showLoading", {T::String, T::String});
    c.Add("dismissLoading", {});
    c.Add("nativeShare", {T::String, T::String});
    c.Add("nativeIntentShare", {T::String});
    c.Add("showWebView", {T::String, T::String});  // load: page address, answering object
    c.Add("showWebView", {});                      // show the loaded page
    c.Add("hideWebView", {});
    c.Add("showAlertDialog", {T::String, T::String, T::String, T::String, T::Bool});
    c.Add("hideIcon", {T::Int, T::Int});
    c.Add("unHideIcon", {});
    // DesktopMainActivity reads these by position: 0 is the id, 1 the delay in milliseconds, 3 the
    // logged text. Reordering them here means changing Notify as well.
    c.Add("SetNotification",
          {T::Int, T::Long, T::String, T::String, T::String, T::String, T::String, T::String});
    c.Add("CancelNotification", {T::Int});
    c.Add("createNotificationChannel", {T::String, T::String, T::String});
    return c;
  }();
  return contract;
}

}  // namespace sdk
