/*
 * Moves a texture offset by rate times frame time in LateUpdate, on the renderer that Start looked
 * up once. Without a renderer only the offset advances.
 */
#include "game/level/ArrowUVAnimation.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

void ArrowUVAnimation::Load(engine::FieldReader& r) {
  materialIndex = r.Int("materialIndex", materialIndex);
  uvAnimationRate = r.Vec2("uvAnimationRate", uvAnimationRate);
  textureName = r.String("textureName", textureName);
}

void ArrowUVAnimation::Start() { renderer_ = gameObject()->GetComponent<engine::MeshRenderer>(); }

void ArrowUVAnimation::LateUpdate() {
  // Scaling by the frame time keeps the speed independent of frame rate: rate 1 over 0.5 s adds
  // 0.5.
  uvOffset += uvAnimationRate * engine::Time::deltaTime();
  engine::MeshRenderer* r = renderer_.get();
  // Our renderers carry one material; any other index names nothing.
  if (r && r->enabled() && materialIndex == 0) r->material.SetTextureOffset(textureName, uvOffset);
}
