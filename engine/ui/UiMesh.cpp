/*
 * Gathers triangles into one vertex array, cut into contiguous batches of equal texture and clip.
 * SetTexture and SetClip only store state; the next Triangle or Quad compares it with the last
 * batch through Current. Since only the last batch is ever extended, the draw order stays the
 * order of the calls.
 */
#include "engine/ui/UiMesh.h"

namespace engine {

void UiMeshBuilder::Clear() {
  vertices_.clear();
  batches_.clear();
  texture_.clear();
  clipped_ = false;
}

void UiMeshBuilder::SetTexture(const std::string& texture) { texture_ = texture; }

void UiMeshBuilder::SetClip(bool clipped, const UiRect& clip) {
  clipped_ = clipped;
  clip_ = clip;
}

UiBatch& UiMeshBuilder::Current() {
  if (!batches_.empty()) {
    UiBatch& b = batches_.back();
    bool sameClip = b.clipped == clipped_ && (!clipped_ || (b.clip.min == clip_.min && b.clip.size == clip_.size));
    if (b.texture == texture_ && sameClip) return b;
  }
  // The batch starts at the present vertex count, so Current must run before the vertices are
  // inserted: after two quads, first is 12.
  batches_.push_back({texture_, clipped_, clip_, vertices_.size(), 0});
  return batches_.back();
}

void UiMeshBuilder::Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
  UiBatch& batch = Current();
  vertices_.insert(vertices_.end(), {a, b, c});
  batch.count += 3;
}

void UiMeshBuilder::Quad(const UiVertex& a, const UiVertex& b, const UiVertex& c, const UiVertex& d) {
  UiBatch& batch = Current();
  vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
  batch.count += 6;
}

void UiMeshBuilder::RectQuad(const UiMatrix& m, const UiRect& r, glm::vec4 uv, glm::vec4 c) {
  glm::vec2 lo = r.min, hi = r.max();
  Quad({Apply(m, lo), {uv.x, uv.w}, c}, {Apply(m, {lo.x, hi.y}), {uv.x, uv.y}, c}, {Apply(m, hi), {uv.z, uv.y}, c},
       {Apply(m, {hi.x, lo.y}), {uv.z, uv.w}, c});
}

}  // namespace engine
