#pragma once
#include "engine/core/Object.h"
#include "game/menu/Observer.h"

namespace engine {
class Dropdown;
}

// A drop-down of the table's languages: it opens on the current language, follows a choice made
// elsewhere (the language page), and choosing an option selects the language at the option's
// place. The options are in table order and may name each language in itself ("Deutsch"), which
// no table column is called, so the place and not the caption tells which language was chosen.
// It observes the language without a text key of its own.
class SelectLanguageHandler : public Observer {
 public:
  // Defaults to the drop-down on this object. Authored options are kept; without any, the
  // table's language names are offered, in table order.
  engine::Ref<engine::Dropdown> dropDownListMultiLanguage;

  // Selects the language at the chosen option's place in the table.
  void SelectLanguage();
  // Shows the current language's option (without choosing it again).
  void OnLanguageChanged(const std::string& value) override;

  void Load(engine::FieldReader& r) override;
  void Awake() override;
  void Start() override;
};
