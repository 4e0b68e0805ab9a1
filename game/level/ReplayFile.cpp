/*
 * Turns a ReplayFile into bytes and back, and stores those bytes on disk. Encode appends the
 * fields through Writer in a fixed order, and Decode must take them from Reader in that same
 * order, because the fields carry no tags. Writer copies values as they are, while the reading
 * side checks sizes, counts and float ranges and throws ReplayError at the first mismatch. Read
 * and Write add the file handling around Decode and Encode.
 */
#include "game/level/ReplayFile.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

constexpr char kMagic[8] = {'H', 'A', 'U', 'L', 'R', 'P', 'L', '1'};

class Writer {
 public:
  // Copies the value's bytes in the machine's own byte order, so T must be trivially copyable.
  template <class T>
  void Put(T v) {
    char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    out_.append(b, sizeof(T));
  }
  void Text(const std::string& s) {
    Put<std::uint16_t>(static_cast<std::uint16_t>(s.size()));
    out_ += s;
  }
  std::string& bytes() { return out_; }

 private:
  std::string out_;
};

class Reader {
 public:
  // Keeps only a reference, so the string must outlive the reader.
  explicit Reader(const std::string& in) : in_(in) {}
  template <class T>
  T Get() {
    Need(sizeof(T));
    T v;
    std::memcpy(&v, in_.data() + at_, sizeof(T));
    at_ += sizeof(T);
    return v;
  }
  std::string Text() {
    auto n = Get<std::uint16_t>();
    if (n > ReplayFile::kMaxText) Fail("a text of " + std::to_string(n) + " bytes");
    Need(n);
    std::string s = in_.substr(at_, n);
    at_ += n;
    return s;
  }
  // A count of items that each take at least `itemBytes`: it must fit in what is left.
  std::uint32_t Count(std::size_t max, std::size_t itemBytes) {
    auto n = Get<std::uint32_t>();
    // Checked before the caller loops on the count: with 20 bytes left and items of 8, a count of
    // 3 would need 24 and fails.
    if (n > max || std::size_t(n) * itemBytes > in_.size() - at_) Fail("a count of " + std::to_string(n));
    return n;
  }
  float Finite(float lo, float hi) {
    float v = Get<float>();
    // NaN compares false with both bounds, so isfinite has to catch it.
    if (!std::isfinite(v) || v < lo || v > hi) Fail("a value out of range");
    return v;
  }
  void Need(std::size_t n) {
    // at_ moves only after this check, so it never passes the size and the unsigned subtraction
    // cannot wrap.
    if (in_.size() - at_ < n) throw ReplayError("the replay is cut short at byte " + std::to_string(in_.size()));
  }
  bool done() const { return at_ == in_.size(); }
  [[noreturn]] void Fail(const std::string& what) {
    throw ReplayError("the replay is damaged: " + what + " at byte " + std::to_string(at_));
  }

 private:
  const std::string& in_;
  std::size_t at_ = 0;
};

bool Same(const engine::DriverInput& a, const engine::DriverInput& b) {
  return a.throttle == b.throttle && a.brake == b.brake && a.steer == b.steer && a.handbrake == b.handbrake;
}

// Runs of equal values: (count, value) pairs.
template <class T, class Eq, class PutFn>
void PutRuns(Writer& w, const std::vector<T>& values, Eq eq, PutFn put) {
  // Steps 0.02, 0.02, 0.03 become (2, 0.02) and (1, 0.03). A recording of 600 equal steps takes 12
  // bytes: the number of runs, one length and one value.
  std::vector<std::pair<std::uint32_t, T>> runs;
  for (const T& v : values) {
    if (!runs.empty() && eq(runs.back().second, v)) ++runs.back().first;
    else runs.push_back({1u, v});
  }
  w.Put<std::uint32_t>(static_cast<std::uint32_t>(runs.size()));
  for (const auto& [n, v] : runs) {
    w.Put<std::uint32_t>(n);
    put(v);
  }
}

template <class T, class GetFn>
std::vector<T> GetRuns(Reader& r, std::size_t valueBytes, GetFn get) {
  std::vector<T> out;
  std::uint32_t runs = r.Count(ReplayFile::kMaxFrames, 4 + valueBytes);
  for (std::uint32_t i = 0; i < runs; ++i) {
    auto n = r.Get<std::uint32_t>();
    // PutRuns never writes an empty run. As out never grows past kMaxFrames the subtraction cannot
    // wrap: with 3,999,990 values held, a run of 11 fails.
    if (n == 0 || n > ReplayFile::kMaxFrames - out.size()) r.Fail("a run of " + std::to_string(n));
    // get() reads one value per run, which is then repeated n times.
    out.insert(out.end(), n, get());
  }
  return out;
}

}  // namespace

std::string ReplayFile::Encode() const {
  Writer w;
  w.bytes().append(kMagic, sizeof kMagic);
  w.Text(version);
  w.Put<std::uint64_t>(seed);
  w.Put<std::int32_t>(level);
  w.Put<std::int32_t>(truck);
  w.Text(result);
  w.Put<float>(time);
  w.Put<std::int32_t>(coins);
  for (int i = 0; i < 3; ++i) w.Put<float>(position[i]);
  PutRuns(w, frameSteps, [](float a, float b) { return a == b; }, [&w](float v) { w.Put<float>(v); });
  PutRuns(w, inputs, Same, [&w](const engine::DriverInput& in) {
    w.Put<float>(in.throttle);
    w.Put<float>(in.brake);
    w.Put<float>(in.steer);
    w.Put<std::uint8_t>(in.handbrake ? 1 : 0);
  });
  w.Put<std::uint32_t>(static_cast<std::uint32_t>(events.size()));
  for (const Event& e : events) {
    w.Put<std::uint32_t>(e.frame);
    w.Text(e.what);
  }
  return std::move(w.bytes());
}

ReplayFile ReplayFile::Decode(const std::string& bytes) {
  if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    throw ReplayError("not a replay file");
  Reader r(bytes);
  for (std::size_t i = 0; i < sizeof kMagic; ++i) r.Get<char>();
  ReplayFile f;
  f.version = r.Text();
  f.seed = r.Get<std::uint64_t>();
  f.level = r.Get<std::int32_t>();
  f.truck = r.Get<std::int32_t>();
  if (f.level < 1 || f.level > 99 || f.truck < 1 || f.truck > 99) r.Fail("level or truck out of range");
  f.result = r.Text();
  if (f.result != "complete" && f.result != "failed") r.Fail("an unknown result");
  f.time = r.Finite(0.0f, 1e6f);
  f.coins = r.Get<std::int32_t>();
  for (int i = 0; i < 3; ++i) f.position[i] = r.Finite(-1e6f, 1e6f);
  f.frameSteps = GetRuns<float>(r, 4, [&r] { return r.Finite(1e-6f, 1.0f); });
  // Three floats and one byte make the 13 bytes of an input; its run length brings each run to 17.
  f.inputs = GetRuns<engine::DriverInput>(r, 13, [&r] {
    engine::DriverInput in;
    in.throttle = r.Finite(0.0f, 1.0f);
    in.brake = r.Finite(0.0f, 1.0f);
    in.steer = r.Finite(-1.0f, 1.0f);
    auto hb = r.Get<std::uint8_t>();
    if (hb > 1) r.Fail("a handbrake value");
    in.handbrake = hb == 1;
    return in;
  });
  // A frame number and a text length take 6 bytes, the least an event can need.
  std::uint32_t events = r.Count(kMaxEvents, 6);
  for (std::uint32_t i = 0; i < events; ++i) {
    Event e;
    e.frame = r.Get<std::uint32_t>();
    e.what = r.Text();
    // Relies on frameSteps being decoded already. Events may share a frame, but the frame numbers
    // must not go down.
    if (e.frame >= f.frameSteps.size() || (!f.events.empty() && e.frame < f.events.back().frame))
      r.Fail("an event out of order");
    f.events.push_back(std::move(e));
  }
  if (!r.done()) r.Fail("bytes after the end");
  return f;
}

ReplayFile ReplayFile::Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ReplayError("cannot read " + path.string());
  std::stringstream ss;
  ss << in.rdbuf();
  try {
    // Decode does not know the path, so its message gets it here.
    return Decode(ss.str());
  } catch (const ReplayError& e) {
    throw ReplayError(path.string() + ": " + e.what());
  }
}

void ReplayFile::Write(const std::filesystem::path& path) const {
  std::filesystem::path part = path;
  part += ".part";
  {
    // The enclosing block closes the stream before the rename below.
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    std::string bytes = Encode();
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw ReplayError("cannot write " + part.string());
  }
  std::error_code ec;
  std::filesystem::rename(part, path, ec);
  if (ec) throw ReplayError("cannot write " + path.string() + ": " + ec.message());
}
