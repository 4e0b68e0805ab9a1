#pragma once
#include <functional>
#include <memory>
#include <string>

namespace sdk {

// Where the desktop native class draws what a phone's system would: toasts, the loading dialog
// and two-button alerts. The window build draws them in the game window; without one (before
// the UI exists, unit tests) the state is only kept and logged. Main thread only.
class NativeScreen {
 public:
  virtual ~NativeScreen() = default;
  // A short message that disappears by itself.
  virtual void ShowToast(const std::string& text) = 0;
  virtual void ShowLoading(const std::string& title, const std::string& message) = 0;
  virtual void HideLoading() = 0;
  // A dialog with two buttons; `answer(true)` for the first, false for the second, after which
  // the dialog is gone. A new alert replaces one still on screen (its answer never comes).
  virtual void ShowAlert(const std::string& title, const std::string& message, const std::string& yes,
                         const std::string& no, std::function<void(bool)> answer) = 0;
  // The back key on a shown alert: it closes with the second button's answer, the way a
  // desktop dialog takes Escape. Nothing happens without one.
  virtual void CancelAlert() = 0;

  // What is on screen, for probes and tests.
  virtual bool alertShown() const = 0;
  virtual bool loadingShown() const = 0;
  virtual std::string lastToast() const = 0;

  // The screen in use; a keeping-only one until the window build installs its own.
  static NativeScreen& Current();
  static void Install(std::unique_ptr<NativeScreen> screen);
};

// Keeps what would be on screen and answers alerts only when asked (tests, headless builds).
class KeptNativeScreen : public NativeScreen {
 public:
  void ShowToast(const std::string& text) override;
  void ShowLoading(const std::string& title, const std::string& message) override;
  void HideLoading() override;
  void ShowAlert(const std::string& title, const std::string& message, const std::string& yes,
                 const std::string& no, std::function<void(bool)> answer) override;
  void CancelAlert() override;
  bool alertShown() const override { return static_cast<bool>(answer_); }
  bool loadingShown() const override { return loading_; }
  std::string lastToast() const override { return toast_; }

  // Presses one of the shown alert's buttons by its label; false when no such button shows.
  bool Press(const std::string& label);
  const std::string& alertMessage() const { return message_; }

 private:
  std::string toast_, message_, yes_, no_;
  bool loading_ = false;
  std::function<void(bool)> answer_;
};

}  // namespace sdk
