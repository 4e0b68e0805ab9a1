/*
 * Compares the stored balance with the last one seen on each frame and touches the text when they
 * differ.
 */
#include "game/menu/UpdateCoinCount.h"

#include <string>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/state/StaticVariables.h"

void UpdateCoinCount::Load(engine::FieldReader& r) { _CoinText = r.Get<engine::Text>("_CoinText"); }

void UpdateCoinCount::Awake() {
  if (!_CoinText) _CoinText = gameObject()->GetComponentInChildren<engine::Text>();
}

void UpdateCoinCount::Update() {
  int coins = StaticVariables::iTotalCoins;
  if (coins == currentCoinVal) return;
  // Noted even without a text, so one assigned later waits for the next change.
  currentCoinVal = coins;
  if (engine::Text* text = _CoinText.get()) text->text = std::to_string(coins);
}
