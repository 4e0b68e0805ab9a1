#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace sdk {

// The games service's own screens (leaderboard, achievements), drawn in the game window over
// everything but the native dialogs: a title, a table of rows and a close button named
// "GamesClose". Lives on an object of the persistent scene, made on first use. Main thread only.
class GamesScreen : public engine::Component {
 public:
  static constexpr int kSortingOrder = 900;
  static constexpr size_t kMaxRows = 10;

  // The screen of the live engine.
  static GamesScreen& Get();

  // Shows a table (at most kMaxRows rows; cells beyond the headings' count are dropped);
  // `closed` runs once when the player closes it (button or Close()).
  void Show(const std::string& title, const std::vector<std::string>& headings,
            const std::vector<std::vector<std::string>>& rows, std::function<void()> closed);
  // Replaces the rows of the table on screen, keeping its close action.
  void SetRows(const std::vector<std::vector<std::string>>& rows);
  void Close();
  bool shown() const;

  void Awake() override;

 private:
  engine::Text* Cell(engine::GameObject* parent, const std::string& name, int size, float x, float y, float width);

  engine::GameObject* panel_ = nullptr;
  engine::Text* title_ = nullptr;
  std::vector<engine::Text*> headings_;
  std::vector<std::vector<engine::Text*>> cells_;
  size_t columns_ = 0;
  std::function<void()> closed_;
};

}  // namespace sdk
