/*
 * Fills a level card from up to two sources and shows whether the level can be picked. Load
 * applies the level file first and the card's own fields second, each falling back to the value
 * already held. UnlockStatus then draws the state that IsLocked works out afresh from the global
 * unlock count.
 */
#include "game/menu/LevelDetails.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/FieldReader.h"
#include "engine/core/SceneFile.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/state/StaticVariables.h"

void LevelDetails::Load(engine::FieldReader& r) {
  // The level's own file is the one source of its requirement and time limit.
  if (r.Has("levelData")) {
    std::string path = r.String("levelData", "");
    std::ifstream in(engine::SceneFile::ContentRoot() / path);
    // With exceptions off, bad JSON gives a discarded value, which is not an object and so ends in
    // Fail.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!in || !doc.is_object()) r.Fail("levelData", "cannot read level file '" + path + "'");
    try {
      levelNo = doc.value("level", levelNo);
      truckReq = doc.value("truckReq", truckReq);
      TimeToComplete = doc.value("TimeToComplete", TimeToComplete);
      truckReqString = doc.value("truckReqString", truckReqString);
    } catch (const nlohmann::json::exception& e) {
      r.Fail("levelData", "level file '" + path + "': " + e.what());
    }
  }
  // A file time of 90 with a card time of 60 leaves 60.
  levelNo = r.Int("levelNo", levelNo);
  truckReq = r.Int("truckReq", truckReq);
  TimeToComplete = r.Int("TimeToComplete", TimeToComplete);
  truckReqString = r.String("truckReqString", truckReqString);
  _lockImg = r.String("_lockImg", _lockImg);
  _unlockImg = r.String("_unlockImg", _unlockImg);
}

// With 3 levels unlocked, level 3 is open and level 4 is locked.
bool LevelDetails::IsLocked() const { return StaticVariables::iUnlockedLevels < levelNo; }

void LevelDetails::UnlockStatus() {
  bool locked = IsLocked();
  if (engine::Image* img = gameObject()->GetComponent<engine::Image>()) {
    img->sprite = locked ? _lockImg : _unlockImg;
    img->raycastTarget = !locked;
  }
  engine::Transform& t = gameObject()->transform();
  if (t.childCount() > 1)
    if (engine::Image* second = t.GetChild(1)->gameObject()->GetComponent<engine::Image>()) second->SetEnabled(!locked);
}
