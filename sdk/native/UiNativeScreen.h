#pragma once
#include <string>

#include "sdk/native/NativeScreen.h"

namespace sdk {

// The native screen of the program: everything is drawn by the NativeOverlay in the game
// window (the overlay exists, without being drawn, in headless runs too).
class UiNativeScreen : public NativeScreen {
 public:
  void ShowToast(const std::string& text) override;
  void ShowLoading(const std::string& title, const std::string& message) override;
  void HideLoading() override;
  void ShowAlert(const std::string& title, const std::string& message, const std::string& yes,
                 const std::string& no, std::function<void(bool)> answer) override;
  void CancelAlert() override;
  bool alertShown() const override;
  bool loadingShown() const override;
  std::string lastToast() const override { return toast_; }

 private:
  std::string toast_;
};

}  // namespace sdk
