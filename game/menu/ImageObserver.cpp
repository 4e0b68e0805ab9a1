/*
 * Swaps an image's sprite when LanguageHandler refreshes its observers. The text passed in is
 * ignored: the sprite is picked by the stored language index, so that index must be written before
 * the refresh, as SetLanguageIndex does.
 */
#include "game/menu/ImageObserver.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/menu/LanguageHandler.h"

void ImageObserver::Load(engine::FieldReader& r) {
  Observer::Load(r);
  if (r.Has("targetImg")) targetImg = r.Get<engine::Image>("targetImg");
  sourceSprites = r.StringArray("sourceSprites");
}

void ImageObserver::Awake() {
  // An image assigned by Load wins over the one on this object.
  if (!targetImg) targetImg = gameObject()->GetComponent<engine::Image>();
}

void ImageObserver::OnLanguageChanged(const std::string&) {
  engine::Image* img = targetImg.get();
  int index = LanguageHandler::currentLanguageIndex();
  if (!img) return;
  // A stored index past the authored sprites keeps the picture it has.
  if (index < 0 || index >= static_cast<int>(sourceSprites.size())) {
    engine::Log::Warning("ImageObserver on '" + gameObject()->name + "': no sprite for language " + std::to_string(index));
    return;
  }
  img->sprite = sourceSprites[index];
}
