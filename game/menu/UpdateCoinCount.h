#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

// The coin counter: shows the balance, rewritten on the frame after any change (and on its
// first frame).
class UpdateCoinCount : public engine::Component {
 public:
  // Where the balance is written; defaults to the first text on this object or below it.
  engine::Ref<engine::Text> _CoinText;
  // The balance last written; -1 until the first frame.
  int currentCoinVal = -1;

  void Load(engine::FieldReader& r) override;
  void Awake() override;
  void Update() override;
};
