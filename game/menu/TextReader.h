#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/StateField.h"
#include "game/menu/Language.h"

namespace Localization {

// Reads the tab-separated language table once and keeps it for the whole run: line 0 names the
// languages (cell 0 is the key column's title), every further line is a key followed by its
// text in each language. The table is the content file named by `resourceFileName` + ".txt".
class TextReader : public engine::Component {
 public:
  // The reader, or null.
  static inline engine::Ref<TextReader> Instance;
  // The values behind the static fields below: the live engine's (a new engine starts from these).
  struct Shared : engine::EngineState {
    int numberOfLanguages = 0;
  };
  // Number of language columns of the loaded table.
  static inline engine::StateField<Shared, int> numberOfLanguages{&Shared::numberOfLanguages};

  // The loaded table's text (the resource as read).
  std::string multiLanguageTextAsset;
  std::string allLangCombinedText;
  std::vector<std::string> splitTextsIntoLines;
  std::vector<Language> allLanguages;
  std::string resourceFileName = "MultiLanguageData";

  // Builds the languages from a table's text (replacing any loaded before).
  void Parse(const std::string& text);
  // Reads the content file; false (logged) when it cannot be read.
  bool LoadResource();
  // The language at `index`, or null when there is none.
  const Language* LanguageAt(int index) const;

  void Load(engine::FieldReader& r) override;
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Localization
