#pragma once
#include <string>
#include <vector>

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
  // Values for the "{0}", "{1}"... of the key's text, each looked up in the current language too.
  std::vector<std::string> args;

  // Shows `key` (with `args`) on `text` from now on, in the current language and in every later
  // one, through the observer on the text's object (added when it has none). Code that writes a
  // translated text uses this, so the text cannot stay behind when the language changes.
  static void Follow(engine::Text* text, const std::string& key, std::vector<std::string> args = {});

  void OnLanguageChanged(const std::string& value) override;
  void Load(engine::FieldReader& r) override;
  void Awake() override;
};
