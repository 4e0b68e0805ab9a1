/*
 * Hands out the engine's persistent data path as a plain string.
 */
#include "game/state/GameConstants.h"

#include "engine/platform/Application.h"

std::string GameConstants::PERSISTENT_PATH() { return engine::Application::persistentDataPath().string(); }
