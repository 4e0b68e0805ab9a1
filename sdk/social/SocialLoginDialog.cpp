/*
 * Asks the player in the game window whether to go on with a login. Get finds the dialog or makes
 * it, Awake builds its parts hidden and must have run before Show, which fills in the texts and
 * keeps the callback. A button click or Close leads to Finish, which hides the dialog and passes
 * on the choice. shade_ is the parent of the visible parts, so its active flag doubles as the
 * shown state.
 */
#include "sdk/social/SocialLoginDialog.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace sdk {

namespace {
constexpr const char* kName = "SocialLoginDialog";
}

SocialLoginDialog* SocialLoginDialog::Find() {
  if (!engine::Engine::Exists()) return nullptr;
  // A root already marked destroyed is passed over, so Get makes a new dialog instead.
  for (engine::GameObject* root : engine::Engine::Get().persistentScene().roots())
    if (auto* d = root->GetComponent<SocialLoginDialog>(); d && !root->destroyed) return d;
  return nullptr;
}

SocialLoginDialog& SocialLoginDialog::Get() {
  if (SocialLoginDialog* d = Find()) return *d;
  return *engine::Engine::Get().persistentScene().CreateObject(kName)->AddComponent<SocialLoginDialog>();
}

engine::Text* SocialLoginDialog::Label(engine::GameObject* parent, const std::string& name, int size, float y, float width) {
  engine::GameObject* o = gameObject()->scene()->CreateObject(name, parent);
  auto* text = o->AddComponent<engine::Text>();
  text->fontSize = size;
  text->font = "DejaVuSans";
  text->color = glm::vec4(0.1f, 0.12f, 0.18f, 1.0f);
  engine::RectTransform::Of(o)->Place({0.0f, y}, {width, static_cast<float>(size) * 5.0f});
  return text;
}

engine::GameObject* SocialLoginDialog::Button(const std::string& name, const std::string& label, float x, bool accept) {
  engine::GameObject* o = gameObject()->scene()->CreateObject(name, panel_);
  o->AddComponent<engine::Image>()->color = accept ? glm::vec4(0.23f, 0.35f, 0.6f, 1.0f) : glm::vec4(0.8f, 0.82f, 0.86f, 1.0f);
  auto* button = o->AddComponent<engine::Button>();
  button->reportName = false;
  button->onClick.push_back([this, accept] { Finish(accept); });
  engine::RectTransform::Of(o)->Place({x, -170.0f}, {260.0f, 64.0f});
  engine::Text* text = Label(o, name + "Label", 28, 0.0f, 260.0f);
  text->text = label;
  if (accept) text->color = glm::vec4(1.0f);
  // Label made the text 140 high (28 * 5); this fits it to the button's own 64.
  engine::RectTransform::Of(text->gameObject())->Place({0.0f, 0.0f}, {260.0f, 64.0f});
  return o;
}

void SocialLoginDialog::Awake() {
  gameObject()->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
  shade_ = gameObject()->scene()->CreateObject("SocialLoginShade", gameObject());
  shade_->AddComponent<engine::Image>()->color = glm::vec4(0.0f, 0.0f, 0.0f, 0.6f);
  engine::RectTransform::Of(shade_)->Stretch();
  panel_ = gameObject()->scene()->CreateObject("SocialLoginPanel", shade_);
  panel_->AddComponent<engine::Image>()->color = glm::vec4(0.97f, 0.97f, 0.98f, 1.0f);
  engine::RectTransform::Of(panel_)->Place({0.0f, 0.0f}, {720.0f, 460.0f});
  title_ = Label(panel_, "SocialLoginTitle", 32, 160.0f, 680.0f);
  permissions_ = Label(panel_, "SocialLoginPermissions", 24, 20.0f, 640.0f);
  // The buttons are placed 300 apart and are 260 wide, which leaves 40 between them. Button hangs
  // them on panel_, so that has to exist first.
  Button("SocialLoginCancel", "Cancel", -150.0f, false);
  Button("SocialLoginAccept", "Continue", 150.0f, true);
  shade_->SetActive(false);
}

void SocialLoginDialog::Show(const std::string& appName, const std::vector<std::string>& permissions, Answer answer) {
  // Has to come before answer_ is replaced, or the earlier caller would never hear back.
  if (shown()) Finish(false);
  title_->text = appName + " would like to use your account";
  std::string list = "It will receive:";
  for (const auto& p : permissions) list += "\n  " + p;
  permissions_->text = list;
  answer_ = std::move(answer);
  shade_->SetActive(true);
}

// Does nothing when hidden, so a second click or Close gives no second answer. The callback is
// moved out and answer_ emptied before the call, since the callback may call Show again and set a
// new one.
void SocialLoginDialog::Finish(bool accepted) {
  if (!shown()) return;
  shade_->SetActive(false);
  auto answer = std::move(answer_);
  answer_ = nullptr;
  if (answer) answer(accepted);
}

bool SocialLoginDialog::shown() const { return shade_ && shade_->activeSelf(); }

// Gives a waiting caller false when the dialog is destroyed. After Finish answer_ is empty, so
// nobody is answered twice.
void SocialLoginDialog::OnDestroy() {
  auto answer = std::move(answer_);
  answer_ = nullptr;
  if (answer) answer(false);
}

}  // namespace sdk
