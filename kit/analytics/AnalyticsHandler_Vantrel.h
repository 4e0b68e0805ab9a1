#pragma once
#include <string>

#include "engine/core/Component.h"

// One page report fanned out to the three analytics services, in this order: the social
// network's app events, the design events and the in-app events. A service whose component is
// missing is skipped; the others still get theirs. Lives in the first scene with the kit.
class AnalyticsHandler_Vantrel : public engine::Component {
 public:
  // The pages; the name sent to the services is the member's name as written.
  enum class Page {
    Menu_Page = 0,
    Game_Page = 1,
    LC_page = 2,
    LF_page = 3,
    Pause_To_Home = 4,
    Revive_Clicked = 5,
    Revive_Success = 6,
    VantrelAd_Clicked = 7,
    Level_Completed = 8,
    Level_Failed = 9,
    None = 10,
  };
  // The member's name ("LC_page"); "None" for a value outside the enumeration.
  static const char* ToString(Page page);

  static inline engine::Ref<AnalyticsHandler_Vantrel> Instance;

  void SetReachedPage(Page page);
  void SetReachedPage(const std::string& page);
  void SetReachedPage(Page page, int levelNo);
  void SetReachedPage(const std::string& page, int levelNo);

  void Awake() override;
  void OnDestroy() override;
};
