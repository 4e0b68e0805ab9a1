/*
 * Ties a drop-down to the current language in both directions, using the option's position as the
 * language index. A choice goes through SelectLanguage to LanguageHandler, and a language change
 * comes back through OnLanguageChanged.
 */
#include "game/menu/SelectLanguageHandler.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Dropdown.h"
#include "game/menu/LanguageHandler.h"
#include "game/menu/TextReader.h"

void SelectLanguageHandler::Load(engine::FieldReader& r) {
  if (r.Has("dropDownListMultiLanguage")) dropDownListMultiLanguage = r.Get<engine::Dropdown>("dropDownListMultiLanguage");
}

void SelectLanguageHandler::Awake() {
  if (!dropDownListMultiLanguage) dropDownListMultiLanguage = gameObject()->GetComponent<engine::Dropdown>();
  engine::Dropdown* d = dropDownListMultiLanguage.get();
  if (!d) return;
  // Filled only when empty, and in table order, because the position is what gets passed on as the
  // index.
  if (d->options.empty() && Localization::TextReader::Instance)
    for (const auto& language : Localization::TextReader::Instance->allLanguages) d->options.push_back(language.name);
  engine::Ref<SelectLanguageHandler> self(this);
  d->onValueChanged.push_back([self](int) {
    if (self) self->SelectLanguage();
  });
}

// The argument is unused; the call just shows the current language at start.
void SelectLanguageHandler::Start() { OnLanguageChanged(""); }

void SelectLanguageHandler::OnLanguageChanged(const std::string&) {
  if (engine::Dropdown* d = dropDownListMultiLanguage.get()) d->SetValue(LanguageHandler::currentLanguageIndex(), false);
}

void SelectLanguageHandler::SelectLanguage() {
  engine::Dropdown* d = dropDownListMultiLanguage.get();
  // A value outside the options selects nothing.
  if (!d || d->value() < 0 || d->value() >= static_cast<int>(d->options.size())) return;
  if (LanguageHandler* h = LanguageHandler::Instance.get()) h->SetLanguageIndex(d->value());
}
