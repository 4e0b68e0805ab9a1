/*
 * Writes the translated string it is handed into one text, taken from the scene data or else found
 * on the same object in Awake.
 */
#include "game/menu/UITextObserver3D.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void UITextObserver3D::Load(engine::FieldReader& r) {
  Observer::Load(r);
  if (r.Has("textHolder")) textHolder = r.Get<engine::Text>("textHolder");
}

void UITextObserver3D::Awake() {
  if (!textHolder) textHolder = gameObject()->GetComponent<engine::Text>();
}

void UITextObserver3D::OnLanguageChanged(const std::string& value) {
  if (engine::Text* t = textHolder.get()) t->text = value;
}
