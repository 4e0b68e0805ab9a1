#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "kit/core/CallMethod.h"

// "What we send": the last analytics events (service, name, parameters, sent or waiting) and the
// "Share usage data" switch, stored in the preferences. Lives on the first scene's "KitCanvas";
// the page is its child "UsageData". The settings page's button "MenuCanvas/Settings/Box/WhatWeSend"
// opens it (hooked each time the menu scene loads); "WhatWeSendClose" and the back key close it.
class WhatWeSendPage : public engine::Component, public engine::ButtonClickHandler {
 public:
  static constexpr int kRows = 10;
  static constexpr size_t kParamsShown = 48;

  void Open();
  void Close();
  // Writes the rows from the pipeline's recent events.
  void Refresh();
  // One row's text: "service  name  params  status" (parameters cut to kParamsShown characters).
  static std::string RowText(const std::string& service, const std::string& name, const std::string& params,
                             const std::string& status);

  void OnButtonClick(const std::string& buttonName) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::GameObject* Page() const;
  void HookSettingsButton();
  std::shared_ptr<CallMethod> entry_;
  int sceneHook_ = 0;
  float sinceRefresh_ = 0.0f;
};
