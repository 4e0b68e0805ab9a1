/*
 * Splits playback between a worker, which runs Decode, and the component's own calls, which
 * advance the clock and show frames. The two meet only in Shared, under its mutex: the worker
 * queues frames, loop marks and its final status, and Update takes them out. Each side notifies
 * `wake` when it changes something the other may wait for. Prepare starts the worker, Update moves
 * Preparing on to Prepared or Error, and Play works only from Prepared or Paused. Stop ends the
 * worker and joins it.
 */
#include "engine/media/VideoPlayer.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/media/AudioTrack.h"
#include "engine/platform/Application.h"
#include "engine/render/DynamicTextures.h"

namespace engine {

namespace {
// Frames the worker decodes ahead of the clock.
constexpr size_t kAhead = 4;
}  // namespace

const char* VideoPlayer::ToString(State state) {
  switch (state) {
    case State::Idle: return "Idle";
    case State::Preparing: return "Preparing";
    case State::Prepared: return "Prepared";
    case State::Playing: return "Playing";
    case State::Paused: return "Paused";
    case State::Ended: return "Ended";
    case State::Error: return "Error";
  }
  return "?";
}

// Static and given copies of its settings, so the worker does not touch the component's fields
// while they may change.
void VideoPlayer::Decode(std::shared_ptr<Shared> shared, std::string file, VideoClip::Limits limits, bool loop) {
  VideoClip clip;
  std::string error;
  const bool opened = clip.Open(file, limits, &error);
  if (opened) {
    // A clip without sound (or with a track that does not decode) plays silently.
    std::vector<std::int16_t> audio;
    AudioTrack::Decode(file, limits.maxSeconds, audio);
    std::lock_guard lock(shared->mutex);
    shared->audio = std::move(audio);
  }
  double offset = 0.0, last = 0.0;
  bool any = false;
  while (opened) {
    VideoClip::Frame frame;
    bool got = clip.Next(frame);
    bool looped = false;
    // Only a clean end loops, and only after at least one frame was decoded. `last` already
    // includes earlier offsets: at 25 frames a second a last frame at 9.96 starts the next loop at
    // 10.0, and the one after that at 20.0.
    if (!got && clip.error().empty() && loop && any && clip.Rewind()) {
      // The next loop's frames follow the last one by one frame's time.
      offset = last + 1.0 / clip.frameRate();
      got = clip.Next(frame);
      looped = got;
    }
    std::unique_lock lock(shared->mutex);
    // Pushed under the same lock as the loop's first frame, so Update cannot see that frame
    // without its mark.
    if (looped) shared->loops.push_back(offset);
    if (!got) {
      // Failing before the first frame makes the clip unplayable; later on it merely ends, and the
      // queued frames are still shown.
      if (!any) {
        shared->failed = true;
        shared->error = clip.error().empty() ? "no frame in the video" : clip.error();
      }
      shared->ended = true;
      shared->wake.notify_all();
      break;
    }
    frame.time += offset;
    last = frame.time;
    any = true;
    shared->opened = true;
    shared->frames.push_back(std::move(frame));
    shared->wake.notify_all();
    // Sleeps while the queue is full, releasing the mutex meanwhile. Update wakes it after taking
    // frames, Stop after setting `stop`.
    shared->wake.wait(lock, [&] { return shared->stop || shared->frames.size() < kAhead; });
    if (shared->stop) return;
  }
  if (!opened) {
    std::lock_guard lock(shared->mutex);
    shared->failed = true;
    shared->error = error;
    shared->wake.notify_all();
  }
}

void VideoPlayer::Load(FieldReader& r) {
  url = r.String("url", url);
  targetTexture = r.String("targetTexture", targetTexture);
  isLooping = r.Bool("isLooping", isLooping);
  volume = r.Float("volume", volume);
}

void VideoPlayer::Prepare() {
  // Joins any earlier worker first, since assigning to a joinable std::thread terminates the
  // program.
  Stop();
  shared_ = std::make_shared<Shared>();
  state_ = State::Preparing;
  clock_ = 0.0;
  framesShown_ = 0;
  worker_ = std::thread(&VideoPlayer::Decode, shared_, url, limits, isLooping);
}

bool VideoPlayer::isPrepared() const {
  return state_ == State::Prepared || state_ == State::Playing || state_ == State::Paused || state_ == State::Ended;
}

void VideoPlayer::Play() {
  if (state_ != State::Prepared && state_ != State::Paused) return;
  state_ = State::Playing;
  // The clock runs on across loops, while the sound starts over with each one, hence the
  // subtraction.
  StartAudio(clock_ - loopStart_);
}

void VideoPlayer::Pause() {
  if (state_ != State::Playing) return;
  state_ = State::Paused;
  StopAudio();
}

void VideoPlayer::StartAudio(double at) {
  StopAudio();
  // Truncated to a whole sample frame before multiplying by the channels, so playback cannot start
  // on the wrong channel. For instance, 1.5 s at 48000 Hz in stereo would give index 144000.
  const size_t from = static_cast<size_t>(std::max(0.0, at) * AudioTrack::kRate) * AudioTrack::kChannels;
  if (from >= audio_.size() || !isActiveAndEnabled()) return;
  std::vector<std::int16_t> rest(audio_.begin() + static_cast<std::ptrdiff_t>(from), audio_.end());
  audioClip_ = AudioClip::FromSamples("video " + url, std::move(rest), AudioTrack::kRate, AudioTrack::kChannels);
  voice_ = AudioSystem::Play(*audioClip_, volume, false, false);
}

void VideoPlayer::StopAudio() {
  if (voice_) AudioSystem::Stop(voice_);
  voice_ = 0;
  audioClip_.reset();
}

double VideoPlayer::audioSeconds() const {
  return double(audio_.size()) / AudioTrack::kChannels / AudioTrack::kRate;
}

bool VideoPlayer::audioPlaying() const { return voice_ && AudioSystem::IsPlaying(voice_); }

void VideoPlayer::OnEnable() {
  if (state_ == State::Playing) StartAudio(clock_ - loopStart_);
}

void VideoPlayer::OnDisable() { StopAudio(); }

void VideoPlayer::Stop() {
  StopAudio();
  audio_.clear();
  loopStart_ = 0.0;
  if (shared_) {
    {
      // `stop` is set under the mutex so the worker cannot miss it between testing its condition
      // and falling asleep. The lock must be released before the join, because the worker needs it
      // to leave its wait.
      std::lock_guard lock(shared_->mutex);
      shared_->stop = true;
    }
    shared_->wake.notify_all();
  }
  if (worker_.joinable()) worker_.join();
  shared_.reset();
  // An Error state outlasts Stop; Prepare replaces it.
  if (state_ != State::Error) state_ = State::Idle;
}

std::string VideoPlayer::lastError() const {
  if (!shared_) return {};
  std::lock_guard lock(shared_->mutex);
  return shared_->error;
}

void VideoPlayer::Show(VideoClip::Frame& frame) {
  DynamicTextures::Set(targetTexture, std::move(frame.image));
  ++framesShown_;
}

void VideoPlayer::Update() {
  if (!shared_) return;
  std::unique_lock lock(shared_->mutex);
  if (state_ == State::Preparing) {
    // Headless runs take the worker's answer in the frame after Prepare(), whatever the machine's load.
    if (Application::headless()) shared_->wake.wait(lock, [&] { return shared_->failed || shared_->opened; });
    if (shared_->failed) {
      state_ = State::Error;
      Log::Warning("VideoPlayer: " + url + ": " + shared_->error);
      return;
    }
    // Decode sets `opened` and queues the first frame under one lock, so front() below has a frame
    // to return.
    if (!shared_->opened) return;
    state_ = State::Prepared;
    audio_ = std::move(shared_->audio);
    // The first frame is on the texture as soon as the clip is prepared.
    VideoClip::Frame first = std::move(shared_->frames.front());
    shared_->frames.pop_front();
    // Starting from the first frame's own time avoids a delay when a clip's timestamps do not
    // begin at 0.
    clock_ = first.time;
    Show(first);
    shared_->wake.notify_all();
    return;
  }
  if (state_ != State::Playing) return;
  clock_ += Time::unscaledDeltaTime();
  // Headless frames run faster than real time; waiting for the decoder there keeps every run
  // showing the same frames (it is a few milliseconds ahead of the clock at most).
  if (Application::headless()) {
    // A full queue must end the wait too: the worker is then asleep, and waiting for a later frame
    // would block both threads.
    shared_->wake.wait(lock, [&] {
      return shared_->ended || shared_->failed || (!shared_->frames.empty() && shared_->frames.back().time > clock_) ||
             shared_->frames.size() >= kAhead;
    });
  }
  // Of the frames that are due, only the latest is worth uploading.
  bool due = false;
  VideoClip::Frame latest;
  // With the clock at 0.10 and frames at 0.04, 0.08 and 0.12, the first two are taken, 0.08 is
  // shown and 0.12 stays queued.
  while (!shared_->frames.empty() && shared_->frames.front().time <= clock_) {
    latest = std::move(shared_->frames.front());
    shared_->frames.pop_front();
    due = true;
  }
  if (due) shared_->wake.notify_all();
  // The sound starts over with each loop of the pictures.
  bool looped = false;
  // One long step can cross several loop starts; the last one passed sets loopStart_.
  while (due && !shared_->loops.empty() && latest.time >= shared_->loops.front()) {
    loopStart_ = shared_->loops.front();
    shared_->loops.pop_front();
    looped = true;
  }
  // Waits for an update with nothing due, so the last frame is shown before the state changes.
  if (shared_->frames.empty() && shared_->ended && !due) state_ = State::Ended;
  // Released before the sound and the texture are handled, so the worker can decode meanwhile.
  lock.unlock();
  if (looped) StartAudio(clock_ - loopStart_);
  if (due) Show(latest);
}

void VideoPlayer::OnDestroy() { Stop(); }

}  // namespace engine
