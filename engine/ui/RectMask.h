#pragma once
#include "engine/core/Component.h"

namespace engine {

// Clips the drawing and the hit area of everything below it to its own rectangle (scroll views).
class RectMask : public Component {};

}  // namespace engine
