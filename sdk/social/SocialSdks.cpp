/*
 * Keeps one social SDK in the live engine's state: Install replaces it, Get returns it, and Find
 * only looks.
 */
#include "sdk/social/SocialSdks.h"

#include "engine/core/Engine.h"
#include "sdk/social/DesktopSocialSdk.h"

namespace sdk {

void SocialSdks::Install(std::unique_ptr<SocialSdk> sdk) { engine::Engine::Get().State<SocialSdks>().sdk_ = std::move(sdk); }

SocialSdk& SocialSdks::Get() {
  auto& self = engine::Engine::Get().State<SocialSdks>();
  // Made on first need, so an SDK installed earlier is kept.
  if (!self.sdk_)
    self.sdk_ = std::make_unique<DesktopSocialSdk>(DesktopSocialSdk::FromSettings(), AccessTokenFile(AccessTokenFile::DefaultPath()));
  return *self.sdk_;
}

SocialSdk* SocialSdks::Find() {
  auto* self = engine::Engine::FindCurrent<SocialSdks>();
  return self ? self->sdk_.get() : nullptr;
}

}  // namespace sdk
