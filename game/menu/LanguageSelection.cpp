/*
 * Turns button clicks into a language choice and repaints the tiles to match. Enabling the page
 * paints the tiles and registers a back action that ends in OnCloseClick, the same path the close
 * button takes. A tile's click arrives as a name, which is matched to a child index under Board
 * and handed to LanguageHandler. The page keeps no selection of its own: each repaint reads the
 * index back from LanguageHandler.
 */
#include "game/menu/LanguageSelection.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/bridge/ServiceKit.h"
#include "game/menu/LanguageHandler.h"
#include "game/menu/SoundsHandler.h"
#include "game/state/StaticVariables.h"

void LanguageSelection::Load(engine::FieldReader& r) {
  Board = r.Object("Board");
  normaltx = r.String("normaltx", normaltx);
  hilighttx = r.String("hilighttx", hilighttx);
  normalColor = r.Color("normalColor", normalColor);
  hilightColor = r.Color("hilightColor", hilightColor);
}

void LanguageSelection::OnEnable() {
  HighlightTiles();
  // The stored action can outlive this component, so it holds a Ref and tests it before use.
  engine::Ref<LanguageSelection> self(this);
  callMethod = ServiceKit::Current().PushBackAction(callMethod, [self] {
    if (self) self->OnCloseClick();
  });
}

void LanguageSelection::HighlightTiles() {
  engine::GameObject* board = Board.get();
  if (!board) return;
  int current = LanguageHandler::currentLanguageIndex();
  engine::Transform& t = board->transform();
  for (int i = 0; i < t.childCount(); ++i) {
    engine::Image* tile = t.GetChild(i)->gameObject()->GetComponent<engine::Image>();
    // A child without an Image is skipped but still uses up its index, so later tiles keep their
    // language.
    if (!tile) continue;
    bool on = i == current;
    tile->sprite = on ? hilighttx : normaltx;
    tile->color = on ? hilightColor : normalColor;
  }
}

void LanguageSelection::OnLanguageSelect(int indx) {
  if (LanguageHandler* h = LanguageHandler::Instance.get()) h->SetLanguageIndex(indx);
  else LanguageHandler::SetCurrentLanguageIndex(indx);
  HighlightTiles();
}

void LanguageSelection::OnCloseClick() {
  ServiceKit::Current().PopBackAction(nullptr);
  gameObject()->SetActive(false);
}

void LanguageSelection::Show() { gameObject()->SetActive(true); }

void LanguageSelection::OnButtonClick(const std::string& buttonName) {
  if (SoundsHandler::Instance) SoundsHandler::Instance->PlayButtonSound();
  // Tested before the active check below, because the page is normally inactive when asked to
  // open.
  if (buttonName == kOpenButton) {
    // Like every menu button, opening waits until the settings page has arrived.
    if (StaticVariables::mGameState == eGAMESTATE::Settings) Show();
    return;
  }
  if (!isActiveAndEnabled()) return;
  if (buttonName == kCloseButton) {
    OnCloseClick();
    return;
  }
  engine::GameObject* board = Board.get();
  if (!board) return;
  engine::Transform& t = board->transform();
  // The first child with the name wins; a match on the third child selects language 2.
  for (int i = 0; i < t.childCount(); ++i)
    if (t.GetChild(i)->gameObject()->name == buttonName) {
      OnLanguageSelect(i);
      return;
    }
}
