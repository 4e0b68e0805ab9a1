/*
 * Connects the stored language index, the table held by TextReader and the observers showing its
 * texts. Choosing a language writes the index first and then refreshes, because lookups read the
 * index back from the preferences. During a scene change observers are only listed: the unload
 * event raises isSceneLoading, and the load event makes sure a handler exists, refreshes the whole
 * list once and lowers the flag. Outside a change, Register gives a new observer its text at once.
 */
#include "game/menu/LanguageHandler.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "game/menu/Observer.h"
#include "game/menu/TextReader.h"

using Localization::TextReader;

namespace {

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

LanguageHandler::Shared& LanguageHandler::State() { return engine::Engine::Get().State<Shared>(); }

LanguageHandler* LanguageHandler::RecordedOrFound() {
  if (!_instance && engine::Engine::Exists()) _instance = engine::Engine::Get().FindObjectOfType<LanguageHandler>();
  return _instance.get();
}

void LanguageHandler::EnsureExists() {
  if (!engine::Engine::Exists() || Instance) return;
  engine::GameObject* o = engine::Engine::Get().CreateObject("LanguageHandler");
  engine::Engine::Get().DontDestroyOnLoad(o);
  // The reader is added before the handler, whose start searches the reader's table for the device
  // language.
  if (!TextReader::Instance) o->AddComponent<TextReader>();
  o->AddComponent<LanguageHandler>();
}

void LanguageHandler::InstallSceneHooks(engine::SceneManager& scenes) {
  scenes.sceneUnloaded.Subscribe([](const std::string&) {
    LanguageHandler* handler = _instance.get();
    if (handler && handler->isActiveAndEnabled()) handler->OnSceneUnloaded();
  });
  scenes.sceneLoaded.Subscribe([](engine::Scene&) {
    // Runs before _instance is read, so a handler created by this very load still does the refresh
    // that lowers the loading flag.
    EnsureExists();
    LanguageHandler* handler = _instance.get();
    if (handler && handler->isActiveAndEnabled()) handler->OnSceneLoaded();
  });
}

int LanguageHandler::currentLanguageIndex() { return engine::Preferences::Instance().GetInt(kLanguageIndexKey, 0); }

void LanguageHandler::SetCurrentLanguageIndex(int index) { engine::Preferences::Instance().SetInt(kLanguageIndexKey, index); }

void LanguageHandler::Awake() {
  if (!_instance) _instance = this;
  engine::Engine::Get().DontDestroyOnLoad(gameObject());
}

void LanguageHandler::OnDestroy() {
  // A second handler never replaced the recorded one, so its destruction must not clear the
  // record.
  if (_instance == this) _instance = nullptr;
}

void LanguageHandler::Start() { SetLanguageIndex(); }

void LanguageHandler::SetLanguageIndex() {
  if (engine::Preferences::Instance().HasKey(kLanguageIndexKey)) {
    UpdateLanguageText();
    return;
  }
  // If the table lacks the device language, nothing is stored: the index keeps reading as 0, and
  // the next start tries the device language again.
  SetLanguageIndex(engine::Application::systemLanguage());
}

void LanguageHandler::SetLanguageIndex(const std::string& language) {
  // Table names are upper-cased, so "English" has to become "ENGLISH" before the exact comparison.
  int found = FindLanguage(Upper(language));
  if (found >= 0) SetCurrentLanguageIndex(found);
  UpdateLanguageText();
}

void LanguageHandler::SetLanguageIndex(int indx) {
  SetCurrentLanguageIndex(indx);
  UpdateLanguageText();
}

int LanguageHandler::FindLanguage(const std::string& upperName) {
  if (!TextReader::Instance) return -1;
  const auto& all = TextReader::Instance->allLanguages;
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].name == upperName) return static_cast<int>(i);
  return -1;
}

std::string LanguageHandler::GetCurrentLanguageText(const std::string& key) {
  TextReader* reader = TextReader::Instance.get();
  if (!reader) return key;
  if (const auto* current = reader->LanguageAt(currentLanguageIndex())) {
    std::string text = current->ValueOfKey(key);
    // ValueOfKey gives "" for a missing key, so this one test sends both missing and blank texts
    // on to column 0.
    if (!text.empty()) return text;
  }
  if (const auto* english = reader->LanguageAt(0)) {
    std::string text = english->ValueOfKey(key);
    if (!text.empty()) return text;
  }
  return key;
}

std::string LanguageHandler::Format(std::string text, const std::vector<std::string>& args) {
  for (size_t i = 0; i < args.size(); ++i) {
    std::string mark = "{" + std::to_string(i) + "}";
    std::string value = GetCurrentLanguageText(args[i]);
    // "{0} of {1}" with "3" and "10", neither being a table key, becomes "3 of {1}" and then "3 of
    // 10". The search resumes behind the inserted value, so a value containing its own mark cannot
    // keep the loop going forever.
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
      text.replace(at, mark.size(), value);
  }
  return text;
}

void LanguageHandler::UpdateLanguageText() {
  // An observer's change may enable or disable others; the snapshot keeps the walk safe, and
  // the membership check skips one that left meanwhile.
  const std::vector<Observer*>& observers = State().observers;
  std::vector<Observer*> snapshot = observers;
  for (Observer* o : snapshot)
    if (std::find(observers.begin(), observers.end(), o) != observers.end()) o->OnLanguageChanged(GetCurrentLanguageText(o->key));
}

// The observer is listed before the flag is tested, so one enabled during a load is already there
// for the refresh in OnSceneLoaded. Registering twice would list it twice and refresh it twice.
void LanguageHandler::Register(Observer* observer) {
  Shared& shared = State();
  shared.observers.push_back(observer);
  if (!shared.isSceneLoading) observer->OnLanguageChanged(GetCurrentLanguageText(observer->key));
}

// Observers leave as their scene is torn down, also while the engine itself goes.
void LanguageHandler::Unregister(Observer* observer) {
  if (Shared* shared = engine::Engine::FindCurrent<Shared>())
    std::erase(shared->observers, observer);
}

void LanguageHandler::OnSceneUnloaded() { State().isSceneLoading = true; }

void LanguageHandler::OnSceneLoaded() {
  UpdateLanguageText();
  State().isSceneLoading = false;
}
