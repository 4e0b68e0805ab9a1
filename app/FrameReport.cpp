/*
 * Collects frame times and works out their figures on demand. Add only appends; Summary and Json
 * recompute from the stored frames, so both also work with no frames at all. App::StartFrameReport
 * relies on that when it writes an empty report to test the path, which the final Write then
 * replaces.
 */
#include "app/FrameReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

FrameReport::Figures FrameReport::FiguresOf(const std::vector<double>& ms) {
  Figures f;
  f.frames = ms.size();
  f.p50 = Quantile(ms, 0.50);
  f.p99 = Quantile(ms, 0.99);
  f.longest = ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end());
  f.stalls = std::count_if(ms.begin(), ms.end(), [](double m) { return m > kStallMs; });
  return f;
}

void FrameReport::Add(double seconds, const std::string& scene) { frames_.push_back({seconds * 1000.0, scene}); }

// Takes a copy because it sorts, and callers keep their frame order. The rank counts from 1: with
// 150 frames, q 0.99 gives ceil(148.5) = 149, which is ms[148]. The lower clamp keeps q 0 from
// indexing before the first element.
double FrameReport::Quantile(std::vector<double> ms, double q) {
  if (ms.empty()) return 0.0;
  std::sort(ms.begin(), ms.end());
  auto rank = static_cast<size_t>(std::ceil(std::clamp(q, 0.0, 1.0) * double(ms.size())));
  return ms[std::clamp<size_t>(rank, 1, ms.size()) - 1];
}

std::vector<double> FrameReport::Times() const {
  std::vector<double> ms;
  for (const Frame& f : frames_) ms.push_back(f.ms);
  return ms;
}

// Null when there are no frames; on a tie the earliest frame wins. The pointer goes into frames_,
// so an Add may invalidate it.
const FrameReport::Frame* FrameReport::Longest() const {
  auto it = std::max_element(frames_.begin(), frames_.end(), [](const Frame& a, const Frame& b) { return a.ms < b.ms; });
  return it == frames_.end() ? nullptr : &*it;
}

std::string FrameReport::Summary() const {
  Figures all = FiguresOf(Times());
  const Frame* worst = Longest();
  char line[320];
  std::snprintf(line, sizeof line, "%zu frames, p50 %.1f ms, p99 %.1f ms, longest %.1f ms%s%s, %ld over %.0f ms", all.frames,
                all.p50, all.p99, all.longest, worst ? " in " : "", worst ? worst->scene.c_str() : "", all.stalls, kStallMs);
  return line;
}

namespace {

nlohmann::json ToJson(const FrameReport::Figures& f) {
  return {{"frames", f.frames}, {"p50_ms", f.p50}, {"p99_ms", f.p99}, {"max_ms", f.longest}, {"over_700_ms", f.stalls}};
}

}  // namespace

std::string FrameReport::Json() const {
  nlohmann::json report = ToJson(FiguresOf(Times()));
  const Frame* worst = Longest();
  // The pointer difference is the frame's zero-based position in the run.
  report["longest"] = worst ? nlohmann::json{{"frame", worst - frames_.data()}, {"scene", worst->scene}, {"ms", worst->ms}}
                            : nlohmann::json(nullptr);
  std::vector<std::string> order;  // scenes in the order they were first shown
  std::map<std::string, std::vector<double>> byScene;
  for (const Frame& f : frames_) {
    // Must precede the byScene[] access, which creates the entry. The map sorts by name, so order
    // alone keeps the sequence of first appearance.
    if (!byScene.count(f.scene)) order.push_back(f.scene);
    byScene[f.scene].push_back(f.ms);
  }
  nlohmann::json scenes = nlohmann::json::array();
  for (const std::string& name : order) {
    nlohmann::json s = ToJson(FiguresOf(byScene[name]));
    s["scene"] = name;
    scenes.push_back(s);
  }
  report["scenes"] = scenes;
  return report.dump(2) + "\n";
}

bool FrameReport::Write(const std::filesystem::path& file, std::string& error) const {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) out << Json();
  if (!out) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}
