#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "kit/social/GameData.h"

// Owns the kit's live data record and keeps it in the local file
// (GameConstants_Vantrel::LocalGameDataPath) in the .NET binary serialisation layout. A file
// that cannot be read or decoded, or that is not a well-formed record, counts as missing; it is
// moved aside (engine::MoveAside) before the new record is saved in its place. Saves
// replace the file atomically (temporary file, flushed, renamed over it), so a crash leaves the
// old record or the new one, never half of one. Saved on pause, after each load, on creation,
// on quit, and within a quarter second of any change made to the live record in memory.
class GameDataHandler : public engine::Component {
 public:
  static inline engine::Ref<GameDataHandler> Instance;

  // The live record; none until loaded.
  std::optional<::GameData> GameData;

  // Loads the live record from the local file, creating and saving a new one when there is none.
  void NoInternetLoadGameData();
  // The JSON text of the record in the file, or "" when it is missing or refused.
  static std::string getLocalGameData(const std::string& filepath);
  // Writes gameData to filePath; does nothing while the live record is none. False on failure.
  bool SetLocalData(const std::string& filePath, const ::GameData& gameData);
  void InitGameData();
  // Saves the live record to the local file.
  void CheckInItSave();

  // The bytes of a record in its stored form, and the reverse (JSON text, "" when refused).
  static std::vector<uint8_t> Encode(const ::GameData& gameData);
  static std::string Decode(const std::vector<uint8_t>& bytes, std::string* error);
  // Largest local file read, bytes.
  static constexpr size_t kMaxFileBytes = 4u << 20;

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;
  void Update() override;

 private:
  std::string savedText_;  // the live record's JSON as last saved
  float changeCheck_ = 0.0f;
};
