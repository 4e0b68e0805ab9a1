/*
 * Puts toasts, loading boxes and alerts on the engine's NativeOverlay, keeping only the last toast
 * text itself. Cancelling an alert and both state queries first check that an engine exists, so
 * they can be called when there is none.
 */
#include "sdk/native/UiNativeScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/native/NativeOverlay.h"

namespace sdk {

void UiNativeScreen::ShowToast(const std::string& text) {
  toast_ = text;
  engine::Log::Info("native toast: " + text);
  NativeOverlay::Get().ShowToast(text);
}

void UiNativeScreen::ShowLoading(const std::string& title, const std::string& message) {
  NativeOverlay::Get().ShowLoading(title, message);
}

void UiNativeScreen::HideLoading() { NativeOverlay::Get().HideLoading(); }

void UiNativeScreen::ShowAlert(const std::string& title, const std::string& message, const std::string& yes,
                               const std::string& no, std::function<void(bool)> answer) {
  engine::Log::Info("native alert: " + title + ": " + message + " [" + yes + "] [" + no + "]");
  NativeOverlay::Get().ShowAlert(title, message, yes, no, std::move(answer));
}

void UiNativeScreen::CancelAlert() {
  // Without an engine there is no alert to cancel, and the overlay is not touched.
  if (engine::Engine::Exists()) NativeOverlay::Get().Cancel();
}

// The && stops before NativeOverlay::Get() when no engine exists.
bool UiNativeScreen::alertShown() const { return engine::Engine::Exists() && NativeOverlay::Get().alertShown(); }
bool UiNativeScreen::loadingShown() const { return engine::Engine::Exists() && NativeOverlay::Get().loadingShown(); }

}  // namespace sdk
