#pragma once
#include <string>

#include "engine/core/Component.h"

// Something on screen that follows the language: it registers with LanguageHandler while
// enabled and receives its key's text in the current language on every change.
class Observer : public engine::Component {
 public:
  // The table key whose text this observer shows.
  std::string key;

  // The new text for `key` (image observers pick their picture by language instead).
  virtual void OnLanguageChanged(const std::string& value) = 0;

  void Load(engine::FieldReader& r) override;
  void OnEnable() override;
  void OnDisable() override;
};
