/*
 * Drives the options page from one ordered list: Rows() gives each control a row index, and mouse,
 * keyboard and gamepad input all work on a row and a slot. OnButtonClick turns a button's name
 * into that pair, and Navigate moves the same pair with the keys; Activate or StepVolume then
 * changes the setting through Options. Refresh reads the settings back and rewrites the captions,
 * so the page keeps no copy of the values. While waitRow_ is set, Update runs TakeKey instead of
 * Navigate.
 */
#include "game/menu/OptionsPage.h"

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_keyboard.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bridge/ServiceKit.h"
#include "game/menu/LanguageHandler.h"
#include "game/menu/Options.h"
#include "game/menu/SoundsHandler.h"
#include "game/state/StaticVariables.h"

using engine::Input;
using engine::KeyBindings;

namespace {

constexpr const char* kVolumeRows[3] = {"Master", "Music", "Effects"};

// Falls back to the English text when the lookup gives an empty string, so a caption is never
// blanked by a lookup that finds nothing.
std::string Tr(const std::string& english) {
  std::string t = LanguageHandler::GetCurrentLanguageText(english);
  return t.empty() ? english : t;
}

float Volume(int which) {
  return which == 0 ? Options::masterVolume() : which == 1 ? Options::musicVolume() : Options::effectsVolume();
}

// Builds the name that links a slot to its button, the action's name between "Key_" and the slot
// number. Captions, clicks and the focus frame all look buttons up by it, so the page's objects
// must be named the same way.
std::string KeyButton(int action, int slot) {
  return std::string("Key_") + KeyBindings::Name(static_cast<KeyBindings::Action>(action)) + "_" + std::to_string(slot);
}

// Depth-first search that tests the starting object first. The first match wins, so a name used
// twice below the page reaches only the earlier object. The start must not be null.
engine::GameObject* FindBelow(engine::GameObject* from, const std::string& name) {
  if (from->name == name) return from;
  engine::Transform& t = from->transform();
  for (int i = 0; i < t.childCount(); ++i)
    if (engine::GameObject* found = FindBelow(t.GetChild(i)->gameObject(), name)) return found;
  return nullptr;
}

}  // namespace

void OptionsPage::Load(engine::FieldReader& r) {
  obj_Focus = r.Object("obj_Focus");
  txt_Hint = r.Get<engine::Text>("txt_Hint");
}

// The order here is the focus order, and row_ and waitRow_ are indices into it. The first five
// rows are fixed, so key action 0 is row 5 and action 1 is row 6.
std::vector<OptionsPage::Row> OptionsPage::Rows() {
  std::vector<Row> rows = {{RowKind::Volume, 0}, {RowKind::Volume, 1}, {RowKind::Volume, 2}, {RowKind::Display, 0},
                           {RowKind::Camera, 0}};
  for (int a = 0; a < KeyBindings::kActions; ++a) rows.push_back({RowKind::Keys, a});
  rows.push_back({RowKind::Reset, 0});
  rows.push_back({RowKind::Close, 0});
  return rows;
}

engine::GameObject* OptionsPage::Child(const std::string& name) const { return FindBelow(gameObject(), name); }

// Each opening starts on the first row with no key awaited. The back action holds a Ref and tests
// it before use, and its handle is kept so that Close can take it off again.
void OptionsPage::OnEnable() {
  row_ = slot_ = 0;
  waitRow_ = -1;
  Refresh();
  engine::Ref<OptionsPage> self(this);
  callMethod_ = ServiceKit::Current().PushBackAction(callMethod_, [self] {
    if (!self) return;
    // A key button waiting for its key stops waiting; otherwise the page closes.
    if (self->waitingForKey()) {
      self->waitRow_ = -1;
      self->Hint("");
      self->Refresh();
    } else {
      self->Close();
    }
  });
}

// Hiding the page by any route drops a pending wait, so it can't take a key when shown again.
void OptionsPage::OnDisable() { waitRow_ = -1; }

void OptionsPage::Show() { gameObject()->SetActive(true); }

void OptionsPage::Close() {
  // Removes the action pushed in OnEnable, so that the back key no longer goes to a page that is
  // hidden.
  if (callMethod_) ServiceKit::Current().PopBackAction(callMethod_);
  gameObject()->SetActive(false);
}

// Writes to the object called "Label" under the button; a missing button, label or text component
// is skipped silently.
void OptionsPage::SetCaption(const std::string& button, const std::string& text) {
  engine::GameObject* b = Child(button);
  engine::GameObject* label = b ? FindBelow(b, "Label") : nullptr;
  if (auto* t = label ? label->GetComponent<engine::Text>() : nullptr) t->text = text;
}

void OptionsPage::Hint(const std::string& english) {
  // Empty text clears the hint without going through the translation.
  if (engine::Text* t = txt_Hint.get()) t->text = english.empty() ? "" : Tr(english);
}

void OptionsPage::Refresh() {
  for (int v = 0; v < 3; ++v) {
    float value = Volume(v);
    if (engine::GameObject* fill = Child(std::string(kVolumeRows[v]) + "Bar"))
      if (engine::GameObject* f = FindBelow(fill, "Fill"))
        if (auto* image = f->GetComponent<engine::Image>()) image->fillAmount = value;
    // Rounds to the nearest whole percent: 0.456 becomes 45.6 and shows as "46%".
    if (engine::GameObject* label = Child(std::string(kVolumeRows[v]) + "Value"))
      if (auto* t = label->GetComponent<engine::Text>()) t->text = std::to_string(int(std::lround(value * 100.0f))) + "%";
  }
  SetCaption("Display", Tr(Options::fullScreen() ? "Fullscreen" : "Window"));
  SetCaption("CameraView", Tr(Options::cameraView() == "top" ? "Top" : "Behind"));
  for (int a = 0; a < KeyBindings::kActions; ++a)
    for (int s = 0; s < KeyBindings::kSlots; ++s) {
      const std::string& key = KeyBindings::KeysOf(static_cast<KeyBindings::Action>(a))[s];
      // The test for waitRow_ comes first because -1 must not index the rows. Only key rows are
      // ever stored there, so the row's index is an action and can be compared with a.
      bool waiting = waitRow_ >= 0 && Rows()[waitRow_].index == a && waitSlot_ == s;
      SetCaption(KeyButton(a, s), waiting ? "..." : key.empty() ? "-" : key);
    }
  MoveFocus();
}

// Rounds the sum to tenths before clamping: 0.73 plus 0.1 gives 0.83 and is stored as 0.8, while a
// step up from 1.0 stays at 1.0.
void OptionsPage::StepVolume(int which, float delta) {
  // Whole steps, so ten presses always reach the ends exactly.
  float v = std::clamp(std::round((Volume(which) + delta) * 10.0f) / 10.0f, 0.0f, 1.0f);
  if (which == 0) Options::SetMasterVolume(v);
  else if (which == 1) Options::SetMusicVolume(v);
  else Options::SetEffectsVolume(v);
  Refresh();
}

// The slot's meaning depends on the row: for a volume, 0 steps down and 1 steps up; for a key row
// it picks the key slot; the other rows ignore it. The row must be a valid index into Rows().
void OptionsPage::Activate(int row, int slot) {
  const Row r = Rows()[static_cast<size_t>(row)];
  switch (r.kind) {
    case RowKind::Volume: StepVolume(r.index, slot == 0 ? -kVolumeStep : kVolumeStep); break;
    case RowKind::Display: Options::SetFullScreen(!Options::fullScreen()); break;
    case RowKind::Camera: Options::SetCameraView(Options::cameraView() == "top" ? "behind" : "top"); break;
    case RowKind::Keys:
      // Only starts the wait; the binding changes later, in TakeKey. Choosing another key button
      // meanwhile moves the wait to that slot.
      waitRow_ = row;
      waitSlot_ = slot;
      Hint("Press a key");
      break;
    case RowKind::Reset:
      Options::ResetKeys();
      Hint("");
      break;
    // Returns at once, as a closed page needs no new captions.
    case RowKind::Close: Close(); return;
  }
  Refresh();
}

void OptionsPage::OnButtonClick(const std::string& name) {
  if (SoundsHandler::Instance) SoundsHandler::Instance->PlayButtonSound();
  // Tested before the active check below, since the page is normally closed when its open button
  // is pressed.
  if (name == kOpenButton) {
    // Like every menu button, opening waits until the settings page has arrived.
    if (StaticVariables::mGameState == eGAMESTATE::Settings) Show();
    return;
  }
  if (!isActiveAndEnabled()) return;
  std::vector<Row> rows = Rows();
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    // Stays -1 until the name matches a control of this row, so a name that fits no row changes
    // nothing.
    int slot = -1;
    if (r.kind == RowKind::Volume && name == std::string(kVolumeRows[r.index]) + "Down") slot = 0;
    if (r.kind == RowKind::Volume && name == std::string(kVolumeRows[r.index]) + "Up") slot = 1;
    if ((r.kind == RowKind::Display && name == "Display") || (r.kind == RowKind::Camera && name == "CameraView") ||
        (r.kind == RowKind::Reset && name == "ResetKeys") || (r.kind == RowKind::Close && name == kCloseButton))
      slot = 0;
    for (int s = 0; r.kind == RowKind::Keys && s < KeyBindings::kSlots; ++s)
      if (name == KeyButton(r.index, s)) slot = s;
    if (slot < 0) continue;
    // Moves the focus to the clicked control, so the keys carry on from there.
    row_ = static_cast<int>(i);
    slot_ = slot;
    Activate(row_, slot_);
    return;
  }
}

// One branch runs per update, so the Return press that starts a wait in Navigate is not also read
// by TakeKey in the same call.
void OptionsPage::Update() {
  if (waitingForKey()) TakeKey();
  else Navigate();
}

// The next key pressed goes to the waiting slot. Escape is the back key (it stops the wait).
void OptionsPage::TakeKey() {
  for (int code = SDL_SCANCODE_A; code < SDL_NUM_SCANCODES; ++code) {
    auto sc = static_cast<SDL_Scancode>(code);
    if (!Input::keyboard().pressed(sc) || sc == SDL_SCANCODE_ESCAPE) continue;
    std::string key = SDL_GetScancodeName(sc);
    auto action = static_cast<KeyBindings::Action>(Rows()[waitRow_].index);
    // A refused key leaves waitRow_ set, so the hint changes and the page goes on waiting for
    // another key.
    if (!Options::AssignKey(action, waitSlot_, key)) {
      Hint("That key is kept for the program");
      return;
    }
    waitRow_ = -1;
    Hint("");
    Refresh();
    return;
  }
}

void OptionsPage::Navigate() {
  auto& pad = Input::gamepads();
  auto pressed = [&](const char* key, SDL_GameControllerButton button) { return Input::GetKeyDown(key) || pad.pressed(button); };
  const int rows = static_cast<int>(Rows().size());
  // Packs row and slot into one number to notice a move: row 6, slot 1 is 61. This works while
  // slots stay below 10.
  int before = row_ * 10 + slot_;
  if (pressed("Down", SDL_CONTROLLER_BUTTON_DPAD_DOWN)) row_ = (row_ + 1) % rows;
  // Adding rows before taking the remainder keeps the value from going negative, so Up on row 0
  // lands on the last row.
  if (pressed("Up", SDL_CONTROLLER_BUTTON_DPAD_UP)) row_ = (row_ + rows - 1) % rows;
  // Read after the vertical move, so Left and Right act on the newly focused row.
  const Row r = Rows()[static_cast<size_t>(row_)];
  bool left = pressed("Left", SDL_CONTROLLER_BUTTON_DPAD_LEFT), right = pressed("Right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  if (r.kind == RowKind::Keys) {
    if (left) slot_ = 0;
    if (right) slot_ = 1;
  } else if (r.kind == RowKind::Volume && (left || right)) {
    StepVolume(r.index, left ? -kVolumeStep : kVolumeStep);
  } else if ((r.kind == RowKind::Display || r.kind == RowKind::Camera) && (left || right)) {
    // These settings have two values, so either direction flips to the other one.
    Activate(row_, 0);
  }
  // Rows without key slots go back to slot 0, so entering a key row from them starts at its first
  // slot.
  if (r.kind != RowKind::Keys) slot_ = std::min(slot_, 0);
  if (Input::GetKeyDown("Return") || Input::GetKeyDown("Space") || pad.pressed(SDL_CONTROLLER_BUTTON_A)) {
    // Volume rows are left out because Activate would take slot 0 as a step down.
    if (r.kind != RowKind::Volume) Activate(row_, slot_);
    if (SoundsHandler::Instance) SoundsHandler::Instance->PlayButtonSound();
  }
  if (row_ * 10 + slot_ != before) MoveFocus();
}

// The frame behind the focused control: the volume row's bar, the choice, the key slot, the button.
void OptionsPage::MoveFocus() {
  // The focus frame is optional; without it the page still works, only unmarked.
  engine::GameObject* frame = obj_Focus.get();
  if (!frame) return;
  const Row r = Rows()[static_cast<size_t>(row_)];
  std::string target;
  switch (r.kind) {
    case RowKind::Volume: target = std::string(kVolumeRows[r.index]) + "Bar"; break;
    case RowKind::Display: target = "Display"; break;
    case RowKind::Camera: target = "CameraView"; break;
    case RowKind::Keys: target = KeyButton(r.index, slot_); break;
    case RowKind::Reset: target = "ResetKeys"; break;
    case RowKind::Close: target = kCloseButton; break;
  }
  engine::GameObject* o = Child(target);
  auto* at = o ? o->GetComponent<engine::RectTransform>() : nullptr;
  auto* rt = frame->GetComponent<engine::RectTransform>();
  if (!at || !rt) return;
  // Close sits in the corner; the frame takes its own anchor to follow it.
  rt->anchorMin = at->anchorMin;
  rt->anchorMax = at->anchorMax;
  rt->pivot = at->pivot;
  // The frame is larger than its control: a 200 by 50 button gets a 228 by 64 frame.
  float pad = r.kind == RowKind::Volume ? 40.0f : 14.0f;
  rt->sizeDelta = at->sizeDelta + glm::vec2(pad * 2.0f, r.kind == RowKind::Volume ? 60.0f : 14.0f);
  // Growth spreads from the pivot, so an off-centre pivot needs a shift to keep the margins even.
  // For a button with pivot (1, 1) it is (14, 7); a centred pivot needs none.
  glm::vec2 shift = (at->pivot - glm::vec2(0.5f)) * glm::vec2(pad * 2.0f, 14.0f);
  rt->SetAnchoredPosition(at->anchoredPosition() + shift);
}
