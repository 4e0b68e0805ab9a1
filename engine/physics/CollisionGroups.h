#pragma once

namespace engine::collision {

// Broadphase groups. Static geometry and triggers never pair with each other or with the ground,
// only with bodies; wheel rays see static geometry and bodies but never triggers.
constexpr int kStatic = 1 << 0;
constexpr int kTrigger = 1 << 1;
constexpr int kBody = 1 << 2;
constexpr int kRay = 1 << 3;

// What each group collides with.
constexpr int kStaticMask = kBody | kRay;
constexpr int kTriggerMask = kBody;
constexpr int kBodyMask = kStatic | kTrigger | kBody | kRay;
constexpr int kRayMask = kStatic | kBody;

}  // namespace engine::collision
