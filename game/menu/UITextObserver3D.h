#pragma once
#include "engine/core/Object.h"
#include "game/menu/Observer.h"

namespace engine {
class Text;
}

// A text of a 3D-styled panel that follows the language; like TextObserver, its holder is the
// UI text that stands in for a text mesh.
class UITextObserver3D : public Observer {
 public:
  // Where the text goes; defaults to the text on this object.
  engine::Ref<engine::Text> textHolder;

  void OnLanguageChanged(const std::string& value) override;
  void Load(engine::FieldReader& r) override;
  void Awake() override;
};
