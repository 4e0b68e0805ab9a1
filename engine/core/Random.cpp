/*
 * Holds the shared generator in engine state fetched by type, so drawing or seeding needs a live
 * engine.
 */
#include "engine/core/Random.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"

namespace engine {
namespace {

struct RandomState : EngineState {
  std::mt19937_64 generator{1};
};

}  // namespace

std::mt19937_64& Random::gen() { return Engine::Get().State<RandomState>().generator; }

}  // namespace engine
