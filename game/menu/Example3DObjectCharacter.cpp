/*
 * Places a row of level cards from a single number, the carousel's position. Start derives the
 * carousel's range and the card spacing from the number of cards, so `obj` must be filled by Load
 * before it runs. From then on Update passes the carousel's smoothed value to LayoutCards, which
 * recomputes each card's position and scale from its distance to that value and keeps nothing from
 * the frame before.
 */
#include "game/menu/Example3DObjectCharacter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "game/menu/SwipeControl.h"
#include "game/state/StaticVariables.h"

void Example3DObjectCharacter::Load(engine::FieldReader& r) {
  if (r.Has("swipeCtrl")) swipeCtrl = r.Get<SwipeControl>("swipeCtrl");
  for (engine::GameObject* o : r.Objects("obj")) obj.emplace_back(o);
  for (engine::GameObject* o : r.Objects("objImage")) {
    engine::Image* img = o ? o->GetComponent<engine::Image>() : nullptr;
    // A missing image is reported rather than skipped, because objImage[i] must belong to the same
    // level as obj[i].
    if (!img) r.Fail("objImage", "every entry needs an image");
    objImage.emplace_back(img);
  }
  minXPos = r.Float("minXPos", minXPos);
  maxXPos = r.Float("maxXPos", maxXPos);
  CameraObj = r.Object("CameraObj");
}

void Example3DObjectCharacter::Awake() {
  if (!swipeCtrl) swipeCtrl = gameObject()->GetComponent<SwipeControl>();
}

void Example3DObjectCharacter::OnDestroy() {
  // A layout started later may have taken over `mee`; that one must stay recorded.
  if (mee == this) mee = nullptr;
}

void Example3DObjectCharacter::Start() {
  mee = this;
  xDist = maxXPos - minXPos;
  xDistFactor = xDist != 0.0f ? 1.0f / xDist : 0.0f;
  SwipeControl* swipe = swipeCtrl.get();
  if (!swipe) return;
  swipe->skipAutoSetup = false;
  // On the level page a tap never steps a card: taps there are for the buttons.
  swipe->clickEdgeToSwitch = false;
  swipe->SetMouseRect({{0.0f, 0.0f}, {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())}});
  if (!obj.empty()) {
    swipe->startValue = 0;
    swipe->maxValue = static_cast<int>(obj.size()) - 1;
    swipe->currentValue = swipe->maxValue;
    // The division is done in integers: 1000 pixels and 4 cards give 1000 / 3 = 333.
    swipe->partWidth = swipe->maxValue > 0 ? static_cast<float>(engine::Screen::width() / swipe->maxValue) : 0.0f;
    // A single card needs no spacing (and must not divide by zero).
    swipeSmoothFactor = swipe->maxValue > 0 ? 1.0f / static_cast<float>(swipe->maxValue) : 0.0f;
  }
  int unlocked = StaticVariables::iUnlockedLevels;
  // With 3 levels unlocked, dimming begins at index 3, the fourth card. The clamp keeps a negative
  // count from turning into a huge unsigned index, which would skip the loop.
  for (size_t i = static_cast<size_t>(std::max(0, unlocked)); i < obj.size(); ++i) {
    if (i < objImage.size())
      if (engine::Image* img = objImage[i].get()) img->color = kLockedTint;
    if (engine::GameObject* card = obj[i].get())
      if (engine::Image* img = card->GetComponent<engine::Image>()) img->color = kLockedTint;
  }
}

void Example3DObjectCharacter::Update() {
  if (SwipeControl* swipe = swipeCtrl.get()) LayoutCards(swipe->smoothValue);
}

// Neighbours stand xDist / (cards - 1) apart: 115 / 5 = 23 for six cards. At distance 0 a card has
// y 50.4 and depth scale 6, so x and y scale 6 / 7; at distance 1 these are 50.0 and 4.5. The drop
// ends at distance 2 (y 49.6), and from 4 on the scale is 0.
void Example3DObjectCharacter::LayoutCards(float s) {
  for (size_t i = 0; i < obj.size(); ++i) {
    engine::GameObject* card = obj[i].get();
    if (!card) continue;
    float offset = static_cast<float>(i) - s;
    float d = std::fabs(offset);
    xx = minXPos + xDist * swipeSmoothFactor * offset;
    yy = 50.0f + 0.4f * (1.0f - std::min(d, 2.0f));
    zz1 = 0.005f * (110.0f - std::min(d, 4.0f));
    zz = 1.5f * (4.0f - std::min(d, 4.0f));
    card->transform().localPosition = {xx - 1.0f, yy, zz1};
    card->transform().localScale = {zz / 7.0f, zz / 7.0f, zz};
  }
}
