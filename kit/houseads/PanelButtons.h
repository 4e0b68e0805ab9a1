#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

// Connects a house-ad panel's buttons to its handler by object name, so the scene file only has
// to name them.
class PanelButtons {
 public:
  // Every button named `name` below root (inactive ones too) calls owner's action while owner
  // lives; the buttons no longer report their names to the scene's controller.
  template <class T>
  static void Wire(engine::GameObject* root, const std::string& name, T* owner, void (T::*action)()) {
    if (!root) return;
    for (engine::Button* button : root->GetComponentsInChildren<engine::Button>(true)) {
      if (button->gameObject()->name != name) continue;
      engine::Ref<T> self(owner);
      button->reportName = false;
      button->onClick.push_back([self, action] {
        if (T* h = self.get()) (h->*action)();
      });
    }
  }
};
