#pragma once
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/media/VideoClip.h"

namespace engine {

// Plays a video file into a dynamic texture ("dyn:" + targetTexture, shown by a RawImage).
// Opening and decoding run on a worker thread that keeps a few frames ahead; the main thread
// shows each frame when the player's clock (unscaled engine time while playing) reaches it, so
// a slow decoder drops frames instead of stalling the frame. A file that cannot be opened, or is
// over the clip limits, never becomes prepared (state Error); a stream that breaks mid-way ends
// playback there. A clip's audio track is decoded with it and played through the mixer in step
// with the pictures: from the playback position when playing starts or resumes, again from the
// start with each loop, and silenced while paused, stopped or disabled.
class VideoPlayer : public Component {
 public:
  // Where the player is, as the probe names it.
  enum class State { Idle, Preparing, Prepared, Playing, Paused, Ended, Error };

  // The file to play.
  std::string url;
  // Dynamic texture name the frames go to.
  std::string targetTexture = "video";
  bool isLooping = true;
  // Volume of the clip's sound (0..1), under the listener's and the player's volumes.
  float volume = 1.0f;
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
  // Length in seconds of the clip's decoded sound; 0 when it has none.
  double audioSeconds() const;
  // Whether the clip's sound is playing now.
  bool audioPlaying() const;
  // Why the player went to Error.
  std::string lastError() const;
  // "Idle", "Preparing", ... for probes and logs.
  static const char* ToString(State state);

  // Scene-file fields: "url", "targetTexture", "isLooping", "volume".
  void Load(FieldReader& r) override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // What the worker and the main thread share.
  struct Shared {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<VideoClip::Frame> frames;
    // The clip's sound (interleaved AudioTrack samples), in place before the first frame.
    std::vector<std::int16_t> audio;
    // Clip times at which a new loop starts.
    std::deque<double> loops;
    bool opened = false;
    bool failed = false;
    bool ended = false;
    bool stop = false;
    std::string error;
  };
  static void Decode(std::shared_ptr<Shared> shared, std::string file, VideoClip::Limits limits, bool loop);
  void Show(VideoClip::Frame& frame);
  // Starts the sound `at` seconds into the current loop (nothing past its end).
  void StartAudio(double at);
  void StopAudio();

  std::shared_ptr<Shared> shared_;
  std::thread worker_;
  State state_ = State::Idle;
  double clock_ = 0.0;
  int framesShown_ = 0;
  std::vector<std::int16_t> audio_;
  std::unique_ptr<AudioClip> audioClip_;
  unsigned voice_ = 0;
  // Clock time at which the loop on show started.
  double loopStart_ = 0.0;
};

}  // namespace engine
