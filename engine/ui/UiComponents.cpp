/*
 * Ties the UI component classes to the names under which ComponentRegistry knows them, in one
 * function that holds no state of its own. Each class is passed as a template argument, so a new
 * component type takes both its include and its Register line here.
 */
#include "engine/ui/UiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/DriveButton.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/MiniMap.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

// The strings are what scene files refer to, so changing one breaks scenes that already carry it,
// even if the class keeps its name.
void RegisterUiComponents() {
  ComponentRegistry::Register<Canvas>("Canvas");
  ComponentRegistry::Register<RectTransform>("RectTransform");
  ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
  ComponentRegistry::Register<RectMask>("RectMask");
  ComponentRegistry::Register<Image>("Image");
  ComponentRegistry::Register<RawImage>("RawImage");
  ComponentRegistry::Register<Text>("Text");
  ComponentRegistry::Register<Button>("Button");
  ComponentRegistry::Register<Toggle>("Toggle");
  ComponentRegistry::Register<Dropdown>("Dropdown");
  ComponentRegistry::Register<ScrollRect>("ScrollRect");
  ComponentRegistry::Register<DriveButton>("DriveButton");
  ComponentRegistry::Register<MiniMap>("MiniMap");
}

}  // namespace engine
