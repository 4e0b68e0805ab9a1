#pragma once
#include <memory>

#include "engine/core/EngineSystem.h"
#include "sdk/playgames/GamesService.h"

namespace engine {
class Component;
}

namespace sdk {

// The games service in use, owned by the engine (a fresh engine starts without one): the desktop
// service over HTTP unless a test installed another first.
class GamesServices : public engine::EngineSystem {
 public:
  // Installs `service` for the live engine (tests: a FakeGamesService).
  static void Install(std::unique_ptr<GamesService> service);
  // The installed service, or a new HttpGamesService from the settings whose requests run as
  // step sequences of `owner` (the component that lives as long as the engine's use of it).
  static GamesService& Get(engine::Component& owner);
  bool Busy() const override { return service_ && service_->Busy(); }

 private:
  std::unique_ptr<GamesService> service_;
};

}  // namespace sdk
