#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/LookupRef.h"
#include "engine/core/Object.h"

namespace engine {
class SceneManager;
}
class Observer;

// The front of the localization layer: the current language (stored under "LanguageIndex"),
// the texts of the current language, and the observers that follow a change. Lives on a
// persistent object next to the table reader.
class LanguageHandler : public engine::Component {
  // The recorded handler, or else the first one among the loaded objects (recorded then).
  static LanguageHandler* RecordedOrFound();

 public:
  static inline const std::string kLanguageIndexKey = "LanguageIndex";

  // The localization layer's program-wide state, owned by the engine (a fresh engine starts
  // with no observers and a load in progress).
  struct Shared : engine::EngineState {
    // Every registered observer, in registration order.
    std::vector<Observer*> observers;
    // A scene change is in progress: observers enabled now wait for the refresh that ends it.
    bool isSceneLoading = true;
  };
  // The live engine's localization state.
  static Shared& State();

  // The handler that came first.
  static inline engine::Ref<LanguageHandler> _instance;
  // The handler; when none is recorded, the loaded objects are searched for one.
  static inline engine::LookupRef<LanguageHandler> Instance{&RecordedOrFound};
  // Makes a persistent "LanguageHandler" object (with the table reader) when there is none.
  static void EnsureExists();
  // Forwards the scene manager's loaded and unloaded events to the handler while it is enabled
  // (install once per engine, before the first load). A handler made during a load's event
  // counts as having heard that load.
  static void InstallSceneHooks(engine::SceneManager& scenes);

  // The index of the current language column; every read and write goes to the store.
  static int currentLanguageIndex();
  static void SetCurrentLanguageIndex(int index);

  // Start-up choice: a stored index stays; otherwise the device language is looked up among
  // the table's languages and stored when found. Observers are refreshed in every case.
  void SetLanguageIndex();
  // Chooses by name (compared upper-cased); a name no column has changes nothing but still
  // refreshes.
  void SetLanguageIndex(const std::string& language);
  void SetLanguageIndex(int indx);

  // The text of `key` in the current language. A text that the current language lacks (or has
  // empty) falls back to the first (English) column, and a key no column has comes back as the
  // key itself, so an untranslated phrase still reads as its English original.
  static std::string GetCurrentLanguageText(const std::string& key);
  // `text` with each "{i}" replaced by `args[i]` in the current language: a phrase translates,
  // and a value no column has (a number) stays as it is.
  static std::string Format(std::string text, const std::vector<std::string>& args);

  // Refresh every observer with its key's text.
  void OnLanguageChanged() { UpdateLanguageText(); }
  static void UpdateLanguageText();

  // Observer registration (from their enable/disable).
  static void Register(Observer* observer);
  static void Unregister(Observer* observer);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnSceneLoaded();
  void OnSceneUnloaded();
  // Index of the first language whose name equals `upperName`, or -1.
  static int FindLanguage(const std::string& upperName);
};
