#pragma once
#include <filesystem>
#include <string>
#include <vector>

// Wall time of every frame of a run, with the scene each frame ended in, written on exit as a
// small JSON report: frame count, median, 99th percentile and longest frame, the frames over the
// stall limit, and the same figures per scene. Scene loads are part of the frame that does them.
class FrameReport {
 public:
  // Frames longer than this count as stalls.
  static constexpr double kStallMs = 700.0;
  // The figures of a set of frames, in milliseconds.
  struct Figures {
    size_t frames = 0;
    double p50 = 0.0, p99 = 0.0, longest = 0.0;
    long stalls = 0;  // frames over kStallMs
  };

  // Adds one frame that took `seconds` and ended in `scene`.
  void Add(double seconds, const std::string& scene);
  // One line: frames, median, 99th percentile, the longest frame with its scene, the stalls.
  std::string Summary() const;
  // The report as JSON text.
  std::string Json() const;
  // Writes the report; false with a reason when the file cannot be written.
  bool Write(const std::filesystem::path& file, std::string& error) const;

  // The value at quantile q (0..1) of a set of frame times, by nearest rank.
  static double Quantile(std::vector<double> ms, double q);
  static Figures FiguresOf(const std::vector<double>& ms);

 private:
  struct Frame {
    double ms;
    std::string scene;
  };
  std::vector<double> Times() const;
  const Frame* Longest() const;
  std::vector<Frame> frames_;
};
