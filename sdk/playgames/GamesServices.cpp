/*
 * Holds one games service per engine, creating the HTTP one on the first Get if none was
 * installed.
 */
#include "sdk/playgames/GamesServices.h"

#include "engine/core/Engine.h"
#include "sdk/playgames/HttpGamesService.h"

namespace sdk {

void GamesServices::Install(std::unique_ptr<GamesService> service) {
  engine::Engine::Get().State<GamesServices>().service_ = std::move(service);
}

GamesService& GamesServices::Get(engine::Component& owner) {
  auto& self = engine::Engine::Get().State<GamesServices>();
  // The owner matters only here; later calls ignore theirs.
  if (!self.service_) self.service_ = std::make_unique<HttpGamesService>(owner, HttpGamesService::FromSettings());
  return *self.service_;
}

}  // namespace sdk
