/*
 * Draws a fixed grid of text cells on a canvas and reuses it for each table. Awake builds the
 * hidden panel with its title, headings, cells and close button, so it must have run before Show
 * or SetRows touches them. Show fills the texts and reveals the panel; Close hides it and runs the
 * stored close action.
 */
#include "sdk/playgames/GamesScreen.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace sdk {

namespace {
constexpr const char* kName = "GamesScreen";
constexpr size_t kColumns = 3;
constexpr float kTableWidth = 900.0f;
constexpr float kRowHeight = 44.0f;
// Rows go down from here: the tenth is at 150 - 9 * 44 = -246 and reaches down to -268, where the
// close button begins (-300 plus half of 64). More or taller rows would run into the button.
constexpr float kFirstRowY = 150.0f;
// Column centres and widths of the three-column table, as shares of its width.
constexpr float kColumnX[kColumns] = {-0.29f, 0.1f, 0.36f};
// At a table width of 900 the first column is centred at -261 and 378 wide, so it spans -450 to
// -72; the second spans -45 to 225 and the third 234 to 414.
constexpr float kColumnWidth[kColumns] = {0.42f, 0.3f, 0.2f};

}  // namespace

GamesScreen& GamesScreen::Get() {
  engine::Engine& e = engine::Engine::Get();
  // A root already marked destroyed is passed over, so a new screen is made in its place.
  for (engine::GameObject* root : e.persistentScene().roots())
    if (auto* s = root->GetComponent<GamesScreen>(); s && !root->destroyed) return *s;
  return *e.persistentScene().CreateObject(kName)->AddComponent<GamesScreen>();
}

engine::Text* GamesScreen::Cell(engine::GameObject* parent, const std::string& name, int size, float x, float y, float width) {
  engine::GameObject* o = gameObject()->scene()->CreateObject(name, parent);
  auto* text = o->AddComponent<engine::Text>();
  text->fontSize = size;
  text->font = "DejaVuSans";
  text->color = glm::vec4(0.95f, 0.95f, 0.95f, 1.0f);
  engine::RectTransform::Of(o)->Place({x, y}, {width, kRowHeight});
  return text;
}

void GamesScreen::Awake() {
  gameObject()->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
  panel_ = gameObject()->scene()->CreateObject("GamesPanel", gameObject());
  panel_->AddComponent<engine::Image>()->color = glm::vec4(0.05f, 0.09f, 0.16f, 0.96f);
  engine::RectTransform::Of(panel_)->Stretch();
  title_ = Cell(panel_, "GamesTitle", 40, 0.0f, 270.0f, 900.0f);
  for (size_t c = 0; c < kColumns; ++c) {
    headings_.push_back(Cell(panel_, "GamesHeading" + std::to_string(c), 26, kColumnX[c] * kTableWidth, kFirstRowY + kRowHeight * 1.3f,
                             kColumnWidth[c] * kTableWidth));
    headings_.back()->color = glm::vec4(0.55f, 0.8f, 1.0f, 1.0f);
  }
  for (size_t r = 0; r < kMaxRows; ++r) {
    cells_.emplace_back();
    for (size_t c = 0; c < kColumns; ++c)
      cells_[r].push_back(Cell(panel_, "GamesCell" + std::to_string(r) + "_" + std::to_string(c), 26, kColumnX[c] * kTableWidth,
                               kFirstRowY - kRowHeight * static_cast<float>(r), kColumnWidth[c] * kTableWidth));
  }
  engine::GameObject* close = gameObject()->scene()->CreateObject("GamesClose", panel_);
  close->AddComponent<engine::Image>()->color = glm::vec4(0.16f, 0.45f, 0.85f, 1.0f);
  auto* button = close->AddComponent<engine::Button>();
  button->reportName = false;
  button->onClick.push_back([this] { Close(); });
  engine::RectTransform::Of(close)->Place({0.0f, -300.0f}, {240.0f, 64.0f});
  Cell(close, "GamesCloseLabel", 28, 0.0f, 0.0f, 240.0f)->text = "Close";
  // Only the panel is hidden; shown() reads its active flag.
  panel_->SetActive(false);
}

void GamesScreen::Show(const std::string& title, const std::vector<std::string>& headings,
                       const std::vector<std::vector<std::string>>& rows, std::function<void()> closed) {
  title_->text = title;
  for (size_t c = 0; c < kColumns; ++c) headings_[c]->text = c < headings.size() ? headings[c] : "";
  // Must be set before SetRows, which blanks cells at or beyond this column.
  columns_ = std::min(headings.size(), kColumns);
  closed_ = std::move(closed);
  SetRows(rows);
  panel_->SetActive(true);
}

void GamesScreen::SetRows(const std::vector<std::vector<std::string>>& rows) {
  // Walks the whole grid, not just the given rows, so text from a longer earlier table is cleared.
  for (size_t r = 0; r < kMaxRows; ++r)
    for (size_t c = 0; c < kColumns; ++c)
      cells_[r][c]->text = r < rows.size() && c < columns_ && c < rows[r].size() ? rows[r][c] : "";
}

void GamesScreen::Close() {
  // A repeated Close stops here, so the close action is not run twice.
  if (!shown()) return;
  panel_->SetActive(false);
  // The action is taken out and the member cleared before the call, so an action that calls Show
  // again keeps the new close action it sets.
  auto closed = std::move(closed_);
  closed_ = nullptr;
  if (closed) closed();
}

bool GamesScreen::shown() const { return panel_ && panel_->activeSelf(); }

}  // namespace sdk
