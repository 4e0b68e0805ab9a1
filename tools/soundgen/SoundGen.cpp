// Writes the game's sounds and music as WAV files into a folder, from code alone: a few sine,
// saw and noise voices with envelopes. Run by the build; nothing is fetched.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/WavFile.h"

namespace {

constexpr int kRate = 44100;
constexpr float kTau = 6.2831853f;

using Buffer = std::vector<float>;

// Equal temperament around A at 440 Hz: note 69 gives 440, and 81, twelve semitones higher, gives
// 880.
float Note(int midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }

// The fixed seed makes each run produce the same samples. Fifteen bits of the state, 0 to 32767,
// are scaled to the range -1 to 1.
struct Noise {
  unsigned state = 12345u;
  float operator()() {
    state = state * 1664525u + 1013904223u;
    return float((state >> 9) & 0x7fff) / 16383.5f - 1.0f;
  }
};

// Adds a voice from `start` seconds for `length` seconds; `wave` maps phase (cycles) to a sample,
// `env` maps time since start to a gain.
void Add(Buffer& b, float start, float length, float freq, float gain, const std::function<float(float)>& wave,
         const std::function<float(float)>& env) {
  // Samples are added to what the buffer holds, so voices mix. The buffer must not be empty,
  // because its size is the divisor of the wrap below.
  int first = int(start * kRate), count = int(length * kRate);
  for (int i = 0; i < count; ++i) {
    size_t at = size_t(first + i) % b.size();  // wraps, so loops join seamlessly
    float t = float(i) / kRate;
    b[at] += gain * env(t) * wave(freq * t);
  }
}

float Sine(float p) { return std::sin(kTau * p); }
// The three weights add up to 1, so the result stays within -1 to 1.
float Soft(float p) { return 0.7f * std::sin(kTau * p) + 0.2f * std::sin(2 * kTau * p) + 0.1f * std::sin(3 * kTau * p); }
float Saw(float p) { return 2.0f * (p - std::floor(p)) - 1.0f; }
float Square(float p) { return (p - std::floor(p)) < 0.5f ? 0.6f : -0.6f; }

// The gain climbs over the first 1/400 s, which avoids a click at the start, while the exponential
// pulls it down. A larger decay gives a shorter note.
std::function<float(float)> Pluck(float decay) {
  return [decay](float t) { return std::min(1.0f, t * 400.0f) * std::exp(-t * decay); };
}

// Fades in over 0.3 s and out over the last 0.4 s. With length 5, the gain at 4.8 s is 0.2 / 0.4 =
// 0.5.
std::function<float(float)> Pad(float length) {
  return [length](float t) {
    float a = std::min(1.0f, t / 0.3f), r = std::min(1.0f, std::max(0.0f, (length - t) / 0.4f));
    return a * r;
  };
}

// The small starting value keeps a silent buffer from dividing by zero. Since the loudest sample
// ends at peak, the gains of the voices matter only relative to each other.
void Normalise(Buffer& b, float peak) {
  float m = 1e-6f;
  for (float s : b) m = std::max(m, std::fabs(s));
  for (float& s : b) s *= peak / m;
}

Buffer Click() {
  Buffer b(size_t(0.06f * kRate), 0.0f);
  Add(b, 0, 0.06f, 1500, 1.0f, Sine, [](float t) { return std::exp(-t * 90.0f); });
  Add(b, 0, 0.06f, 2400, 0.4f, Sine, [](float t) { return std::exp(-t * 140.0f); });
  Normalise(b, 0.7f);
  return b;
}

Buffer Coin() {
  Buffer b(size_t(0.45f * kRate), 0.0f);
  Add(b, 0.0f, 0.1f, Note(83), 0.6f, Sine, Pluck(30));
  // Starts before the first note has ended and stops at 0.45 s, exactly the buffer's length, so no
  // tail wraps round to the beginning.
  Add(b, 0.08f, 0.37f, Note(88), 0.8f, Sine, Pluck(9));
  Normalise(b, 0.7f);
  return b;
}

Buffer LevelComplete() {
  Buffer b(size_t(1.8f * kRate), 0.0f);
  int notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    // The last note starts at 0.42 s and rings for 1.3 s, ending at 1.72 s, inside the 1.8 s
    // buffer. The two lower notes added after the loop share that start.
    float at = i * 0.14f, len = i == 3 ? 1.3f : 0.5f;
    Add(b, at, len, Note(notes[i]), 0.6f, Soft, Pluck(i == 3 ? 3.0f : 7.0f));
    Add(b, at, len, Note(notes[i]) * 2.0f, 0.15f, Sine, Pluck(9.0f));
  }
  Add(b, 0.42f, 1.3f, Note(60), 0.35f, Soft, Pluck(2.5f));
  Add(b, 0.42f, 1.3f, Note(64), 0.25f, Soft, Pluck(2.5f));
  Normalise(b, 0.8f);
  return b;
}

Buffer LevelFail() {
  Buffer b(size_t(1.6f * kRate), 0.0f);
  int notes[] = {67, 66, 65};
  for (int i = 0; i < 3; ++i) Add(b, i * 0.3f, 0.35f, Note(notes[i]), 0.5f, Saw, Pluck(5.0f));
  // The last note sags in pitch.
  int first = int(0.9f * kRate), count = int(0.7f * kRate);
  float phase = 0.0f;
  for (int i = 0; i < count; ++i) {
    float t = float(i) / kRate;
    // Phase is summed step by step because the frequency changes. Multiplying the current
    // frequency by t would make the pitch fall twice as fast.
    phase += Note(64) * (1.0f - 0.06f * t) / kRate;
    // Written without the wrap that Add has, so first + count must stay within the buffer: 0.9 s +
    // 0.7 s is just its 1.6 s.
    b[size_t(first + i)] += 0.5f * Saw(phase) * std::exp(-t * 2.5f);
  }
  // A little low-pass keeps the saw from buzzing.
  float y = 0.0f;
  for (float& s : b) s = y += 0.25f * (s - y);
  Normalise(b, 0.75f);
  return b;
}

Buffer EngineLoop() {
  // One second of a low diesel rumble; whole cycles only, so it loops without a seam.
  Buffer b(size_t(kRate), 0.0f);
  Noise n;
  for (size_t i = 0; i < b.size(); ++i) {
    float t = float(i) / kRate;
    // The voices run 36, 18 and 72 cycles in the second. Keep this number even, or the square at
    // half speed ends mid-cycle and the loop gets a seam.
    float p = 36.0f * t;
    b[i] = 0.5f * Saw(p) + 0.3f * Square(p * 0.5f) + 0.15f * Sine(p * 2.0f) + 0.08f * n();
  }
  float y = 0.0f;
  // Two passes cut the high frequencies more steeply than one. y is kept between them, so the
  // second starts from the first's final value instead of zero.
  for (int pass = 0; pass < 2; ++pass)
    for (float& s : b) s = y += 0.12f * (s - y);
  Normalise(b, 0.6f);
  return b;
}

// Four bars per chord, a loop of 4 chords at `bpm`.
Buffer Music(float bpm, bool drive) {
  const float beat = 60.0f / bpm, bar = 4 * beat;
  const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  const int bass[4] = {36, 33, 29, 31};
  // At 120 bpm a bar is 2 s and the loop 16 s; at 96 bpm they are 2.5 s and 20 s.
  const float length = 4 * 2 * bar;  // two bars per chord
  Buffer b(size_t(length * kRate), 0.0f);
  Noise noise;
  for (int c = 0; c < 4; ++c) {
    float at = c * 2 * bar;
    for (int k = 0; k < 3; ++k) Add(b, at, 2 * bar, Note(chords[c][k]), drive ? 0.10f : 0.16f, Soft, Pad(2 * bar));
    for (int q = 0; q < 8; ++q) {
      float t = at + q * beat;
      // With drive, odd beats jump up an octave.
      Add(b, t, beat * 0.9f, Note(bass[c] + (drive && q % 2 ? 12 : 0)), 0.35f, drive ? Square : Soft, Pluck(drive ? 6.0f : 3.0f));
    }
    for (int e = 0; e < 16; ++e) {
      // Cycles through the chord's three notes an octave up, with each fourth step another octave
      // higher. The first chord begins 72, 76, 79, 84, 76.
      int n = chords[c][e % 3] + 12 + (e % 4 == 3 ? 12 : 0);
      Add(b, at + e * beat * 0.5f, beat * 0.5f, Note(n), drive ? 0.10f : 0.12f, Sine, Pluck(drive ? 12.0f : 6.0f));
    }
    if (!drive) continue;
    for (int q = 0; q < 8; ++q) {
      float t = at + q * beat;
      // The drum's whole sound sits in the envelope, with the wave held at 1, because its pitch
      // slides: the phase is the integral of a frequency falling from 115 Hz towards 55 Hz.
      Add(b, t, 0.25f, 1.0f, 0.9f, [](float) { return 1.0f; }, [](float s) {
        return std::sin(kTau * (55.0f * s + 60.0f * (1.0f - std::exp(-s * 30.0f)) / 30.0f)) * std::exp(-s * 14.0f);
      });
      // The noise is captured by reference so its state moves on from hit to hit; a copy would
      // repeat the same burst.
      Add(b, t + beat * 0.5f, 0.05f, 1.0f, 0.12f, [&noise](float) { return noise(); }, [](float s) { return std::exp(-s * 80.0f); });
    }
  }
  Normalise(b, 0.7f);
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: hauler-soundgen OUTPUT_DIR\n");
    return 2;
  }
  std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  struct Item {
    const char* name;
    // A plain function pointer, so the music lambdas can be stored here only as long as they
    // capture nothing.
    Buffer (*make)();
  };
  const Item items[] = {
      {"click", Click},
      {"coin", Coin},
      {"level_complete", LevelComplete},
      {"level_fail", LevelFail},
      {"engine_loop", EngineLoop},
      {"music_menu", [] { return Music(96.0f, false); }},
      {"music_gameplay", [] { return Music(120.0f, true); }},
  };
  // Stops at the first failed write; files written before it stay in the folder.
  for (const Item& i : items) {
    std::string error;
    if (!engine::WavFile::Write(out / (std::string(i.name) + ".wav"), i.make(), kRate, 1, &error)) {
      std::fprintf(stderr, "hauler-soundgen: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
