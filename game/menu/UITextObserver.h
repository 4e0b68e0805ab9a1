#pragma once
#include "engine/core/Object.h"
#include "game/menu/Observer.h"

namespace engine {
class Text;
}

// A UI text that follows the language.
class UITextObserver : public Observer {
 public:
  // Where the text goes; defaults to the text on this object.
  engine::Ref<engine::Text> textHolder;

  void OnLanguageChanged(const std::string& value) override;
  void Load(engine::FieldReader& r) override;
  void Awake() override;
};
