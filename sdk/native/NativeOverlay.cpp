/*
 * Builds a toast strip, a loading panel and an alert as UI objects under one root in the
 * persistent scene, and shows or hides them on request. Get finds or creates that root; Awake
 * builds the panels hidden, and the Show methods fill in texts and activate them. Update ends a
 * toast by the clock, while an alert ends through Answer, reached from either button or from
 * Cancel.
 */
#include "sdk/native/NativeOverlay.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace sdk {

namespace {
constexpr const char* kName = "NativeOverlay";

}  // namespace

NativeOverlay& NativeOverlay::Get() {
  engine::Engine& e = engine::Engine::Get();
  // A root marked destroyed is passed over, so an overlay on its way out is not handed out again
  // and a new one is created instead.
  for (engine::GameObject* root : e.persistentScene().roots())
    if (auto* o = root->GetComponent<NativeOverlay>(); o && !root->destroyed) return *o;
  engine::GameObject* root = e.persistentScene().CreateObject(kName);
  return *root->AddComponent<NativeOverlay>();
}

engine::GameObject* NativeOverlay::Panel(const std::string& name, glm::vec4 color, bool fullScreen) {
  engine::GameObject* o = gameObject()->scene()->CreateObject(name, gameObject());
  auto* image = o->AddComponent<engine::Image>();
  image->color = color;
  if (fullScreen) engine::RectTransform::Of(o)->Stretch();
  o->SetActive(false);
  return o;
}

engine::Text* NativeOverlay::Label(engine::GameObject* parent, const std::string& name, int size, glm::vec2 at, glm::vec2 box) {
  engine::GameObject* o = gameObject()->scene()->CreateObject(name, parent);
  auto* text = o->AddComponent<engine::Text>();
  text->fontSize = size;
  text->font = "DejaVuSans";
  engine::RectTransform::Of(o)->Place(at, box);
  return text;
}

engine::GameObject* NativeOverlay::AlertButton(const std::string& label, glm::vec2 at, bool yes) {
  engine::GameObject* o = gameObject()->scene()->CreateObject(label, alert_.get());
  o->AddComponent<engine::Image>()->color = glm::vec4(0.16f, 0.45f, 0.85f, 1.0f);
  auto* button = o->AddComponent<engine::Button>();
  button->reportName = false;
  // The answer is fixed when the button is made and does not depend on its label, so two buttons
  // with equal labels still answer differently.
  button->onClick.push_back([this, yes] { Answer(yes); });
  engine::RectTransform::Of(o)->Place(at, {220.0f, 64.0f});
  Label(o, "Label", 28, {0.0f, 0.0f}, {220.0f, 64.0f})->text = label;
  return o;
}

void NativeOverlay::Awake() {
  auto* canvas = gameObject()->AddComponent<engine::Canvas>();
  canvas->sortingOrder = kSortingOrder;
  toast_ = Panel("NativeToast", {0.1f, 0.1f, 0.1f, 0.85f}, false);
  engine::RectTransform::Of(toast_.get())->Place({0.0f, -280.0f}, {700.0f, 70.0f});
  toastText_ = Label(toast_.get(), "NativeToastText", 26, {0.0f, 0.0f}, {680.0f, 60.0f});
  loading_ = Panel("NativeLoading", {0.0f, 0.0f, 0.0f, 0.6f}, true);
  loadingText_ = Label(loading_.get(), "NativeLoadingText", 32, {0.0f, 0.0f}, {600.0f, 120.0f});
  alert_ = Panel("NativeAlert", {0.0f, 0.0f, 0.0f, 0.6f}, true);
  engine::GameObject* box = gameObject()->scene()->CreateObject("NativeAlertBox", alert_.get());
  box->AddComponent<engine::Image>()->color = glm::vec4(0.96f, 0.96f, 0.96f, 1.0f);
  engine::RectTransform::Of(box)->Place({0.0f, 0.0f}, {640.0f, 320.0f});
  alertTitle_ = Label(box, "NativeAlertTitle", 30, {0.0f, 110.0f}, {600.0f, 50.0f});
  alertMessage_ = Label(box, "NativeAlertMessage", 26, {0.0f, 20.0f}, {600.0f, 110.0f});
  // The box behind these two labels is nearly white, so their text is set dark.
  alertTitle_->color = alertMessage_->color = glm::vec4(0.1f, 0.1f, 0.1f, 1.0f);
}

void NativeOverlay::Update() {
  // A negative toastUntil_ means no toast is running. Unscaled time is used so that a toast still
  // ends when game time is slowed or stopped.
  if (toastUntil_ >= 0.0 && engine::Time::unscaledTime() >= toastUntil_) {
    if (toast_) toast_->SetActive(false);
    toastUntil_ = -1.0;
  }
}

void NativeOverlay::ShowToast(const std::string& text) {
  if (!toast_ || !toastText_) return;
  toastText_->text = text;
  toast_->SetActive(true);
  // A toast shown at 10.0 ends on the first Update at or after 12.0. Another one at 11.0 reuses
  // the strip and moves the end to 13.0.
  toastUntil_ = engine::Time::unscaledTime() + kToastSeconds;
}

void NativeOverlay::ShowLoading(const std::string& title, const std::string& message) {
  if (!loading_ || !loadingText_) return;
  loadingText_->text = title + "\n" + message;
  loading_->SetActive(true);
}

void NativeOverlay::HideLoading() {
  if (loading_) loading_->SetActive(false);
}

void NativeOverlay::ShowAlert(const std::string& title, const std::string& message, const std::string& yes,
                              const std::string& no, std::function<void(bool)> answer) {
  if (!alert_ || !alertTitle_ || !alertMessage_) {
    // Nothing to show it on: answer as a cancel so whoever asked goes on.
    engine::Log::Error("native alert '" + title + "' cannot be shown: the overlay's alert is gone");
    if (answer) answer(false);
    return;
  }
  // Buttons are rebuilt per alert: their object names are the labels.
  for (const auto& b : {yes_, no_})
    if (b) engine::Engine::Get().Destroy(b.get());
  alertTitle_->text = title;
  alertMessage_->text = message;
  // Taken as centres, x of -150 and 150 with a width of 220 cover -260 to -40 and 40 to 260, which
  // leaves a gap of 80 and stays inside the box of width 640.
  yes_ = AlertButton(yes, {-150.0f, -100.0f}, true);
  no_ = AlertButton(no, {150.0f, -100.0f}, false);
  answer_ = std::move(answer);
  alert_->SetActive(true);
}

void NativeOverlay::Answer(bool yes) {
  // With no answer pending, the alert was already answered or never shown, so a repeated press or
  // a Cancel does nothing.
  if (!answer_) return;
  if (alert_) alert_->SetActive(false);
  // Hiding the alert and emptying answer_ both come before the call, because the callback may open
  // another alert; done afterwards, they would hide the new one and discard its answer.
  auto answer = std::move(answer_);
  answer_ = nullptr;
  answer(yes);
}

bool NativeOverlay::alertShown() const { return alert_ && alert_->activeSelf(); }
bool NativeOverlay::loadingShown() const { return loading_ && loading_->activeSelf(); }

}  // namespace sdk
