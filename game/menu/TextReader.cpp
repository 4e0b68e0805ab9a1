/*
 * Loads the language table from the content folder and turns its columns into Language objects.
 * Awake makes the reader persistent and calls LoadResource, which passes the file's text to Parse.
 * Parse rebuilds allLanguages and the shared language count, after which LanguageAt serves lookups
 * by column order.
 */
#include "game/menu/TextReader.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"

namespace Localization {
namespace {

// Empty pieces are kept so columns stay aligned: "a", separator, separator, "b" gives three
// pieces. Empty text gives one empty piece, so the result is never empty and Parse may take its
// front.
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t end = text.find(sep, start);
    out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return out;
    start = end + 1;
  }
}

std::string UpperTrimmed(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  std::string out = s.substr(b, e - b);
  // The cast to unsigned char matters because toupper is undefined for negative values, which
  // bytes above 127 can be.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

void TextReader::Load(engine::FieldReader& r) { resourceFileName = r.String("resourceFileName", resourceFileName); }

void TextReader::Awake() {
  Instance = this;
  engine::Engine::Get().DontDestroyOnLoad(gameObject());
  LoadResource();
}

void TextReader::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

bool TextReader::LoadResource() {
  auto file = engine::SceneFile::ContentRoot() / (resourceFileName + ".txt");
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    engine::Log::Error("language table " + file.string() + " cannot be read; texts show their keys");
    // An empty table still gets parsed, which clears old languages and sets the count to 0, so
    // LanguageAt returns null for every index.
    Parse("");
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  multiLanguageTextAsset = ss.str();
  Parse(multiLanguageTextAsset);
  return true;
}

void TextReader::Parse(const std::string& text) {
  allLangCombinedText = text;
  splitTextsIntoLines = Split(text, '\n');
  // A table saved with CR LF line ends would otherwise leave a CR in every last-column text.
  for (auto& line : splitTextsIntoLines)
    if (!line.empty() && line.back() == '\r') line.pop_back();
  allLanguages.clear();
  std::vector<std::string> header = Split(splitTextsIntoLines.front(), '\t');
  // The key column is not a language: a header of four cells means three languages.
  const int languages = static_cast<int>(header.size()) - 1;
  numberOfLanguages = languages;
  for (int j = 1; j <= languages; ++j) allLanguages.emplace_back(UpperTrimmed(header[j]));
  for (size_t i = 1; i < splitTextsIntoLines.size(); ++i) {
    // A blank line (the one after a final line feed) is no entry.
    if (splitTextsIntoLines[i].empty()) continue;
    std::vector<std::string> cells = Split(splitTextsIntoLines[i], '\t');
    // A short line gives "" for the languages it lacks.
    for (int j = 0; j < languages; ++j) {
      // Cell 0 holds the key, so language 0 reads cell 1.
      size_t cell = static_cast<size_t>(j) + 1;
      allLanguages[j].SetKeyValue(cells[0], cell < cells.size() ? cells[cell] : std::string());
    }
  }
}

const Language* TextReader::LanguageAt(int index) const {
  if (index < 0 || index >= static_cast<int>(allLanguages.size())) return nullptr;
  return &allLanguages[index];
}

}  // namespace Localization
