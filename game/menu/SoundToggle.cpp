/*
 * Shows the stored sound status as an icon and a label, and passes a press on to SoundsHandler
 * before refreshing after a delay.
 */
#include "game/menu/SoundToggle.h"

#include "engine/core/FieldReader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/SoundsHandler.h"
#include "game/menu/UITextObserver.h"
#include "game/state/StaticVariables.h"

void SoundToggle::Load(engine::FieldReader& r) {
  txt_SoundsText = r.Get<engine::Text>("txt_SoundsText");
  Img_Sound = r.Get<engine::Image>("Img_Sound");
  spr_SoundsOn = r.String("spr_SoundsOn", spr_SoundsOn);
  spr_SoundsOff = r.String("spr_SoundsOff", spr_SoundsOff);
}

void SoundToggle::Refresh() {
  // Only 1 counts as on; any other value shows the off state.
  bool on = StaticVariables::iSoundStatus == 1;
  if (engine::Image* icon = Img_Sound.get()) icon->sprite = on ? spr_SoundsOn : spr_SoundsOff;
  // Passes the English text as the key for UITextObserver to follow.
  UITextObserver::Follow(txt_SoundsText.get(), on ? "Sound On" : "Sound Off");
}

void SoundToggle::Toggle() {
  if (SoundsHandler::Instance) SoundsHandler::Instance->ChangeSoundState();
  Invoke([this] { Refresh(); }, kRefreshDelay);
}
