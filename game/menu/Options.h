#pragma once
#include <string>

#include "engine/input/KeyBindings.h"

// The player's options, kept in the preferences and applied where they act: the mixer's three
// volumes, full screen or a window, the follow camera's first view and the keyboard layout.
// Nothing stored means today's behaviour: full volumes, a window, the view from behind, the
// vehicle package's keys.
class Options {
 public:
  Options() = delete;

  static float masterVolume();
  static float musicVolume();
  static float effectsVolume();
  static void SetMasterVolume(float v);
  static void SetMusicVolume(float v);
  static void SetEffectsVolume(float v);
  static bool fullScreen();
  static void SetFullScreen(bool on);
  // "behind" or "top".
  static std::string cameraView();
  static void SetCameraView(const std::string& view);

  // Gives a key to an action's slot (a key taken elsewhere is swapped) and stores the layout.
  static bool AssignKey(engine::KeyBindings::Action action, int slot, const std::string& key);
  static void ResetKeys();

  // Applies every stored option (at start-up).
  static void Apply();
  // The Options probes; then Apply().
  static void Register();

  static inline const std::string kMasterVolume = "Options.masterVolume";
  static inline const std::string kMusicVolume = "Options.musicVolume";
  static inline const std::string kEffectsVolume = "Options.effectsVolume";
  static inline const std::string kFullScreen = "Options.fullScreen";
  static inline const std::string kCameraView = "Options.cameraView";
  // Followed by the action's name: "Options.keys.accelerate" = "Up,W".
  static inline const std::string kKeysPrefix = "Options.keys.";

 private:
  static float Volume(const std::string& key);
  static void SetVolume(const std::string& key, float v);
  static void StoreKeys();
  static void ApplyCameraView();
  static void ApplyVolumes();
  static void ApplyKeys();
};
