#pragma once
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "sdk/ads/AdCreative.h"
#include "sdk/ads/AdKind.h"

namespace sdk {

// The pictures and video clips ads are drawn with. The packaged set (content/ads/index.json) is
// read at start; the kit server's set (its index at the setting "AdNetwork.creativesURL", files
// beside it) replaces it once every listed file has been tried. Rewarded ads play the set's
// clips when it lists any, every other ad shows its pictures. A listed file that fails to
// download or decode, or is larger than the caps (a clip: "Downloads.maxVideoBytes" and the
// video player's frame size and length), makes the ads that would use it no-fills. Without video
// support on the machine (no FFmpeg) clips are left out of the set, so rewarded ads show pictures.
// Main thread only; the packaged clips are checked on a worker of their own, started after the
// frame that loaded the set (or by the first rewarded decision, which waits for it; the other
// kinds show pictures and do not wait).
class AdCreatives {
 public:
  // An index file: {"creatives":[{"name","title","picture" or "clip","target"}...]}, with the
  // listed file of each creative in *files; false when unusable.
  bool ReadIndex(const std::string& text, const std::string& source, std::vector<AdCreative>* out,
                 std::vector<std::string>* files, std::string* error) const;
  // Reads the packaged set from a folder holding index.json.
  void LoadPackaged(const std::filesystem::path& dir);
  // Downloads the served set; a step sequence of the component that keeps the set's owner.
  engine::Co Fetch(std::string indexUrl);
  // Starts the packaged clips' checks once the current frame is over; a step sequence like Fetch.
  engine::Co CheckClipsAfterThisFrame();
  // The creative for the n-th load of an ad of `kind`; nullopt when that creative is unusable.
  std::optional<AdCreative> Pick(AdKind kind, int n);
  // Decodes a picture file into a dynamic texture; false when unreadable or over the pixel cap.
  static bool DecodeInto(const std::filesystem::path& file, const std::string& textureName, std::string* error);
  // Whether a clip file is within the byte cap and its first frame decodes within the limits.
  static bool CheckClip(const std::filesystem::path& file, std::string* error);
  // The same against a byte cap read beforehand (it runs on a worker, away from the settings):
  // empty when usable, else the reason.
  static std::string CheckClip(const std::filesystem::path& file, std::int64_t maxBytes);

  static constexpr long long kMaxBytes = 2 * 1024 * 1024;
  static constexpr long long kMaxPixels = 1920LL * 1080LL;

  // Where the creatives in use came from: "none", "packaged" or "server".
  const std::string& source() const { return source_; }

 private:
  // Checks the listed file of creative c (stored at `file`); false makes it a no-fill.
  static bool Prepare(AdCreative& c, const std::filesystem::path& file, std::string* error);
  // Hands the packaged clips not yet checked to a worker.
  void StartClipChecks();
  // Takes the packaged clips' checks once they are done (starting them and waiting if need be).
  void SettleClips();
  // Drops the clips from a set when this machine cannot play videos.
  static void LeaveOutClipsWithoutVideo(std::vector<AdCreative>& set, std::vector<bool>& usable);

  // The reason each packaged clip was refused (empty when usable), by its index in the set.
  using ClipChecks = std::vector<std::pair<size_t, std::string>>;
  std::vector<std::pair<size_t, std::filesystem::path>> uncheckedClips_;
  std::future<ClipChecks> clipChecks_;
  std::vector<AdCreative> creatives_;
  std::vector<bool> usable_;
  std::string source_ = "none";
};

}  // namespace sdk
