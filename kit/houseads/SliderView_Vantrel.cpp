/*
 * Builds a row of pages once, then only moves it. Enabling the component starts a picture read for
 * each page still without one. Swipes and arrow names both end in Turn, which changes ShowingItem
 * alone; Update then glides the row towards that page and repaints the dots when ShowingItem
 * differs from PreviousItem. A page's index in items and its position in the recorded set are
 * different numbers once an installed game has been skipped: placing and dots use the index,
 * picture files and textures the position.
 */
#include "kit/houseads/SliderView_Vantrel.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"
#include "engine/input/Input.h"
#include "engine/media/PictureFile.h"
#include "engine/render/DynamicTextures.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "kit/core/VantrelLibHandler_Vantrel.h"
#include "kit/houseads/DownloadMiniGamesTask.h"
#include "kit/houseads/SliderMenuAdHandler.h"
#include "kit/houseads/SliderView_Item_vantrel.h"
#include "kit/social/GameDataHandler.h"

namespace {

// A page's picture is kept at most at this size (a larger one is averaged down on the worker).
constexpr int kPictureWidth = 1920;
constexpr int kPictureHeight = 1080;

// Without the library handler no game counts as installed, so every recorded one gets a page.
bool Installed(const std::string& package) {
  return VantrelLibHandler_Vantrel::Instance && VantrelLibHandler_Vantrel::Instance->IsGameAlreadyInstalled(package);
}

// Takes the recorded position, not the page index, so the texture carries the same number as the
// picture file it comes from.
std::string PageTexture(int position) { return "moregames_page" + std::to_string(position); }

// Swipes are measured in reference units, the same as referenceWidth(), so the quarter-screen test
// in Release does not depend on the screen's pixel count.
glm::vec3 PointerPosition() {
  const glm::vec2 p = engine::Input::PixelsToReference(engine::Input::pointerPixels());
  return {p.x, p.y, 0.0f};
}

}  // namespace

void SliderView_Vantrel::Load(engine::FieldReader& r) {
  Content = r.Get<engine::RectTransform>("Content");
  ScrollView = r.Object("ScrollView");
  ItemTemplate = r.Raw("ItemTemplate");
  // The definition is kept as raw JSON and spawned from only when the carousel first opens, so a
  // wrong kind of value is reported here, at load.
  if (!ItemTemplate.is_object()) r.Fail("ItemTemplate", "expected an object definition");
  CanvasScaler = r.Get<engine::Canvas>("CanvasScaler");
  dotSpacing = r.Float("dotSpacing", dotSpacing);
  CheckedImage = r.String("CheckedImage", CheckedImage);
  UnCheckedImage = r.String("UnCheckedImage", UnCheckedImage);
}

void SliderView_Vantrel::Awake() {
  if (!Instance) Instance = this;
}

void SliderView_Vantrel::OnDestroy() {
  // Only the registered component clears the slot; a second one that was destroyed would otherwise
  // take the first one's registration away.
  if (Instance == this) Instance = nullptr;
}

void SliderView_Vantrel::OnEnable() {
  // Comes before the loop below, which needs the pages in items.
  if (!made_) MakePages();
  // Reads cut short by an earlier close start again.
  for (auto& item : items)
    if (item && !item->hasPicture) StartCoroutine(LoadMenuAd(item, item->position));
  // The glide's speed until a swipe sets another, in reference units per Update.
  delta.x = 100.0f;
  // No page has index -1, so the next Update is certain to repaint the dots.
  PreviousItem = -1;
}

// Pages are made once, for the recorded set as it stands when the carousel first opens.
void SliderView_Vantrel::MakePages() {
  made_ = true;
  const GameDataHandler* data = GameDataHandler::Instance.get();
  if (!Content || !data || !data->GameData) return;
  const std::vector<std::string>& set = data->GameData->miniMoregames;
  for (int i = 0; i < static_cast<int>(set.size()); ++i) {
    // A skipped game leaves a gap in the positions but not in the row: of A, B and C with B
    // installed, A is page 0 at position 0 and C is page 1 at position 2.
    if (Installed(set[static_cast<size_t>(i)])) continue;
    engine::GameObject* page = engine::SceneFile::Spawn(ItemTemplate, "SliderView_Vantrel.ItemTemplate", *gameObject()->scene(),
                                                        Content->gameObject());
    page->name = "Page" + std::to_string(items.size());
    auto* item = page->AddComponent<SliderView_Item_vantrel>();
    item->MainView = ScrollView;
    item->pkg = set[static_cast<size_t>(i)];
    item->position = i;
    engine::RectTransform* rt = engine::RectTransform::Of(page);
    rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.0f, 0.5f);
    // The page is not in items yet, so the list's size is this page's own index: at a width of
    // 1280 the third page goes to x = 2560.
    rt->SetAnchoredPosition({referenceWidth() * static_cast<float>(items.size()), 0.0f});
    page->transform().localScale = glm::vec3(1.0f);
    // Runs after the package, position and place are set, so what wakes on the page can already
    // use them.
    page->RunAwakeAndEnable();
    items.emplace_back(item);
  }
  childCount = static_cast<int>(items.size());
  Content->sizeDelta.x = referenceWidth() * static_cast<float>(childCount);
  PlaceDots();
}

// Dot k stands for page k, the row centred; pages past the scene's dots have none.
void SliderView_Vantrel::PlaceDots() {
  SliderMenuAdHandler* handler = SliderMenuAdHandler::Instance.get();
  if (!handler) return;
  const int shown = std::min(childCount, static_cast<int>(handler->Dots.size()));
  // Goes over all the dots, not just the shown ones, so that the surplus is switched off.
  for (int k = 0; k < static_cast<int>(handler->Dots.size()); ++k) {
    engine::Image* dot = handler->Dots[static_cast<size_t>(k)].get();
    if (!dot) continue;
    dot->gameObject()->SetActive(k < shown);
    // The division is in floating point, which keeps an even row centred: with a spacing of 40,
    // three dots stand at -40, 0 and 40, four at -60, -20, 20 and 60.
    engine::RectTransform::Of(dot->gameObject())->SetAnchoredPosition({(static_cast<float>(k) - (shown - 1) / 2.0f) * dotSpacing, 0.0f});
  }
}

engine::Co SliderView_Vantrel::LoadMenuAd(engine::Ref<SliderView_Item_vantrel> item, int i) {
  // Shared ownership lets the result outlive this coroutine when the carousel closes during the
  // read.
  auto loaded = std::make_shared<engine::PictureFile::Loaded>();
  engine::Co read = engine::PictureFile::ReadAsync(DownloadMiniGamesTask::PicturePath(i), kPictureWidth, kPictureHeight, loaded);
  co_await read;
  // The page is looked up again after the wait, because it may have been destroyed meanwhile.
  SliderView_Item_vantrel* page = item.get();
  if (!page) co_return;
  // hasPicture stays false on this path, so the next opening tries the file again.
  if (loaded->image.empty()) {
    engine::Log::Warning("More games: no picture for page of " + page->pkg + " (" + loaded->error + ")");
    co_return;
  }
  engine::DynamicTextures::Set(PageTexture(i), std::move(loaded->image));
  if (auto* raw = page->gameObject()->GetComponentInChildren<engine::RawImage>(true)) {
    raw->texture = "dyn:" + PageTexture(i);
    raw->gameObject()->SetActive(true);
  }
  // Set even if the page has no RawImage: it says that the file was read, and keeps OnEnable from
  // reading it again.
  page->hasPicture = true;
}

void SliderView_Vantrel::Turn(int step) {
  if (childCount <= 0) return;
  // In C++ a remainder keeps the sign of the dividend, hence the added childCount and second
  // remainder: with four pages, a step of -1 from page 0 gives -1, then 3. The check above also
  // prevents a division by zero.
  ShowingItem = ((ShowingItem + step) % childCount + childCount) % childCount;
}

// Sets no speed of its own: the row glides at whatever delta.x last held. Other names are ignored.
void SliderView_Vantrel::Arrow(const std::string& arrowType) {
  if (arrowType == "Left") Turn(-1);
  else if (arrowType == "Right") Turn(1);
}

void SliderView_Vantrel::Update() {
  const glm::vec3 pointer = PointerPosition();
  if (engine::Input::pointerDown()) {
    lastPos = firstPos = pointer;
    isDragging = true;
  }
  if (engine::Input::pointerHeld() && isDragging) {
    // The movement since the previous frame, not since the press; Release therefore judges how the
    // swipe ended, and needs firstPos for its whole length.
    delta = pointer - lastPos;
    engine::Log::Info("delta X : " + std::to_string(delta.x));
    engine::Log::Info("delta Y : " + std::to_string(delta.y));
    lastPos = pointer;
  }
  if (engine::Input::pointerUp() && isDragging) Release(pointer);
  // The row rests while the pointer is down. Release clears isDragging, so the glide begins in the
  // same Update that ends the swipe.
  if (!isDragging) Glide();
  if (ShowingItem != PreviousItem) ShowDots();
}

// A swipe still moving when it ends turns the page by its direction; one that stopped turns it
// only when it went far enough. The swipe's last movement sets the glide's speed.
void SliderView_Vantrel::Release(glm::vec3 pointer) {
  // Movement to the right brings back the previous page, movement to the left brings the next.
  if (delta.x > 0.0f) {
    Turn(-1);
  } else if (delta.x < 0.0f) {
    Turn(1);
  } else {
    const float d = pointer.x - firstPos.x;
    // Whole-number division, and the distance must exceed it: at a width of 1280 a drag of 320
    // leaves the page, one of 321 to the right turns back.
    if (std::fabs(d) > static_cast<float>(static_cast<int>(referenceWidth()) / 4)) Turn(d > 0.0f ? -1 : 1);
    delta.x = 50.0f;
  }
  // Keeps the speed between 30 and 100: 12 becomes 50 and -240 becomes 100. The lost sign does not
  // matter, as Glide takes the absolute value, but a speed of zero would leave the row short of
  // its page.
  if (std::fabs(delta.x) < 30.0f) delta.x = 50.0f;
  else if (std::fabs(delta.x) > 100.0f) delta.x = 100.0f;
  isDragging = false;
}

void SliderView_Vantrel::Glide() {
  engine::RectTransform* row = Content.get();
  if (!row) return;
  const float target = -(referenceWidth() * static_cast<float>(ShowingItem));
  const float x = row->anchoredPosition().x;
  const float step = std::fabs(delta.x);
  // The last step is cut to the remaining distance, or the row would swing around its target. With
  // the target at -1280 and a speed of 100, x goes from 0 to -100 and so on to -1200, then
  // straight to -1280.
  const float next = std::fabs(target - x) <= step ? target : x + (target > x ? step : -step);
  row->SetAnchoredPosition({next, 0.0f});
}

void SliderView_Vantrel::ShowDots() {
  PreviousItem = ShowingItem;
  SliderMenuAdHandler* handler = SliderMenuAdHandler::Instance.get();
  if (!handler) return;
  // When the shown page lies beyond the last dot, no index matches and every dot gets the
  // unchecked image.
  for (size_t k = 0; k < handler->Dots.size(); ++k)
    if (engine::Image* dot = handler->Dots[k].get()) dot->sprite = static_cast<int>(k) == ShowingItem ? CheckedImage : UnCheckedImage;
}

int SliderView_Vantrel::PageOf(const std::string& package) const {
  for (size_t k = 0; k < items.size(); ++k)
    if (items[k] && items[k]->pkg == package) return static_cast<int>(k);
  return -1;
}

SliderView_Item_vantrel* SliderView_Vantrel::Showing() const {
  // ShowingItem is 0 even with no pages, so the upper bound is what yields null for an empty
  // carousel.
  return ShowingItem >= 0 && ShowingItem < childCount ? items[static_cast<size_t>(ShowingItem)].get() : nullptr;
}

int SliderView_Vantrel::CheckedDot() const {
  SliderMenuAdHandler* handler = SliderMenuAdHandler::Instance.get();
  if (!handler) return -1;
  for (size_t k = 0; k < handler->Dots.size(); ++k) {
    const engine::Image* dot = handler->Dots[k].get();
    // Reads the result back from the scene instead of ShowingItem, and passes over dots that
    // PlaceDots switched off.
    if (dot && dot->gameObject()->activeSelf() && dot->sprite == CheckedImage) return static_cast<int>(k);
  }
  return -1;
}

int SliderView_Vantrel::PicturesShown() const {
  int n = 0;
  for (const auto& item : items) n += item && item->hasPicture;
  return n;
}

float SliderView_Vantrel::referenceWidth() const { return CanvasScaler ? CanvasScaler->referenceResolution.x : 1280.0f; }

float SliderView_Vantrel::contentX() const { return Content ? Content->anchoredPosition().x : 0.0f; }
