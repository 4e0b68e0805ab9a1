/*
 * Shows one promoted game's icon in the menu and opens the more-games carousel when it is tapped.
 * Start gathers the recorded games that are not installed, and LoadIcon picks one at random and
 * reads its stored picture. OnButtonClick routes the scene's button names to the icon, the close
 * control and the carousel. While the carousel is open, an entry on the back stack can close it,
 * and closing draws an icon again.
 */
#include "kit/houseads/SliderMenuAdHandler.h"

#include <algorithm>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/media/PictureFile.h"
#include "engine/render/DynamicTextures.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "kit/core/PluginManager.h"
#include "kit/core/ServerDataHandler.h"
#include "kit/core/StackManager.h"
#include "kit/core/VantrelLibHandler_Vantrel.h"
#include "kit/houseads/DownloadMiniGamesTask.h"
#include "kit/houseads/SliderView_Item_vantrel.h"
#include "kit/houseads/SliderView_Vantrel.h"
#include "kit/social/GameDataHandler.h"

namespace {

// An icon is kept at most at this size.
constexpr int kIconSide = 512;

const GameData* Record() {
  const GameDataHandler* data = GameDataHandler::Instance.get();
  // Null stands for both a missing handler and a handler without a record, so callers need a
  // single check.
  return data && data->GameData ? &*data->GameData : nullptr;
}

StackManager* Stack() {
  return VantrelLibHandler_Vantrel::Instance ? VantrelLibHandler_Vantrel::Instance->StackManager : nullptr;
}

}  // namespace

void SliderMenuAdHandler::Load(engine::FieldReader& r) {
  SliderMenuAd = r.Object("SliderMenuAd");
  SliderMenuAdIcon = r.Object("SliderMenuAdIcon");
  for (engine::GameObject* dot : r.Objects("Dots")) {
    auto* image = dot->GetComponent<engine::Image>();
    if (!image) r.Fail("Dots", "object '" + dot->name + "' has no image");
    Dots.emplace_back(image);
  }
}

void SliderMenuAdHandler::Awake() {
  if (!Instance) Instance = this;
  if (SliderMenuAd) SliderMenuAd->SetActive(false);
  if (SliderMenuAdIcon) SliderMenuAdIcon->SetActive(false);
}

void SliderMenuAdHandler::Start() { ShowMenuAdIcon(); }

void SliderMenuAdHandler::OnDestroy() {
  // An open carousel's entry would otherwise stay on the stack with a callback whose handler is
  // gone.
  if (StackManager* stack = Stack(); stack && backEntry_) stack->Remove(backEntry_);
  if (Instance == this) Instance = nullptr;
}

bool SliderMenuAdHandler::SetShowable() {
  const GameData* record = Record();
  if (!record || !ServerDataHandler::Instance) return false;
  const MiniMoreGames& set = ServerDataHandler::Instance->CommonData.MiniMoreGames;
  const bool online = PluginManager::Instance && PluginManager::Instance->isInternetAvailable;
  // Online with the set enabled, only the configured version counts: recorded 3 against configured
  // 4 gives false until the new set is recorded. In the other cases any recorded game is enough.
  if (online && set.isEnabled) return record->miniMoregamesVersion == set.version;
  return !record->miniMoregames.empty();
}

void SliderMenuAdHandler::RefreshCandidates() {
  const GameData* record = Record();
  if (!record) return;
  for (const std::string& pkg : record->miniMoregames) {
    const bool installed = VantrelLibHandler_Vantrel::Instance && VantrelLibHandler_Vantrel::Instance->IsGameAlreadyInstalled(pkg);
    // Adds but never removes, and skips duplicates: with a, b, c recorded and b installed, an
    // empty pkgs becomes a, c, and a second call leaves it unchanged.
    if (!installed && std::find(pkgs.begin(), pkgs.end(), pkg) == pkgs.end()) pkgs.push_back(pkg);
  }
}

void SliderMenuAdHandler::ShowMenuAdIcon() {
  if (!SetShowable()) return;
  RefreshCandidates();
  StartCoroutine(LoadIcon(SliderMenuAdIcon));
}

engine::Co SliderMenuAdHandler::LoadIcon(engine::Ref<engine::GameObject> icon) {
  const GameData* record = Record();
  if (pkgs.empty() || !record) {
    // With -1, iconPackage returns an empty string instead of an earlier choice.
    iconIndex = -1;
    ShowMoreGamesSideOff();
    co_return;
  }
  iconIndex = engine::Random::Range(0, static_cast<int>(pkgs.size()));
  const auto at = std::find(record->miniMoregames.begin(), record->miniMoregames.end(), pkgs[static_cast<size_t>(iconIndex)]);
  if (at == record->miniMoregames.end()) {
    ShowMoreGamesSideOff();
    co_return;
  }
  // Icon files are numbered by position in the recorded list, not in pkgs. With a, b, c recorded
  // and pkgs holding a, c, index 1 is c, k is 2 and AD2_I.png is read.
  const int k = static_cast<int>(at - record->miniMoregames.begin());
  auto loaded = std::make_shared<engine::PictureFile::Loaded>();
  engine::Co read = engine::PictureFile::ReadAsync(DownloadMiniGamesTask::IconPath(k), kIconSide, kIconSide, loaded);
  co_await read;
  // The icon object can be destroyed during the read, so the Ref is resolved only now; record is
  // not touched after the wait.
  engine::GameObject* shown = icon.get();
  if (!shown) co_return;
  if (loaded->image.empty()) {
    ShowMoreGamesSideOff();
    co_return;
  }
  engine::DynamicTextures::Set(kIconTexture, std::move(loaded->image));
  if (auto* raw = shown->GetComponentInChildren<engine::RawImage>(true)) raw->texture = std::string("dyn:") + kIconTexture;
  shown->SetActive(true);
}

std::string SliderMenuAdHandler::iconPackage() const {
  return iconIndex >= 0 && iconIndex < static_cast<int>(pkgs.size()) ? pkgs[static_cast<size_t>(iconIndex)] : std::string();
}

bool SliderMenuAdHandler::ShowMenuAdSlider() {
  if (!SetShowable() || !SliderMenuAd) return false;
  SliderMenuAd->SetActive(true);
  SliderView_Vantrel* slider = SliderView_Vantrel::Instance.get();
  // A carousel without a page (every game installed since) closes again at once.
  if (!slider || slider->childCount == 0) {
    SliderMenuAd->SetActive(false);
    return false;
  }
  return true;
}

void SliderMenuAdHandler::OnIconClick() {
  if (!ShowMenuAdSlider()) {
    ShowMoreGamesSideOff();
    return;
  }
  // Not null here, because ShowMenuAdSlider returns true only after finding the carousel.
  SliderView_Vantrel* slider = SliderView_Vantrel::Instance.get();
  slider->isDragging = false;
  // The icon's game, whichever games the pages skipped.
  slider->ShowingItem = std::max(0, slider->PageOf(iconPackage()));
  if (StackManager* stack = Stack()) {
    engine::Ref<SliderMenuAdHandler> self(this);
    // The returned entry is kept because OnSliderAdClose and OnDestroy need it to take the entry
    // off the stack again.
    backEntry_ = stack->PushUnlessTop(backEntry_, [self] {
      if (self) self->OnSliderAdClose();
    });
  }
}

void SliderMenuAdHandler::OnSliderAdClose() {
  if (StackManager* stack = Stack(); stack && backEntry_) stack->Remove(backEntry_);
  // Cleared so that OnDestroy does not remove the same entry a second time.
  backEntry_.reset();
  if (SliderMenuAd) SliderMenuAd->SetActive(false);
  StartCoroutine(LoadIcon(SliderMenuAdIcon));
}

void SliderMenuAdHandler::ShowMoreGamesSideOff() {
  if (SliderMenuAdIcon) SliderMenuAdIcon->SetActive(false);
}

// Names that match no branch are ignored. The arrows and DownloadNow do nothing while no carousel
// exists; the icon and close branches do not depend on the pointer read here.
void SliderMenuAdHandler::OnButtonClick(const std::string& buttonName) {
  SliderView_Vantrel* slider = SliderView_Vantrel::Instance.get();
  if (buttonName == "SliderMenuAdIcon") OnIconClick();
  else if (buttonName == "SliderClose") OnSliderAdClose();
  else if (buttonName == "Left" || buttonName == "Right") {
    if (slider) slider->Arrow(buttonName);
  } else if (buttonName == "DownloadNow") {
    if (SliderView_Item_vantrel* page = slider ? slider->Showing() : nullptr) page->DownloadNow();
  }
}
