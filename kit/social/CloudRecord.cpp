/*
 * Settles which of two copies of a record survives by comparing three texts: the live one, the
 * cloud one in canonical form, and the base kept in the preferences from the last merge. Decide
 * only computes; Apply carries out the decision and must get the same cloud text. NoteLocalChange
 * supplies the time that Decide needs when both sides have changed, so it has to look at the
 * record regularly.
 */
#include "kit/social/CloudRecord.h"

#include <cstdlib>

#include "engine/platform/Preferences.h"

namespace {
std::string BaseKey(const std::string& name) { return "CloudSave." + name + ".base"; }
std::string ChangedKey(const std::string& name) { return "CloudSave." + name + ".changed"; }
}  // namespace

const char* CloudRecord::ToString(Outcome o) {
  switch (o) {
    case Outcome::local: return "local";
    case Outcome::cloud: return "cloud";
    case Outcome::empty: return "empty";
    case Outcome::failed: return "failed";
  }
  return "failed";
}

CloudRecord::CloudRecord(std::string savedGameName, Access access) : name_(std::move(savedGameName)), access_(std::move(access)) {}

std::string CloudRecord::base() const { return engine::Preferences::Instance().GetString(BaseKey(name_), ""); }

void CloudRecord::SetBase(const std::string& text) { engine::Preferences::Instance().SetString(BaseKey(name_), text); }

// Changes are found by comparing texts, so the time noted is that of the look, not of the edit. A
// text equal to the base gets no time, which keeps a record just taken from the cloud from passing
// as a local change.
bool CloudRecord::NoteLocalChange(long long nowMs) {
  std::string local = access_.localText();
  const std::string synced = base();
  // The first look of a run only learns the text: a change made in an earlier run kept its time.
  if (lastSeen_ && *lastSeen_ != local && local != synced)
    engine::Preferences::Instance().SetString(ChangedKey(name_), std::to_string(nowMs));  // 64-bit: as text
  lastSeen_ = local;
  return local != synced;
}

CloudRecord::Decision CloudRecord::Decide(const std::string& cloudText, long long cloudModifiedMs) const {
  const std::string local = access_.localText(), blank = access_.blankText();
  const std::string cloudCopy = Canonical(cloudText);
  const bool cloudReadable = !cloudCopy.empty();
  const bool cloud = cloudReadable && cloudCopy != blank;
  const bool localData = local != blank;
  const bool cloudDamaged = !cloudText.empty() && !cloudReadable;
  // With nothing on either side, a write is asked for only if the saved game has no text at all.
  if (!cloud && !localData) return {Outcome::empty, !cloudDamaged && cloudText.empty()};
  if (cloud && !localData) return {Outcome::cloud, false};
  if (!cloud) return {Outcome::local, true};
  // Nothing needs copying, but Apply still brings the base up to date.
  if (local == cloudCopy) return {Outcome::local, false};
  const std::string synced = base();
  if (local == synced) return {Outcome::cloud, false};  // only the cloud changed since the last merge
  if (cloudCopy == synced) return {Outcome::local, true};
  long long changed = std::atoll(engine::Preferences::Instance().GetString(ChangedKey(name_), "0").c_str());
  // Without a noted time, changed is 0 and any later cloud time wins; equal times go to the cloud
  // as well.
  return changed > cloudModifiedMs ? Decision{Outcome::local, true} : Decision{Outcome::cloud, false};
}

std::string CloudRecord::Canonical(const std::string& cloudText) const {
  if (cloudText.empty()) return "";
  return access_.canonical(cloudText).value_or("");
}

void CloudRecord::Apply(const Decision& d, const std::string& cloudText) {
  if (d.outcome == Outcome::cloud) access_.replaceLocal(Canonical(cloudText));
  // Read back after the replacement, so the base has exactly the form that later comparisons with
  // localText() need. Writing to the cloud is left to the caller.
  if (d.outcome != Outcome::failed) SetBase(access_.localText());
}

void CloudRecord::Adopt(const std::string& cloudText) {
  std::string copy = Canonical(cloudText);
  // An unreadable text leaves both the live record and the base as they were.
  if (copy.empty()) return;
  access_.replaceLocal(copy);
  SetBase(access_.localText());
}
