/*
 * Swaps a mesh renderer's texture when the language changes, using the current language's index to
 * pick from sourceSprites.
 */
#include "game/menu/SpriteeObserver.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/menu/LanguageHandler.h"

void SpriteeObserver::Load(engine::FieldReader& r) {
  Observer::Load(r);
  if (r.Has("targetImg")) targetImg = r.Get<engine::MeshRenderer>("targetImg");
  sourceSprites = r.StringArray("sourceSprites");
}

void SpriteeObserver::Awake() {
  // An authored target is kept; otherwise the renderer on this object is used.
  if (!targetImg) targetImg = gameObject()->GetComponent<engine::MeshRenderer>();
}

void SpriteeObserver::OnLanguageChanged(const std::string&) {
  engine::MeshRenderer* mr = targetImg.get();
  int index = LanguageHandler::currentLanguageIndex();
  if (!mr) return;
  // With two sprites, index 2 logs a warning and the previous texture stays.
  if (index < 0 || index >= static_cast<int>(sourceSprites.size())) {
    engine::Log::Warning("SpriteeObserver on '" + gameObject()->name + "': no sprite for language " + std::to_string(index));
    return;
  }
  mr->material.texture = sourceSprites[index];
}
