/*
 * Keeps the live data record and its local file in step. Loading turns the file's bytes into a
 * tree, then JSON text, then a record, and a failure at one of these steps ends in a fresh default
 * record. Saving encodes the record and swaps the new file in by rename. The JSON of the last
 * successful save is remembered, and Update() compares the live record with it to find changes,
 * while pause and quit save without comparing.
 */
#include "kit/social/GameDataHandler.h"

#include "engine/core/Time.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/AsideFile.h"
#include "engine/platform/CommitLog.h"
#include "engine/platform/NrbfReader.h"
#include "engine/platform/NrbfWriter.h"
#include "kit/core/GameConstants_Vantrel.h"

namespace {

bool ReadFile(const std::string& path, std::vector<uint8_t>& out, std::string& why) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    why = ec.message();
    return false;
  }
  // Checked before the buffer is sized, so an oversized file costs no memory. The limit is 4 *
  // 1048576 = 4194304 bytes, and a file of exactly that size is still read.
  if (size > GameDataHandler::kMaxFileBytes) {
    why = "file too large";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  out.resize(size);
  if (!in || !in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size))) {
    why = "cannot read";
    return false;
  }
  return true;
}

// A write may take only part of the data: if 600 of 1000 bytes go out, the next round starts at
// 600 and offers 400. An interrupted call is repeated, and a zero result counts as failure so the
// loop cannot spin.
bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Temporary file next to the target, flushed to disk, then renamed over it: readers see the old
// record or the new one, whole.
bool WriteAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string& why) {
  std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  // The flush has to come before the rename, or a crash could leave the final name on a file whose
  // contents never reached the disk.
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  // Taken before close(), which may overwrite errno.
  if (!ok) why = std::strerror(errno);
  ::close(fd);
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
    why = std::strerror(errno);
    ok = false;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  std::string dir = std::filesystem::path(path).parent_path().string();
  // Flushing the directory makes the rename itself durable. It is best effort, since the new file
  // is already in place by then.
  if (int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace

void GameDataHandler::Awake() {
  if (!Instance) Instance = this;
}

void GameDataHandler::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GameDataHandler::Start() { NoInternetLoadGameData(); }

void GameDataHandler::OnApplicationPause(bool paused) {
  if (paused) CheckInItSave();
}

void GameDataHandler::OnApplicationQuit() { CheckInItSave(); }

// The leading :: is needed because the member GameData hides the type of the same name inside this
// class.
std::vector<uint8_t> GameDataHandler::Encode(const ::GameData& gameData) {
  return engine::NrbfWriter::Write(gameData.ToNrbf(), ::GameData::kLibrary);
}

std::string GameDataHandler::Decode(const std::vector<uint8_t>& bytes, std::string* error) {
  auto root = engine::NrbfReader::Read(bytes, error);
  if (!root) return "";
  auto json = ::GameData::NrbfToJson(*root, error);
  if (!json) return "";
  try {
    return json->dump();
  } catch (const nlohmann::json::type_error&) {
    // The stored strings are UTF-8; a damaged byte makes a text that JSON cannot carry.
    if (error) *error = "a text member is not valid UTF-8";
    return "";
  }
}

std::string GameDataHandler::getLocalGameData(const std::string& filepath) {
  if (!std::filesystem::exists(filepath)) return "";
  std::vector<uint8_t> bytes;
  std::string why;
  if (!ReadFile(filepath, bytes, why)) {
    engine::Log::Error("GameData: " + filepath + ": " + why);
    return "";
  }
  std::string text = Decode(bytes, &why);
  if (text.empty()) engine::Log::Error("GameData: " + filepath + " refused: " + why);
  return text;
}

bool GameDataHandler::SetLocalData(const std::string& filePath, const ::GameData& gameData) {
  if (!GameData) return false;
  std::string why;
  const std::vector<uint8_t> bytes = Encode(gameData);
  const bool report = engine::CommitLog::enabled();
  const std::string fingerprint = report ? engine::CommitLog::Fingerprint(bytes) : std::string();
  // Begin is reported before the write and Commit only after it succeeded, so a failed save leaves
  // a Begin without its Commit.
  if (report) engine::CommitLog::Begin("GameData.dat", "save", filePath, fingerprint);
  if (!WriteAtomically(filePath, bytes, why)) {
    engine::Log::Error("GameData: cannot save " + filePath + ": " + why);
    return false;
  }
  if (report) engine::CommitLog::Commit("GameData.dat", "save", filePath, fingerprint);
  return true;
}

void GameDataHandler::InitGameData() { GameData = ::GameData(); }

void GameDataHandler::CheckInItSave() {
  // The text is refreshed only after a successful save, so after a failed one Update() still sees
  // a difference and tries again at its next check.
  if (GameData && SetLocalData(GameConstants_Vantrel::LocalGameDataPath(), *GameData)) savedText_ = engine::ToJson(*GameData).dump();
}

// Other parts change fields of the live record directly; a change is saved at once rather than
// at the next pause, so a crash does not lose it.
void GameDataHandler::Update() {
  // Unscaled time keeps the checks running when the game's clock is slowed or stopped.
  changeCheck_ += engine::Time::unscaledDeltaTime();
  if (changeCheck_ < 0.25f || !GameData) return;
  changeCheck_ = 0.0f;
  if (engine::ToJson(*GameData).dump() != savedText_) CheckInItSave();
}

void GameDataHandler::NoInternetLoadGameData() {
  const std::string path = GameConstants_Vantrel::LocalGameDataPath();
  std::string text = getLocalGameData(path);
  std::optional<::GameData> loaded = text.empty() ? std::nullopt : engine::ParseJson<::GameData>(text);
  if (!loaded) {
    // A record that exists but cannot be read is kept for inspection, never saved over.
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
      const auto aside = engine::MoveAside(path);
      if (!aside.empty()) engine::Log::Error("GameData: " + path + " moved aside to " + aside.string());
    }
    InitGameData();
    CheckInItSave();
    return;
  }
  GameData = std::move(loaded);
  // Saving straight after the load sets savedText_, which the next Update() compares against, and
  // writes the defaults of members the file lacked.
  CheckInItSave();
}
