#pragma once
#include "engine/core/Component.h"

// Marks a collider that belongs to a parking bay; it has no behaviour of its own.
class ColliderForParking : public engine::Component {};
