#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

// The free-cash page's four one-time follow rewards: opens the publisher's page in the browser,
// stores that the action was taken, hides its button and pays the bonus half a second later.
// Each reward is paid once per installation: an action already taken does nothing, and the bonus
// waits in the preferences ("<status key>.bonusDue") until paid, so leaving the menu or quitting
// during the wait pays it when the menu next opens instead of losing it. Page addresses are the
// settings "SocialButtonEvents.facebookPages" / "twitterPages" / "instagramPages" (one per
// publisher profile 0 to 2) and "SocialButtonEvents.videoChannelPage".
class SocialButtonEvents : public engine::Component {
  static inline engine::Ref<SocialButtonEvents> _instance;

 public:
  enum class SocialEnumType : int { Like = 0, Subscribe = 1, Follow = 2, Insta = 3 };

  // The four buttons in SocialEnumType order (the free-cash page's buttons by path, settings
  // "SocialButtonEvents.socialButtons").
  std::vector<engine::Ref<engine::GameObject>> socialButtons;
  static constexpr std::array<const char*, 4> socialButtonStatus = {"liked", "subscribed", "followed", "instafollow"};
  static constexpr std::array<int, 4> socialBonus = {1000, 1000, 1000, 1000};
  std::string socailText = "{0} for {1} coins";
  std::array<std::string, 4> targetTexts = {"Like", "Subscribe", "Follow", "Insta"};

  // The component that came first, read-only (it records itself in `_instance`).
  static inline const engine::Ref<SocialButtonEvents>& Instance = _instance;

  void LikeGame() { Take(SocialEnumType::Like); }
  void Subscribe() { Take(SocialEnumType::Subscribe); }
  void Follow() { Take(SocialEnumType::Follow); }
  void InstaGame() { Take(SocialEnumType::Insta); }
  // Whether the status key of action mState (0 to 3) exists, whatever its value.
  static bool getSocialButtonsStatus(int mState);
  // Stores "True" or "False" under str, then refreshes the buttons.
  void SetStatus(const std::string& str, bool status);
  void SetBtnEnableStatus();
  // Waits 0.5 s, then pays the bonus that is due for this status key (if still due).
  static engine::Co BonusCash(std::string statusKey);
  // The preference key holding the bonus not yet paid for a status key.
  static std::string BonusDueKey(const std::string& statusKey) { return statusKey + ".bonusDue"; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Take(SocialEnumType action);
  std::string PageFor(SocialEnumType action) const;
  static void PayDue(const std::string& statusKey);
};
