#pragma once
#include <memory>

#include "engine/core/EngineSystem.h"
#include "sdk/social/SocialSdk.h"

namespace sdk {

// The social SDK in use, owned by the engine (a fresh engine starts without one): the desktop
// SDK from the settings unless a test installed another first.
class SocialSdks : public engine::EngineSystem {
 public:
  // Installs `sdk` for the live engine (tests: a FakeSocialSdk).
  static void Install(std::unique_ptr<SocialSdk> sdk);
  // The installed SDK, or a new DesktopSocialSdk from the settings.
  static SocialSdk& Get();
  // The installed SDK when there is one, else null (probes: never makes one).
  static SocialSdk* Find();
  bool Busy() const override { return sdk_ && sdk_->Busy(); }

 private:
  std::unique_ptr<SocialSdk> sdk_;
};

}  // namespace sdk
