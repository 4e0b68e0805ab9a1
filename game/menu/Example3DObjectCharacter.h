#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
}
class SwipeControl;

// Lays the level cards out along the carousel: the card at the carousel's position sits in
// the middle, biggest and lifted; neighbours shrink and sink with their distance, and cards
// four or more away vanish. On start it sets the carousel up for its cards and dims locked ones.
class Example3DObjectCharacter : public engine::Component {
 public:
  // The most recently started layout.
  static inline engine::Ref<Example3DObjectCharacter> mee;

  // Defaults to the carousel on this object.
  engine::Ref<SwipeControl> swipeCtrl;
  // The card objects, in level order, and a second image per card dimmed when locked.
  std::vector<engine::Ref<engine::GameObject>> obj;
  std::vector<engine::Ref<engine::Image>> objImage;
  // Local x of the centred card, and the end of the row's x span.
  float minXPos = 0.0f;
  float maxXPos = 115.0f;
  float xDist = 0.0f;
  float xDistFactor = 0.0f;
  // Fraction of xDist between neighbouring cards.
  float swipeSmoothFactor = 1.0f;
  // Present with the layout; not read.
  float rememberYPos = 0.0f;
  engine::Ref<engine::GameObject> CameraObj;
  float aa = 0.5f;
  float sca = 0.0f;
  // The last card's computed x, lift, scale and depth.
  float xx = 0.0f, yy = 0.0f, zz = 0.0f, zz1 = 0.0f;

  // Colour of a locked card's images.
  static constexpr glm::vec4 kLockedTint{1.0f, 1.0f, 1.0f, 0.5f};

  // Places every card for carousel position `s`.
  void LayoutCards(float s);

  void Load(engine::FieldReader& r) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
};
