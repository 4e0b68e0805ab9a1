/*
 * Finds the game that answers the kit through a slot in the live engine's state, and logs rewards
 * that nothing pays.
 */
#include "kit/core/KitGame.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {
// The live engine's registration, defaults included.
struct KitGameSlot : engine::EngineState {
  KitGame defaults;
  // Points into its own slot, so a copied slot would still refer to the original's defaults.
  KitGame* game = &defaults;
};
}  // namespace

KitGame& KitGame::Current() { return *engine::Engine::Get().State<KitGameSlot>().game; }

void KitGame::Register(KitGame* game) {
  KitGameSlot& slot = engine::Engine::Get().State<KitGameSlot>();
  slot.game = game ? game : &slot.defaults;
}

void KitGame::NothingPaid(const char* what) {
  engine::Log::Warning(std::string("reward branch: no ") + what + " in this build; nothing paid");
}
