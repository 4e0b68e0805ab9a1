#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

struct CallMethod;

// The language page: one tile per table language (child i of Board is language i), the current
// one highlighted. Showing it puts its close action on the kit's back-button stack, so the back
// key and its close button close it alike. Takes its tiles' and close button's clicks, and the
// settings page's "Language" button (wired to it) that opens it.
class LanguageSelection : public engine::Component, public engine::ButtonClickHandler {
 public:
  engine::Ref<engine::GameObject> Board;
  // Tile sprites: a plain tile and the current language's tile.
  std::string normaltx = "ui:rounded";
  std::string hilighttx = "ui:rounded";
  // Tile colours that go with the two sprites.
  glm::vec4 normalColor{1.0f};
  glm::vec4 hilightColor{1.0f, 0.8f, 0.2f, 1.0f};
  // This page's back-button entry, once registered.
  std::shared_ptr<CallMethod> callMethod;

  // The close button's name and the name of the button that opens the page.
  static inline const std::string kCloseButton = "LanguageClose";
  static inline const std::string kOpenButton = "Language";

  void OnLanguageSelect(int indx);
  void OnCloseClick();
  // Opens the page (the settings page's button).
  void Show();
  // Tile i shows hilighttx when i is the current language, else normaltx.
  void HighlightTiles();

  void OnButtonClick(const std::string& buttonName) override;
  void Load(engine::FieldReader& r) override;
  void OnEnable() override;
};
