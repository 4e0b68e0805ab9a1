#pragma once
#include "engine/core/Object.h"
#include "game/menu/Observer.h"

namespace engine {
class Text;
}

// A text in the 3D view that follows the language. The engine draws every text through the UI,
// so the holder is a UI text (on a canvas placed over the 3D object it labels).
class TextObserver : public Observer {
 public:
  // Where the text goes; defaults to the text on this object.
  engine::Ref<engine::Text> textHolder;

  void OnLanguageChanged(const std::string& value) override;
  void Load(engine::FieldReader& r) override;
  void Awake() override;
};
