/*
 * Builds the local data file's path and reads the time server's address from the settings on each
 * call.
 */
#include "kit/core/GameConstants_Vantrel.h"

#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"

std::string GameConstants_Vantrel::LocalGameDataPath() {
  return engine::Application::persistentDataPath().string() + "/GameData.dat";
}

std::string GameConstants_Vantrel::DATE_TIME_URL() {
  return engine::Settings::GetString("GameConstants_Vantrel.DATE_TIME_URL");
}
