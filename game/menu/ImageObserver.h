#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/menu/Observer.h"

namespace engine {
class Image;
}

// A UI image whose picture depends on the language (a title drawn as lettering): it shows the
// sprite of the current language's column.
class ImageObserver : public Observer {
 public:
  // Defaults to the image on this object.
  engine::Ref<engine::Image> targetImg;
  // One sprite per table language, in column order.
  std::vector<std::string> sourceSprites;

  void OnLanguageChanged(const std::string& value) override;
  void Load(engine::FieldReader& r) override;
  void Awake() override;
};
