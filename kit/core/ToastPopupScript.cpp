#include "kit/core/ToastPopupScript.h"

#include <memory>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/tween/Easing.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kit/core/PluginManager.h"

void ToastPopupScript::Awake() {
  engine::GameObject* parent = gameObject()->transform().parent() ? gameObject()->transform().parent()->gameObject() : nullptr;
  if (Instance && Instance != this) {
    engine::Engine::Get().Destroy(parent ? parent : gameObject());
    return;
  }
  Instance = this;
  engine::Engine::Get().DontDestroyOnLoad(parent ? parent : gameObject());
}

void ToastPopupScript::Start() { rectTransform = gameObject()->GetComponent<engine::RectTransform>(); }

void ToastPopupScript::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

float ToastPopupScript::anchoredY() const {
  engine::RectTransform* r = rectTransform.get();
  return r ? r->anchoredPosition().y : anchoredY_;
}

void ToastPopupScript::SetAnchoredY(float y) {
  anchoredY_ = y;
  if (engine::RectTransform* r = rectTransform.get()) r->SetAnchoredPosition({r->anchoredPosition().x, y});
}

// Each leg takes its start value when its delay ends, so overlapping toasts blend instead of
// jumping; the tween runs 0..1 and the start is caught on its first application.
void ToastPopupScript::Move(float to, float delay, int ease) {
  auto start = std::make_shared<std::optional<float>>();
  engine::Ref<ToastPopupScript> self(this);
  engine::Engine::Get()
      .tweens()
      .Float(this, Token(), 0.0f, 1.0f, 0.5f,
             [self, start, to](float p) {
               ToastPopupScript* s = self.get();
               if (!s) return;
               if (!*start) *start = s->anchoredY();
               s->SetAnchoredY(**start + (to - **start) * p);
             })
      .SetDelay(delay)
      .SetEase(static_cast<engine::Ease>(ease));
}

void ToastPopupScript::ShowToast() {
  if (!PluginManager::Instance || !PluginManager::Instance->toastPopUp) return;
  Move(kShownY, 0.5f, static_cast<int>(engine::Ease::EaseOutBack));
  Move(kHiddenY, 2.0f, static_cast<int>(engine::Ease::EaseInBack));
}

void ToastPopupScript::hidetoast() { gameObject()->SetActive(false); }

void ToastPopupScript::WriteText(engine::GameObject* panel, const std::string& text) {
  if (engine::Text* t = panel ? panel->GetComponentInChildren<engine::Text>(true) : nullptr) t->text = text;
}
