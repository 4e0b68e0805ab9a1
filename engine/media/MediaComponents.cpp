/*
 * Ties the VideoPlayer class to the string "VideoPlayer" in the component registry.
 */
#include "engine/media/MediaComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/media/VideoPlayer.h"

namespace engine {

void RegisterMediaComponents() { ComponentRegistry::Register<VideoPlayer>("VideoPlayer"); }

}  // namespace engine
