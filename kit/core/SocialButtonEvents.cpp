#include "kit/core/SocialButtonEvents.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Text.h"
#include "kit/core/KitGame.h"
#include "kit/core/PluginManager.h"
#include "sdk/native/WebLinks.h"

namespace {

engine::Preferences& Prefs() { return engine::Preferences::Instance(); }

// An object by "Root/Child/..." path, found under an active root even while it is itself inactive
// (the free-cash page is closed when the menu starts).
engine::GameObject* FindPath(const std::string& path) {
  const auto slash = path.find('/');
  engine::GameObject* root = engine::Engine::Get().Find(path.substr(0, slash));
  if (!root || slash == std::string::npos) return root;
  engine::Transform* t = root->transform().Find(path.substr(slash + 1));
  return t ? t->gameObject() : nullptr;
}

std::string Format(std::string pattern, const std::string& a, const std::string& b) {
  for (auto [mark, value] : {std::pair<std::string, std::string>{"{0}", a}, {"{1}", b}})
    if (auto at = pattern.find(mark); at != std::string::npos) pattern.replace(at, mark.size(), value);
  return pattern;
}

}  // namespace

void SocialButtonEvents::Awake() {
  if (!_instance) _instance = this;
}

void SocialButtonEvents::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void SocialButtonEvents::Start() {
  auto paths = engine::Settings::Get("SocialButtonEvents.socialButtons");
  // More buttons than actions would index past the fixed tables: only the first four are used.
  for (size_t i = 0; paths.is_array() && i < paths.size() && i < socialButtonStatus.size(); ++i) {
    engine::GameObject* o = paths[i].is_string() ? FindPath(paths[i].get<std::string>()) : nullptr;
    if (!o) engine::Log::Warning("SocialButtonEvents: button '" + paths[i].dump() + "' not found");
    socialButtons.emplace_back(o);
  }
  // A bonus whose wait was cut short by a quit or a scene change is paid now.
  for (const char* key : socialButtonStatus) PayDue(key);
}

bool SocialButtonEvents::getSocialButtonsStatus(int mState) {
  return mState >= 0 && mState < static_cast<int>(socialButtonStatus.size()) && Prefs().HasKey(socialButtonStatus[mState]);
}

void SocialButtonEvents::SetStatus(const std::string& str, bool status) {
  Prefs().SetString(str, status ? "True" : "False");
  SetBtnEnableStatus();
}

void SocialButtonEvents::SetBtnEnableStatus() {
  for (size_t i = 0; i < socialButtons.size() && i < socialButtonStatus.size(); ++i) {
    engine::GameObject* button = socialButtons[i].get();
    if (!button) continue;
    const bool taken = Prefs().GetString(socialButtonStatus[i], "") == "True";
    button->SetActive(!taken);
    if (taken) continue;
    if (auto* text = button->GetComponentInChildren<engine::Text>())
      text->text = Format(socailText, targetTexts[i], std::to_string(socialBonus[i]));
  }
}

void SocialButtonEvents::Take(SocialEnumType action) {
  const auto i = static_cast<size_t>(action);
  const std::string key = socialButtonStatus[i];
  if (Prefs().HasKey(key)) {
    engine::Log::Info("SocialButtonEvents: '" + key + "' was already taken; nothing paid");
    return;
  }
  // The bonus is owed before the status says "taken", so no moment leaves the reward lost.
  Prefs().SetInt(BonusDueKey(key), socialBonus[i]);
  const std::string page = PageFor(action);
  if (!page.empty()) sdk::WebLinks::Open(page);
  SetStatus(key, true);
  // The wait runs on the kit's own object, which outlives the menu.
  engine::Component* owner = PluginManager::Instance && PluginManager::Instance->isActiveAndEnabled()
                                 ? static_cast<engine::Component*>(PluginManager::Instance.get())
                                 : this;
  owner->StartCoroutine(BonusCash(key));
}

std::string SocialButtonEvents::PageFor(SocialEnumType action) const {
  if (action == SocialEnumType::Subscribe) return engine::Settings::GetString("SocialButtonEvents.videoChannelPage");
  const char* list = action == SocialEnumType::Like ? "SocialButtonEvents.facebookPages"
                     : action == SocialEnumType::Follow ? "SocialButtonEvents.twitterPages"
                                                         : "SocialButtonEvents.instagramPages";
  const auto pages = engine::Settings::Get(list);
  const int profile = KitGame::Current().Profile();
  if (!pages.is_array() || profile < 0 || profile >= static_cast<int>(pages.size()) || !pages[profile].is_string()) return {};
  return pages[profile].get<std::string>();
}

engine::Co SocialButtonEvents::BonusCash(std::string statusKey) {
  co_await engine::WaitForSeconds(0.5f);
  PayDue(statusKey);
}

// The due marker goes first: a second payer (the menu's start, a second wait) then finds none.
void SocialButtonEvents::PayDue(const std::string& statusKey) {
  const std::string due = BonusDueKey(statusKey);
  if (!Prefs().HasKey(due)) return;
  const int coins = Prefs().GetInt(due, 0);
  Prefs().DeleteKey(due);
  engine::Log::Info("STATE ::" + std::to_string(coins));
  KitGame::Current().AddCoins(coins, true);
}
