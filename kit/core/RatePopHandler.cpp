/*
 * Decides whether the rate pop-up may open after a level and switches its object on. Awake looks
 * that object up once, and ShowRatePopUp then passes through early returns, so a missing child,
 * configuration or record simply means no pop-up.
 */
#include "kit/core/RatePopHandler.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "kit/core/ServerDataHandler.h"
#include "kit/social/GameDataHandler.h"

void RatePopHandler::Awake() {
  if (!Instance) Instance = this;
  // The kit's pages stay for the whole run, like the rest of the first scene's kit objects.
  engine::Engine::Get().DontDestroyOnLoad(gameObject());
  if (engine::Transform* t = gameObject()->transform().Find("RatePopUp")) RatePopObj = t->gameObject();
}

void RatePopHandler::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void RatePopHandler::ShowRatePopUp(int levelNumber) {
  if (!ServerDataHandler::Instance || !RatePopObj) return;
  const auto& rate = ServerDataHandler::Instance->BaseData.RatePopUp;
  // An empty levelNumbers list matches no level, so the pop-up stays shut even when enabled.
  if (!rate.isEnabled || std::find(rate.levelNumbers.begin(), rate.levelNumbers.end(), levelNumber) == rate.levelNumbers.end()) return;
  if (!GameDataHandler::Instance || !GameDataHandler::Instance->GameData || GameDataHandler::Instance->GameData->isRated) return;
  RatePopObj->SetActive(true);
}
