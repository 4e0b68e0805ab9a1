#include "game/state/GameConstants.h"

#include "engine/platform/Application.h"

const std::string& GameConstants::PERSISTENT_PATH() {
  static const std::string path = engine::Application::persistentDataPath().string();
  return path;
}
