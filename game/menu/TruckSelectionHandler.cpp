/*
 * Runs the truck page: browsing trucks, showing their figures, and unlocking them by coins,
 * videos, sharing or a countdown. Browsing and unlocking lead to SetSelectedTruck, which redraws
 * the page from iSelectedTruck and the stored unlock state. The countdown's end time is kept in
 * ServiceKit, while Update only lowers a local number of seconds. Entry and exit animations are
 * coroutines sharing one handle, so starting one replaces the other.
 */
#include "game/menu/TruckSelectionHandler.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Time.h"
#include "engine/core/Tweens.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/bridge/ExternalInterfaceHandler.h"
#include "game/bridge/ServiceKit.h"
#include "game/menu/DateText.h"
#include "game/menu/LanguageHandler.h"
#include "game/menu/MenuPageHandler.h"
#include "game/state/StaticVariables.h"

using engine::Ease;
using engine::GameObject;

namespace {

// An unset or dead reference is skipped, so a scene may omit parts of the page.
void SetActive(const engine::Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
  if (engine::Text* text = t.get()) text->text = s;
}


// Truck records (speed, gallonsCapacity, videoToUnlock, BuyCost; other members ignored).
bool ReadDetails(const nlohmann::json& list, std::vector<TruckDetails>& out) {
  if (!list.is_array()) return false;
  // Cleared before reading, so a failure part-way leaves only the records read so far and the
  // caller must act on false.
  out.clear();
  try {
    for (const auto& t : list) {
      if (!t.is_object()) return false;
      TruckDetails d;
      // A missing member reads as 0, but one of the wrong type throws, which the catch below turns
      // into false.
      d.speed = t.value("speed", 0);
      d.gallonsCapacity = t.value("gallonsCapacity", 0);
      d.videoToUnlock = t.value("videoToUnlock", 0);
      d.BuyCost = t.value("BuyCost", 0);
      out.push_back(d);
    }
  } catch (const nlohmann::json::exception&) {
    return false;
  }
  return true;
}

const std::string kUnlockedToast = "Congratulations, Selected Truck is Unlocked..!!";

}  // namespace

void TruckSelectionHandler::Load(engine::FieldReader& r) {
  auto parts = [&](const char* key) {
    auto objects = r.Objects(key);
    return UiMotion::Parts(objects.begin(), objects.end());
  };
  for (GameObject* o : r.Objects("Trucks")) Trucks.emplace_back(o);
  obj_TruckStage = r.Object("obj_TruckStage");
  iSelectedTruck = r.Int("iSelectedTruck", iSelectedTruck);
  obj_Next = r.Object("obj_Next");
  obj_Prev = r.Object("obj_Prev");
  if (r.Has("truckData")) {
    std::string path = r.String("truckData", "");
    std::ifstream in(engine::SceneFile::ContentRoot() / path);
    // Exceptions are turned off, so malformed text yields a discarded value that fails the
    // is_object test below.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!in || !doc.is_object() || !doc.contains("trucks")) r.Fail("truckData", "cannot read truck file '" + path + "'");
    if (!ReadDetails(doc["trucks"], _TruckDetails)) r.Fail("truckData", "truck file '" + path + "': expected an array of truck records");
  }
  // Read after the truck file, so records written in the scene replace those from the file.
  if (r.Has("_TruckDetails") && !ReadDetails(r.Raw("_TruckDetails"), _TruckDetails))
    r.Fail("_TruckDetails", "expected an array of truck records");
  obj_Play = r.Object("obj_Play");
  obj_lock = r.Object("obj_lock");
  obj_Buy = r.Object("obj_Buy");
  txt_TruckCost = r.Get<engine::Text>("txt_TruckCost");
  obj_VideoToUnlock = r.Object("obj_VideoToUnlock");
  TimerText = r.Get<engine::Text>("TimerText");
  obj_FbShare = r.Object("obj_FbShare");
  txt_VideoCount = r.Get<engine::Text>("txt_VideoCount");
  txt_TruckSpeed = r.Get<engine::Text>("txt_TruckSpeed");
  txt_TruckCapacity = r.Get<engine::Text>("txt_TruckCapacity");
  canvas_BG = r.Get<engine::CanvasGroup>("canvas_BG");
  obj_ScalingButtons = parts("obj_ScalingButtons");
  obj_TopBarMovement = parts("obj_TopBarMovement");
  obj_Title = r.Object("obj_Title");
  obj_TruckDetailsUI = r.Object("obj_TruckDetailsUI");
  obj_BackBtn = r.Object("obj_BackBtn");
  obj_MoreGames = r.Object("obj_MoreGames");
  obj_FreeCashBtn = r.Object("obj_FreeCashBtn");
}

void TruckSelectionHandler::Awake() {
  Instance = this;
  setDefualtTimerToUnlock();
}

// Makes sure a readable countdown end is stored. A valid one is left alone, even when it has
// passed, so calling this again does not extend the wait.
void TruckSelectionHandler::setDefualtTimerToUnlock() {
  ServiceKit& kit = ServiceKit::Current();
  std::string end = kit.VehicleUnlockTimer();
  // An end that cannot be read counts as never set.
  if (!end.empty() && DateText::Parse(end)) return;
  if (!end.empty()) engine::Log::Warning("truck 2 countdown end '" + end + "' unreadable; starting it afresh");
  // The end is stored as a point in time, not a remaining duration: with 8 unlock hours it lies
  // 28800 seconds from now. Widening before the multiplication keeps the product in 64 bits.
  kit.SetVehicleUnlockTimer(DateText::Format(engine::Clock::Now().AddSeconds(static_cast<int64_t>(kit.Vehicle2UnlockHours()) * 3600)));
}

void TruckSelectionHandler::OnEnable() {
  // OnDisable clears Instance, so a page that is shown again has to register itself here.
  if (!Instance) Instance = this;
  SetActive(obj_TruckStage, true);
  if (StaticVariables::T2ndVehicleClaimed) {
    iSelectedTruck = kCountdownTruck;
    // Cleared once used, so the claimed truck is preselected for one opening and later ones return
    // to the stored selection.
    StaticVariables::T2ndVehicleClaimed = false;
  } else {
    iSelectedTruck = StaticVariables::iSelectedVehicle;
  }
  SetSelectedTruck();
}

void TruckSelectionHandler::OnDisable() {
  if (Instance == this) Instance = nullptr;
  // Showing the page again restarts the countdown through SetSelectedTruck if its truck is still
  // locked.
  isTimerRunning = false;
  SetActive(obj_TruckStage, false);
}

// Never below 1, which keeps the clamp in SetSelectedTruck valid when the scene lists no trucks.
int TruckSelectionHandler::TruckCount() const { return std::max(1, static_cast<int>(Trucks.size())); }

// Trucks are numbered from 1, so truck 1 is record 0. Without a record the result is null, and
// callers show zeros.
const TruckDetails* TruckSelectionHandler::Details(int truck) const {
  if (truck < 1 || truck > static_cast<int>(_TruckDetails.size())) return nullptr;
  return &_TruckDetails[truck - 1];
}

// The single redraw of the page: it clamps the number, swaps the model, updates arrows and
// figures, then picks the locked or unlocked controls. Call it after any change to iSelectedTruck
// or to the unlock state.
void TruckSelectionHandler::SetSelectedTruck() {
  // A stored selection from outside the range (a damaged store) still shows a real truck.
  iSelectedTruck = std::clamp(iSelectedTruck, 1, TruckCount());
  for (auto& t : Trucks) SetActive(t, false);
  // TruckCount reports 1 for an empty list, so the index needs its own check.
  if (iSelectedTruck <= static_cast<int>(Trucks.size())) SetActive(Trucks[iSelectedTruck - 1], true);
  CheckForNextPreviousVisibility();
  const TruckDetails* d = Details(iSelectedTruck);
  SetText(txt_TruckSpeed, std::to_string(d ? d->speed : 0) + " " + LanguageHandler::GetCurrentLanguageText("kmph"));
  SetText(txt_TruckCapacity, std::to_string(d ? d->gallonsCapacity : 0) + " " + LanguageHandler::GetCurrentLanguageText("gallons"));
  if (StaticVariables::IsVehicleUnlocked(iSelectedTruck)) ShowUnlocked();
  else ShowLocked();
}

void TruckSelectionHandler::ShowUnlocked() {
  // Merely browsing to an unlocked truck selects it for play. ShowLocked leaves the stored
  // selection alone.
  StaticVariables::iSelectedVehicle = iSelectedTruck;
  SetActive(obj_lock, false);
  SetActive(obj_Play, true);
  SetActive(obj_Buy, false);
  SetActive(obj_FbShare, false);
  SetActive(obj_VideoToUnlock, false);
  isTimerRunning = false;
}

// Hides every control first, then shows one way to unlock: the countdown panel for
// kCountdownTruck, or the price for any other truck.
void TruckSelectionHandler::ShowLocked() {
  SetActive(obj_lock, true);
  SetActive(obj_Play, false);
  SetActive(obj_Buy, false);
  SetActive(obj_FbShare, false);
  SetActive(obj_VideoToUnlock, false);
  isTimerRunning = false;
  if (iSelectedTruck == kCountdownTruck) {
    SetActive(obj_VideoToUnlock, true);
    StartCountdown();
    return;
  }
  SetActive(obj_Buy, true);
  const TruckDetails* d = Details(iSelectedTruck);
  SetText(txt_TruckCost, std::to_string(d ? d->BuyCost : 0));
}

void TruckSelectionHandler::StartCountdown() {
  setDefualtTimerToUnlock();
  // Despite its name, previousTime holds the countdown's end.
  previousTime = DateText::Parse(ServiceKit::Current().VehicleUnlockTimer()).value_or(engine::Clock::Now());
  // The remaining time is worked out from the clock on each start, so time spent away from the
  // page counts. While the page is open, TickCountdown lowers it by frame time.
  targetTimer = static_cast<float>(previousTime.seconds() - engine::Clock::Now().seconds());
  isTimerRunning = true;
  // Shown at once, so the panel never opens on an old or empty text.
  timeSpan = std::max<int64_t>(0, static_cast<int64_t>(targetTimer));
  SetText(TimerText, FormatCountdown(timeSpan));
}

void TruckSelectionHandler::Update() {
  if (isTimerRunning) TickCountdown(engine::Time::deltaTime());
}

void TruckSelectionHandler::TickCountdown(float dt) {
  targetTimer -= dt;
  if (targetTimer <= 0.0f) {
    isTimerRunning = false;
    Unlock(kCountdownTruck);
    // Redraws through ShowUnlocked, since only the countdown truck's view keeps the timer running.
    // The lines below then leave the text at 00:00:00.
    SetSelectedTruck();
  }
  timeSpan = std::max<int64_t>(0, static_cast<int64_t>(targetTimer));
  SetText(TimerText, FormatCountdown(timeSpan));
}

// 3725 seconds gives "01:02:05": 1 hour, 62 % 60 = 2 minutes and 5 seconds.
std::string TruckSelectionHandler::FormatCountdown(int64_t seconds) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", static_cast<int>(seconds / 3600 % 24), static_cast<int>(seconds / 60 % 60),
                static_cast<int>(seconds % 60));
  return buf;
}

// The first truck has no previous arrow and the last no next arrow; a single truck has neither.
void TruckSelectionHandler::CheckForNextPreviousVisibility() {
  SetActive(obj_Prev, iSelectedTruck > 1);
  SetActive(obj_Next, iSelectedTruck < TruckCount());
}

void TruckSelectionHandler::OnNextClick() {
  // May step past the last truck; the clamp in SetSelectedTruck brings it back.
  iSelectedTruck += 1;
  SetSelectedTruck();
}

void TruckSelectionHandler::OnPrevClick() {
  if (iSelectedTruck == 1) return;
  iSelectedTruck -= 1;
  SetSelectedTruck();
}

void TruckSelectionHandler::OnBuy() {
  const TruckDetails* d = Details(iSelectedTruck);
  int cost = d ? d->BuyCost : 0;
  // Coins equal to the price are enough. With fewer, the coin shop opens and nothing is unlocked.
  if (StaticVariables::iTotalCoins < cost) {
    if (MenuPageHandler::Instance) MenuPageHandler::Instance->onButtonClick("CoinShop");
    return;
  }
  onBuySuccess();
  StaticVariables::iTotalCoins -= cost;
}

void TruckSelectionHandler::Unlock(int truck) { StaticVariables::UnlockVehicle(truck); }

// Shared by coin purchases and the last rewarded video, so it touches no coins; OnBuy takes the
// price itself.
void TruckSelectionHandler::onBuySuccess() {
  Unlock(iSelectedTruck);
  SetSelectedTruck();
  ExternalInterfaceHandler::Instance->ShowToastMsg(LanguageHandler::GetCurrentLanguageText(kUnlockedToast));
}

void TruckSelectionHandler::onShareSuccess() {
  // Sharing unlocks truck 3 whichever truck is on show; the redraw that follows is for the
  // selected one.
  Unlock(3);
  SetSelectedTruck();
  ExternalInterfaceHandler::Instance->ShowToastMsg(LanguageHandler::GetCurrentLanguageText(kUnlockedToast));
}

void TruckSelectionHandler::OnWatchVideoSuccess() {
  // Each truck has its own stored video count, so progress on one does not help another.
  std::string key = kVideoKeyPrefix + std::to_string(iSelectedTruck);
  int n = engine::Preferences::Instance().GetInt(key, 0) + 1;
  engine::Preferences::Instance().SetInt(key, n);
  const TruckDetails* d = Details(iSelectedTruck);
  // With videoToUnlock 3, the first two videos only redraw the page and the third unlocks the
  // truck.
  if (n < (d ? d->videoToUnlock : 0)) SetSelectedTruck();
  else onBuySuccess();
}

void TruckSelectionHandler::UpdateBGCanvas(float val) {
  if (engine::CanvasGroup* bg = canvas_BG.get()) bg->alpha = val;
}

void TruckSelectionHandler::EntryAnimation(eGAMESTATE mState, float _fDelaytime) {
  // Stopping the running sequence first keeps an entry and an exit from moving the same parts at
  // once.
  StopCoroutine(sequence_);
  sequence_ = StartCoroutine(EntrySequence(mState, _fDelaytime));
}

void TruckSelectionHandler::ExitAnimation() {
  StopCoroutine(sequence_);
  sequence_ = StartCoroutine(ExitSequence());
}

namespace {

// Side parts start off-screen at these anchored x and slide in by their own distance.
constexpr float kSideStartX = -275.0f;
// Starts on the other side and slides left: 350 - 312 leaves it at 38, while the details panel
// ends at -275 + 395 = 120.
constexpr float kFreeCashStartX = 350.0f;
constexpr float kBgFadeSeconds = 0.15f;
constexpr float kAfterFade = 0.25f;

}  // namespace

// Puts every part in its hidden start position before the first wait, so nothing shows in place
// during the delay. Then the background, top bar, buttons and side parts come in one after
// another.
engine::Co TruckSelectionHandler::EntrySequence(eGAMESTATE mState, float _fDelaytime) {
  if (engine::CanvasGroup* bg = canvas_BG.get()) {
    // A fade left from an earlier entry would otherwise overwrite the alpha set next.
    UiMotion::StopTweens(bg->gameObject());
    bg->alpha = 0.0f;
  }
  UiMotion::ResetTopBarAndButtons(obj_TopBarMovement, obj_ScalingButtons);
  for (GameObject* side : {obj_TruckDetailsUI.get(), obj_BackBtn.get(), obj_MoreGames.get()}) {
    UiMotion::StopTweens(side);
    UiMotion::SetAnchoredX(side, kSideStartX);
  }
  UiMotion::StopTweens(obj_FreeCashBtn.get());
  UiMotion::SetAnchoredX(obj_FreeCashBtn.get(), kFreeCashStartX);
  co_await engine::WaitForSeconds(_fDelaytime);
  if (engine::CanvasGroup* bg = canvas_BG.get()) {
    // The tween runs apart from this coroutine, so its callback holds a reference it can test
    // instead of a bare this.
    engine::Ref<TruckSelectionHandler> self(this);
    engine::Tweens::Value(bg->gameObject(), 0.0f, 1.0f, kBgFadeSeconds, [self](float v) {
      if (self) self->UpdateBGCanvas(v);
    });
  }
  co_await engine::WaitForSeconds(kBgFadeSeconds);
  // The top bar starts 0.15 + 0.25 = 0.4 seconds after the fade begins.
  co_await engine::WaitForSeconds(kAfterFade);
  co_await UiMotion::SlideInTopBar(&obj_TopBarMovement);
  co_await UiMotion::ScaleInButtons(&obj_ScalingButtons);
  struct Slide {
    // Held as a Ref because the loop suspends between slides and a part may be destroyed
    // meanwhile; the pointer is fetched anew each round.
    engine::Ref<GameObject> part;
    float delta;
    float wait;
  };
  // The details panel waits for its full slide before the next part starts; the later ones overlap
  // by the shorter stagger.
  const Slide slides[] = {{obj_TruckDetailsUI, 395.0f, UiMotion::kSlideSeconds},
                          {obj_BackBtn, 453.0f, UiMotion::kStagger},
                          {obj_MoreGames, 480.0f, UiMotion::kStagger},
                          {obj_FreeCashBtn, -312.0f, UiMotion::kStagger}};
  for (const Slide& s : slides) {
    // A part the page lacks is skipped together with its wait.
    GameObject* part = s.part.get();
    if (!part) continue;
    UiMotion::SlideLocalX(part, s.delta, UiMotion::kSlideSeconds, Ease::EaseOutCubic);
    co_await engine::WaitForSeconds(s.wait);
  }
  // Set last, so the requested state takes effect only once the entry has played through; a
  // sequence stopped early does not set it.
  StaticVariables::mGameState = mState;
}

engine::Co TruckSelectionHandler::ExitSequence() {
  co_await engine::WaitForSeconds(0.1f);
  // Deactivating the page leads to OnDisable, which hides the truck stage and stops the countdown.
  gameObject()->SetActive(false);
}
