/*
 * Holds the screen that native calls draw on, one per engine, and provides the version that only
 * remembers and logs what would be shown.
 */
#include "sdk/native/NativeScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Log.h"

namespace sdk {

namespace {

// The live engine's native screen.
struct ScreenSlot : engine::EngineState {
  std::unique_ptr<NativeScreen> screen;
};

std::unique_ptr<NativeScreen>& Slot() { return engine::Engine::Get().State<ScreenSlot>().screen; }

}  // namespace

NativeScreen& NativeScreen::Current() {
  // Also covers Install(nullptr): the empty slot is filled with a keeping-only screen on the next
  // use.
  if (!Slot()) Slot() = std::make_unique<KeptNativeScreen>();
  return *Slot();
}

void NativeScreen::Install(std::unique_ptr<NativeScreen> screen) { Slot() = std::move(screen); }

void KeptNativeScreen::ShowToast(const std::string& text) {
  toast_ = text;
  engine::Log::Info("native toast: " + text);
}

void KeptNativeScreen::ShowLoading(const std::string& title, const std::string& message) {
  loading_ = true;
  engine::Log::Info("native loading: " + title + " / " + message);
}

void KeptNativeScreen::HideLoading() { loading_ = false; }

void KeptNativeScreen::ShowAlert(const std::string& title, const std::string& message, const std::string& yes,
                                 const std::string& no, std::function<void(bool)> answer) {
  message_ = message;
  yes_ = yes;
  no_ = no;
  // answer_ doubles as the sign that an alert is shown, so an alert given an empty function counts
  // as not shown and cannot be pressed.
  answer_ = std::move(answer);
  engine::Log::Info("native alert: " + title + ": " + message + " [" + yes + "] [" + no + "]");
}

bool KeptNativeScreen::Press(const std::string& label) {
  if (!answer_ || (label != yes_ && label != no_)) return false;
  // Moved out and cleared before the call, so the callback can show a new alert without losing it.
  // With buttons "Update" and "Later", Press("Later") answers false, and pressing again returns
  // false because nothing is pending.
  auto answer = std::move(answer_);
  answer_ = nullptr;
  answer(label == yes_);
  return true;
}

void KeptNativeScreen::CancelAlert() {
  if (answer_) Press(no_);
}

}  // namespace sdk
