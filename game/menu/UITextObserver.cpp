#include "game/menu/UITextObserver.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/menu/LanguageHandler.h"

void UITextObserver::Load(engine::FieldReader& r) {
  Observer::Load(r);
  if (r.Has("textHolder")) textHolder = r.Get<engine::Text>("textHolder");
}

void UITextObserver::Awake() {
  if (!textHolder) textHolder = gameObject()->GetComponent<engine::Text>();
}

void UITextObserver::OnLanguageChanged(const std::string& value) {
  if (engine::Text* t = textHolder.get()) t->text = args.empty() ? value : LanguageHandler::Format(value, args);
}

void UITextObserver::Follow(engine::Text* text, const std::string& key, std::vector<std::string> args) {
  if (!text) return;
  engine::GameObject* o = text->gameObject();
  auto* observer = o->GetComponent<UITextObserver>();
  if (!observer) observer = o->AddComponent<UITextObserver>();
  observer->textHolder = text;
  observer->key = key;
  observer->args = std::move(args);
  // At once, also while the text's page is hidden (its observer is then unregistered and is
  // served again when the page shows).
  observer->OnLanguageChanged(LanguageHandler::GetCurrentLanguageText(key));
}
