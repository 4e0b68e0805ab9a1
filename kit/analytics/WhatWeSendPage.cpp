/*
 * Shows a page with the recent analytics events and a switch for sharing usage data. After a scene
 * loads, the settings button is looked up and its click opens the page. Opening fills the rows and
 * registers Close on the back-button stack; closing takes that entry off again. While the page is
 * active, Update refills the rows at a fixed interval, reading the same pipeline that holds the
 * switch's value.
 */
#include "kit/analytics/WhatWeSendPage.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "kit/core/KitGame.h"
#include "kit/core/StackManager.h"
#include "kit/core/VantrelLibHandler_Vantrel.h"
#include "sdk/analytics/AnalyticsPipeline.h"

namespace {

constexpr float kRefreshSeconds = 0.5f;

StackManager* Stack() {
  return VantrelLibHandler_Vantrel::Instance ? VantrelLibHandler_Vantrel::Instance->StackManager : nullptr;
}

engine::Text* TextAt(engine::GameObject* page, const std::string& path) {
  engine::Transform* t = page ? page->transform().Find(path) : nullptr;
  return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

engine::GameObject* WhatWeSendPage::Page() const {
  engine::Transform* t = gameObject()->transform().Find("UsageData");
  return t ? t->gameObject() : nullptr;
}

void WhatWeSendPage::Awake() {
  // The callback captures a bare this, so OnDestroy must unsubscribe with the id kept here.
  sceneHook_ = engine::Engine::Get().scenes().sceneLoaded.Subscribe([this](engine::Scene&) { HookSettingsButton(); });
}

void WhatWeSendPage::OnDestroy() { engine::Engine::Get().scenes().sceneLoaded.Unsubscribe(sceneHook_); }

void WhatWeSendPage::HookSettingsButton() {
  engine::GameObject* menu = engine::Engine::Get().Find("MenuCanvas");
  engine::Transform* t = menu ? menu->transform().Find("Settings/Box/WhatWeSend") : nullptr;
  auto* button = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
  // Scenes without the settings button end here, so the hook can run on any scene load.
  if (!button) return;
  engine::Ref<WhatWeSendPage> self(this);
  button->onClick.push_back([self] {
    if (self) self->Open();
  });
}

void WhatWeSendPage::Start() {
  engine::Transform* t = Page() ? Page()->transform().Find("Box/ShareUsage") : nullptr;
  auto* toggle = t ? t->gameObject()->GetComponent<engine::Toggle>() : nullptr;
  if (!toggle) return;
  // The stored choice is written before the listener is added, so this first write cannot reach
  // SetShareUsageData.
  toggle->SetIsOn(sdk::AnalyticsPipeline::ShareUsageData(), false);
  toggle->onValueChanged.push_back([](bool on) { sdk::AnalyticsPipeline::SetShareUsageData(on); });
}

void WhatWeSendPage::OnButtonClick(const std::string& buttonName) {
  if (buttonName == "WhatWeSendClose") Close();
}

void WhatWeSendPage::Open() {
  engine::GameObject* page = Page();
  if (!page) return;
  page->SetActive(true);
  Refresh();
  if (StackManager* stack = Stack()) {
    engine::Ref<WhatWeSendPage> self(this);
    // The previous entry goes in and the returned one is kept, because Close needs it to remove
    // this page from the stack.
    entry_ = stack->PushUnlessTop(entry_, [self] {
      if (self) self->Close();
    });
  }
}

void WhatWeSendPage::Close() {
  // Reached from the close button and from the back key alike, so the entry is removed here and
  // not by the callers.
  if (StackManager* stack = Stack()) stack->Remove(entry_);
  entry_.reset();
  if (engine::GameObject* page = Page()) page->SetActive(false);
}

// While open the statuses move from waiting to sent as batches are taken.
void WhatWeSendPage::Update() {
  engine::GameObject* page = Page();
  if (!page || !page->activeSelf()) return;
  // Unscaled time keeps the refresh running while the game's time scale is 0.
  sinceRefresh_ += engine::Time::unscaledDeltaTime();
  if (sinceRefresh_ < kRefreshSeconds) return;
  sinceRefresh_ = 0.0f;
  Refresh();
}

std::string WhatWeSendPage::RowText(const std::string& service, const std::string& name, const std::string& params,
                                    const std::string& status) {
  // The three dots count towards the limit: 60 characters become 45 plus "...", 48 in total, while
  // exactly 48 stay uncut.
  std::string shown = params.size() > kParamsShown ? params.substr(0, kParamsShown - 3) + "..." : params;
  return service + "   " + name + "   " + shown + "   " + status;
}

void WhatWeSendPage::Refresh() {
  engine::GameObject* page = Page();
  const auto& recent = sdk::AnalyticsPipeline::Get().recent();
  KitGame& game = KitGame::Current();
  for (int i = 0; i < kRows; ++i) {
    engine::Text* row = TextAt(page, "Box/Rows/Row" + std::to_string(i));
    if (!row) continue;
    // Rows past the last event are blanked: with 3 events, Row3 to Row9 lose any older text.
    if (i >= static_cast<int>(recent.size())) {
      row->text.clear();
      continue;
    }
    const auto& r = recent[static_cast<size_t>(i)];
    row->text = RowText(r.event.service, r.event.name, r.event.params.dump(), game.Translate(r.sent ? "sent" : "waiting"));
  }
  if (engine::Text* empty = TextAt(page, "Box/Empty")) empty->text = recent.empty() ? game.Translate("No events yet") : "";
}
