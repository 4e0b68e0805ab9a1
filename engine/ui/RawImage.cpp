/*
 * Draws one textured quad over the element's rectangle, with uvRect turned to suit the row order
 * of the texture.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/FieldReader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiMesh.h"

namespace engine {

void RawImage::Load(FieldReader& r) {
  Graphic::Load(r);
  texture = r.String("texture", texture);
  if (r.Has("uvRect")) {
    auto v = r.FloatArray("uvRect");
    if (v.size() != 4) r.Fail("uvRect", "expected [x, y, width, height]");
    uvRect = {v[0], v[1], v[2], v[3]};
  }
}

void RawImage::Populate(UiMeshBuilder& out, const UiNode& node) {
  glm::vec4 c = shownColor();
  c.a *= node.alpha;
  // Leaves before SetTexture, so an invisible image adds nothing to the mesh.
  if (c.a <= 0.0f || texture.empty()) return;
  out.SetTexture(texture);
  // Render targets store their bottom row first; image files their top row.
  bool bottomFirst = texture.rfind("rt:", 0) == 0;
  float v0 = uvRect.y, v1 = uvRect.y + uvRect.w;
  // The top edge's v comes first. For uvRect (0, 0, 1, 0.25), the bottom quarter, a render target
  // gets v 0.25 to 0 and a file 0.75 to 1.
  glm::vec4 uv = bottomFirst ? glm::vec4(uvRect.x, v1, uvRect.x + uvRect.z, v0)
                             : glm::vec4(uvRect.x, 1.0f - v1, uvRect.x + uvRect.z, 1.0f - v0);
  out.RectQuad(node.rect->toScreen(), node.rect->rect(), uv, c);
}

}  // namespace engine
