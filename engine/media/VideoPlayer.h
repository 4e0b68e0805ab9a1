#pragma once
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Component.h"
#include "engine/media/VideoClip.h"

namespace engine {

// Plays a video file into a dynamic texture ("dyn:" + targetTexture, shown by a RawImage).
// Opening and decoding run on a worker thread that keeps a few frames ahead; the main thread
// shows each frame when the player's clock (unscaled engine time while playing) reaches it, so
// a slow decoder drops frames instead of stalling the frame. A file that cannot be opened, or is
// over the clip limits, never becomes prepared (state Error); a stream that breaks mid-way ends
// playback there. Audio tracks are not played.
class VideoPlayer : public Component {
 public:
  enum class State { Idle, Preparing, Prepared, Playing, Paused, Ended, Error };

  // The file to play.
  std::string url;
  // Dynamic texture name the frames go to.
  std::string targetTexture = "video";
  bool isLooping = true;
  VideoClip::Limits limits;

  // Opens url on the worker and decodes the first frame; isPrepared() once that succeeded.
  void Prepare();
  bool isPrepared() const;
  void Play();
  void Pause();
  // Ends playback and the worker; Prepare() starts over.
  void Stop();
  State state() const { return state_; }
  // Frames put on the texture since Prepare().
  int framesShown() const { return framesShown_; }
  // Playback position in seconds.
  double time() const { return clock_; }
  // Why the player went to Error.
  std::string lastError() const;
  // "Idle", "Preparing", ... for probes and logs.
  static const char* ToString(State state);

  // Scene-file fields: "url", "targetTexture", "isLooping".
  void Load(FieldReader& r) override;
  void Update() override;
  void OnDestroy() override;

 private:
  // What the worker and the main thread share.
  struct Shared {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<VideoClip::Frame> frames;
    bool opened = false;
    bool failed = false;
    bool ended = false;
    bool stop = false;
    std::string error;
  };
  static void Decode(std::shared_ptr<Shared> shared, std::string file, VideoClip::Limits limits, bool loop);
  void Show(VideoClip::Frame& frame);

  std::shared_ptr<Shared> shared_;
  std::thread worker_;
  State state_ = State::Idle;
  double clock_ = 0.0;
  int framesShown_ = 0;
};

}  // namespace engine
