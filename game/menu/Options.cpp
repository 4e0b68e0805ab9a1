/*
 * Keeps the player's settings in the preferences and passes them on to audio, screen, camera and
 * keyboard. Setters store first and then apply; getters read the preferences afresh and replace
 * unusable values, so there is no cached copy to go stale. Keys differ: KeyBindings holds the live
 * layout and the preferences a copy of it. Register adds the probes and then puts all stored
 * settings into effect.
 */
#include "game/menu/Options.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/automation/Probes.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Screen.h"
#include "engine/vehicle/FollowCamera.h"

using engine::KeyBindings;

namespace {
engine::Preferences& Prefs() { return engine::Preferences::Instance(); }
}  // namespace

float Options::Volume(const std::string& key) {
  float v = Prefs().GetFloat(key, 1.0f);
  // A stored 1.7 reads as 1 and -0.2 as 0. The finite test comes first because clamp would let NaN
  // through.
  return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}

void Options::SetVolume(const std::string& key, float v) {
  Prefs().SetFloat(key, std::clamp(v, 0.0f, 1.0f));
  // The engine takes the three volumes in one call, so changing one sends them all.
  ApplyVolumes();
}

float Options::masterVolume() { return Volume(kMasterVolume); }
float Options::musicVolume() { return Volume(kMusicVolume); }
float Options::effectsVolume() { return Volume(kEffectsVolume); }
void Options::SetMasterVolume(float v) { SetVolume(kMasterVolume, v); }
void Options::SetMusicVolume(float v) { SetVolume(kMusicVolume, v); }
void Options::SetEffectsVolume(float v) { SetVolume(kEffectsVolume, v); }

void Options::ApplyVolumes() { engine::AudioSystem::SetPlayerVolumes(masterVolume(), musicVolume(), effectsVolume()); }

bool Options::fullScreen() { return Prefs().GetInt(kFullScreen, 0) == 1; }

void Options::SetFullScreen(bool on) {
  Prefs().SetInt(kFullScreen, on ? 1 : 0);
  engine::Screen::RequestFullScreen(on);
}

// Only "top" selects the top view; a missing or unknown value reads as "behind".
std::string Options::cameraView() { return Prefs().GetString(kCameraView, "behind") == "top" ? "top" : "behind"; }

void Options::SetCameraView(const std::string& view) {
  Prefs().SetString(kCameraView, view == "top" ? "top" : "behind");
  ApplyCameraView();
}

void Options::ApplyCameraView() {
  engine::FollowCamera::SetStartView(cameraView() == "top" ? engine::FollowCamera::View::Top : engine::FollowCamera::View::Behind);
}

bool Options::AssignKey(KeyBindings::Action action, int slot, const std::string& key) {
  // A refused key leaves the stored layout untouched.
  if (!KeyBindings::Assign(action, slot, key)) return false;
  StoreKeys();
  return true;
}

void Options::ResetKeys() {
  KeyBindings::ResetToDefaults();
  // Deletes the entries rather than storing the defaults, so ApplyKeys finds nothing stored and
  // stays with whatever the defaults are.
  for (int i = 0; i < KeyBindings::kActions; ++i)
    Prefs().DeleteKey(kKeysPrefix + KeyBindings::Name(static_cast<KeyBindings::Action>(i)));
}

void Options::StoreKeys() {
  for (int i = 0; i < KeyBindings::kActions; ++i) {
    auto a = static_cast<KeyBindings::Action>(i);
    Prefs().SetString(kKeysPrefix + KeyBindings::Name(a), KeyBindings::Text(a));
  }
}

void Options::Apply() {
  ApplyVolumes();
  engine::Screen::RequestFullScreen(fullScreen());
  ApplyCameraView();
  ApplyKeys();
}

// The layout is stored whole; one that does not fit (an unknown key, a key used twice) gives
// way to the defaults.
void Options::ApplyKeys() {
  // Comes before the reading loop, so an action with no stored entry gets its default text there.
  KeyBindings::ResetToDefaults();
  std::string stored[KeyBindings::kActions];
  bool any = false;
  for (int i = 0; i < KeyBindings::kActions; ++i) {
    auto a = static_cast<KeyBindings::Action>(i);
    std::string key = kKeysPrefix + KeyBindings::Name(a);
    any = any || Prefs().HasKey(key);
    stored[i] = Prefs().GetString(key, KeyBindings::Text(a));
  }
  if (!any) return;
  // The defaults must go before parsing, or a layout that swaps two actions' keys would clash with
  // keys still held.
  KeyBindings::Clear();
  for (int i = 0; i < KeyBindings::kActions; ++i)
    if (!KeyBindings::Parse(static_cast<KeyBindings::Action>(i), stored[i])) {
      engine::Log::Warning("options: the stored keyboard layout is not usable; the default keys apply");
      // Drops the actions already parsed too, so a half-read layout is never left in force.
      KeyBindings::ResetToDefaults();
      return;
    }
}

void Options::Register() {
  engine::Probes::RegisterField("Options.masterVolume", [] { return engine::ProbeText(masterVolume()); });
  engine::Probes::RegisterField("Options.musicVolume", [] { return engine::ProbeText(musicVolume()); });
  engine::Probes::RegisterField("Options.effectsVolume", [] { return engine::ProbeText(effectsVolume()); });
  engine::Probes::RegisterField("Options.fullScreen", [] { return engine::ProbeText(fullScreen()); });
  engine::Probes::RegisterField("Options.cameraView", [] { return cameraView(); });
  for (int i = 0; i < KeyBindings::kActions; ++i) {
    auto a = static_cast<KeyBindings::Action>(i);
    engine::Probes::RegisterField(std::string("Options.keyFor.") + KeyBindings::Name(a), [a] { return KeyBindings::Text(a); });
  }
  Apply();
}
