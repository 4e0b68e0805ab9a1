#include "game/level/RoadMarkings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float kEdgeShare = 0.04f;  // edge line width as a share of the road width
constexpr float kDashShare = 0.036f;  // centre dash width
constexpr float kDashPeriodShare = 0.5f;  // one dash and one gap
constexpr float kDashLengthShare = 0.28f;
constexpr float kMinPiece = 0.5f;  // metres; shorter steps of a polyline are dropped
constexpr float kSeamOverlap = 0.05f;  // mitred pieces overlap this much so no seam shows
constexpr float kMinStretch = 0.2f;  // clipped leftovers shorter than this are not drawn

glm::vec2 LeftOf(glm::vec2 d) { return {-d.y, d.x}; }

struct Interval {
  float from, to;
};

// The part of t in [0, 1] where a + t * (b - a) has |coordinate along axis, measured from centre|
// below half; empty when from >= to.
Interval Slab(glm::vec2 a, glm::vec2 b, glm::vec2 centre, glm::vec2 axis, float half) {
  float s0 = glm::dot(a - centre, axis), ds = glm::dot(b - a, axis);
  if (std::fabs(ds) < 1e-6f) return std::fabs(s0) < half ? Interval{0.0f, 1.0f} : Interval{1.0f, 0.0f};
  float t0 = (-half - s0) / ds, t1 = (half - s0) / ds;
  if (t0 > t1) std::swap(t0, t1);
  return {std::max(t0, 0.0f), std::min(t1, 1.0f)};
}

void Subtract(std::vector<Interval>& keep, Interval cut) {
  if (cut.from >= cut.to) return;
  std::vector<Interval> out;
  for (Interval k : keep) {
    if (cut.to <= k.from || cut.from >= k.to) {
      out.push_back(k);
      continue;
    }
    if (cut.from > k.from) out.push_back({k.from, cut.from});
    if (cut.to < k.to) out.push_back({cut.to, k.to});
  }
  keep = std::move(out);
}

}  // namespace

bool RoadMarkings::Area::Contains(glm::vec2 p) const {
  glm::vec2 d = p - centre;
  return std::fabs(glm::dot(d, dir)) < halfLength && std::fabs(glm::dot(d, LeftOf(dir))) < halfWidth;
}

RoadMarkings::Area RoadMarkings::Piece::area() const {
  glm::vec2 d = glm::normalize(to - from);
  float len = glm::distance(from, to);
  return {(from + to) * 0.5f + d * ((extendTo - extendFrom) * 0.5f), d, len * 0.5f + (extendFrom + extendTo) * 0.5f, width * 0.5f};
}

RoadMarkings::RoadMarkings(const std::vector<std::vector<glm::vec2>>& roads, float width, const std::vector<Area>& clear)
    : width_(width), clear_(clear) {
  for (const auto& line : roads) AddRoad(line);
}

void RoadMarkings::AddRoad(const std::vector<glm::vec2>& line) {
  std::vector<glm::vec2> points;
  for (glm::vec2 p : line)
    if (points.empty() || glm::distance(points.back(), p) >= kMinPiece) points.push_back(p);
  const size_t first = pieces_.size();
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    pieces_.push_back({points[i], points[i + 1], width_, width_ * 0.5f, width_ * 0.5f});
    before_.push_back({});
    after_.push_back({});
  }
  for (size_t i = first + 1; i < pieces_.size(); ++i) {
    glm::vec2 d0 = glm::normalize(pieces_[i - 1].to - pieces_[i - 1].from);
    glm::vec2 d1 = glm::normalize(pieces_[i].to - pieces_[i].from);
    float turn = std::acos(std::clamp(glm::dot(d0, d1), -1.0f, 1.0f));
    if (glm::degrees(turn) > kMaxMitreTurn) continue;
    Joint j{true, turn};
    after_[i - 1] = before_[i] = j;
    // Each box reaches to where the outer edges of the two meet.
    float reach = width_ * 0.5f * std::tan(turn * 0.5f) + kSeamOverlap;
    pieces_[i - 1].extendTo = pieces_[i].extendFrom = reach;
  }
}

glm::vec2 RoadMarkings::EdgeEnd(size_t i, float offset, bool atEnd) const {
  const Piece& p = pieces_[i];
  glm::vec2 d = glm::normalize(p.to - p.from), n = LeftOf(d);
  const Joint& j = atEnd ? after_[i] : before_[i];
  glm::vec2 joint = atEnd ? p.to : p.from;
  if (!j.mitred) return joint + n * offset + d * (atEnd ? p.extendTo : -p.extendFrom);
  const Piece& other = pieces_[atEnd ? i + 1 : i - 1];
  glm::vec2 n2 = LeftOf(glm::normalize(other.to - other.from));
  glm::vec2 m = glm::normalize(n + n2);
  // The corner where this line meets its neighbour's, reached past by half a line width so the
  // two strips close the outer corner.
  float lineHalf = width_ * kEdgeShare * 0.5f;
  return joint + m * (offset / glm::dot(m, n)) + d * (atEnd ? lineHalf : -lineHalf);
}

std::vector<RoadMarkings::Stretch> RoadMarkings::Clip(glm::vec2 a, glm::vec2 b, size_t piece) const {
  std::vector<Interval> keep{{0.0f, 1.0f}};
  auto cut = [&](const Area& r) {
    Interval along = Slab(a, b, r.centre, r.dir, r.halfLength);
    Interval across = Slab(a, b, r.centre, LeftOf(r.dir), r.halfWidth);
    Subtract(keep, {std::max(along.from, across.from), std::min(along.to, across.to)});
  };
  for (size_t k = 0; k < pieces_.size(); ++k) {
    bool neighbour = k == piece || (k + 1 == piece && before_[piece].mitred) || (k == piece + 1 && after_[piece].mitred);
    if (!neighbour) cut(pieces_[k].area());
  }
  for (const Area& r : clear_) cut(r);
  std::vector<Stretch> out;
  float len = glm::distance(a, b);
  for (Interval k : keep)
    if ((k.to - k.from) * len >= kMinStretch) out.push_back({a + (b - a) * k.from, a + (b - a) * k.to});
  return out;
}

void RoadMarkings::AddStrip(engine::MeshData& mesh, glm::vec2 a, glm::vec2 b, float width, float height) {
  glm::vec2 n = LeftOf(glm::normalize(b - a)) * (width * 0.5f);
  auto v = [&](glm::vec2 p, glm::vec2 uv) { return engine::MeshData::Vertex{{p.x, height, p.y}, uv}; };
  engine::MeshData::Vertex q[4] = {v(a - n, {0, 0}), v(b - n, {0, 1}), v(b + n, {1, 1}), v(a + n, {1, 0})};
  // Counter-clockwise seen from above, so the strip faces up.
  glm::vec3 up = glm::cross(q[1].position - q[0].position, q[2].position - q[0].position);
  if (up.y < 0.0f) std::swap(q[1], q[3]);
  mesh.AddQuad(q[0], q[1], q[2], q[3]);
}

engine::MeshData RoadMarkings::EdgeLines(float height) const {
  engine::MeshData mesh;
  float offset = width_ * (0.5f - kEdgeShare * 0.5f);
  for (size_t i = 0; i < pieces_.size(); ++i)
    for (float side : {-1.0f, 1.0f})
      for (const Stretch& s : Clip(EdgeEnd(i, side * offset, false), EdgeEnd(i, side * offset, true), i))
        AddStrip(mesh, s.from, s.to, width_ * kEdgeShare, height);
  return mesh;
}

engine::MeshData RoadMarkings::CentreDashes(float height) const {
  engine::MeshData mesh;
  const float period = width_ * kDashPeriodShare, dash = width_ * kDashLengthShare;
  for (size_t i = 0; i < pieces_.size(); ++i) {
    const Piece& p = pieces_[i];
    glm::vec2 d = glm::normalize(p.to - p.from);
    float len = glm::distance(p.from, p.to);
    // Dashes stop where the centre line enters the neighbour's box (the corner both share);
    // straight on, they run to the joint.
    auto margin = [&](const Joint& j) {
      if (!j.mitred) return 0.0f;
      float reach = width_ * 0.5f * std::tan(j.turn * 0.5f) + kSeamOverlap;
      float alongLimit = std::cos(j.turn) > 1e-3f ? reach / std::cos(j.turn) : len;
      float acrossLimit = std::sin(j.turn) > 1e-3f ? width_ * 0.5f / std::sin(j.turn) : len;
      return std::min(alongLimit, acrossLimit);
    };
    float from = margin(before_[i]), to = len - margin(after_[i]);
    for (float s = from; s < to; s += period)
      for (const Stretch& st : Clip(p.from + d * s, p.from + d * std::min(s + dash, to), i))
        AddStrip(mesh, st.from, st.to, width_ * kDashShare, height);
  }
  return mesh;
}
