/*
 * Replays a commit log into a model of what may be on disk, then judges a snapshot against it. A
 * "begin" line adds its content to the entry's candidates in begun_; a line of another phase makes
 * its content the committed one and drops the candidates. Check accepts the committed content or a
 * candidate, and Settle then makes the snapshot the new baseline. So the order for a run is Apply,
 * Check, Settle: after Settle the old expectations are gone.
 */
#include "StoreModel.h"

#include <nlohmann/json.hpp>
#include <sstream>

namespace {

constexpr const char* kPrefix = "prefs:";

bool IsPreference(const std::string& entry) { return entry.rfind(kPrefix, 0) == 0; }

std::string Show(const StoreModel::Content& c) { return c ? "'" + *c + "'" : std::string("absent"); }

}  // namespace

bool StoreModel::Apply(const std::string& logText, std::string* error) {
  std::size_t start = 0;
  while (start < logText.size()) {
    const std::size_t end = logText.find('\n', start);
    // Text after the last newline counts as torn, even if it would parse. Lines before it stay
    // applied; an empty log succeeds.
    if (end == std::string::npos) {
      *error = "torn last line '" + logText.substr(start) + "'";
      return false;
    }
    if (!ApplyLine(logText.substr(start, end - start), error)) return false;
    start = end + 1;
  }
  return true;
}

bool StoreModel::ApplyLine(const std::string& line, std::string* error) {
  const auto j = nlohmann::json::parse(line, nullptr, false);
  if (!j.is_object() || !j.contains("phase") || !j.contains("store") || !j.contains("op") || !j.contains("key") ||
      !j.contains("content")) {
    *error = "not a commit line: '" + line + "'";
    return false;
  }
  // The contains() checks above must come first, since operator[] on a const json needs the key to
  // exist.
  const std::string phase = j["phase"], store = j["store"], op = j["op"], key = j["key"];
  const bool begin = phase == "begin";
  if (op == "clear") {
    if (begin) {
      clearBegun_ = true;
      return true;
    }
    // Entries are reset rather than erased, so Check still visits them and expects them absent.
    for (auto it = committed_.begin(); it != committed_.end(); ++it)
      if (IsPreference(it->first)) it->second.reset();
    for (auto& [entry, contents] : begun_)
      if (IsPreference(entry)) contents.clear();
    clearBegun_ = false;
    ++commits_;
    return true;
  }
  const std::string entry = store == "prefs" ? kPrefix + key : store;
  // A delete is modelled as absent content, and its "content" field isn't read.
  const Content content = op == "delete" ? Content() : Content(j["content"].get<std::string>());
  if (begin) {
    begun_[entry].insert(content);
  } else {
    committed_[entry] = content;
    begun_[entry].clear();
    ++commits_;
  }
  return true;
}

StoreModel::Content StoreModel::Expected(const std::string& entry) const {
  const auto it = committed_.find(entry);
  return it == committed_.end() ? Content() : it->second;
}

bool StoreModel::Allowed(const std::string& entry, const Content& content) const {
  if (content == Expected(entry)) return true;
  // A begun clear excuses only a missing preference, never a changed value or a missing file.
  if (!content && clearBegun_ && IsPreference(entry)) return true;
  const auto it = begun_.find(entry);
  return it != begun_.end() && it->second.contains(content);
}

std::vector<std::string> StoreModel::Check(const Snapshot& actual) const {
  std::set<std::string> entries;
  for (const auto& [entry, c] : committed_) entries.insert(entry);
  for (const auto& [entry, c] : begun_) entries.insert(entry);
  for (const auto& [entry, c] : actual) entries.insert(entry);
  std::vector<std::string> problems;
  for (const auto& entry : entries) {
    const auto it = actual.find(entry);
    const Content found = it == actual.end() ? Content() : it->second;
    if (!Allowed(entry, found))
      problems.push_back(entry + ": found " + Show(found) + ", committed " + Show(Expected(entry)));
  }
  return problems;
}

void StoreModel::Settle(const Snapshot& actual) {
  for (const auto& [entry, contents] : begun_) {
    if (contents.empty()) continue;
    const auto it = actual.find(entry);
    const Content found = it == actual.end() ? Content() : it->second;
    // Counts once per entry, however many writes had begun. With 'a' committed and 'b' begun,
    // finding 'b' is landed and finding 'a' is not.
    if (contents.contains(found) && found != Expected(entry)) ++inFlightLanded_;
    else ++inFlightNot_;
  }
  committed_.clear();
  for (const auto& [entry, c] : actual)
    if (c) committed_[entry] = c;
  begun_.clear();
  clearBegun_ = false;
}
