#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Dropdown;
}

// A drop-down of the table's languages: it opens on the current language, and choosing an
// option selects the language named by the option's caption.
class SelectLanguageHandler : public engine::Component {
 public:
  // Defaults to the drop-down on this object. Authored options are kept; without any, the
  // table's language names are offered, in table order.
  engine::Ref<engine::Dropdown> dropDownListMultiLanguage;

  // Selects the language whose name the chosen option shows.
  void SelectLanguage();

  void Load(engine::FieldReader& r) override;
  void Awake() override;
  void Start() override;
};
