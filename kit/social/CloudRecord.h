#pragma once
#include <functional>
#include <optional>
#include <string>

// One record mirrored in a saved game of the games service: how it is read and replaced locally,
// and the merge between the local copy and the cloud copy. A local copy that equals a new record
// counts as empty (a blank record made because none existed never overwrites the cloud); a cloud
// copy that cannot be parsed counts as empty too and is never written over by a blank record.
// When both hold data, the copy that changed since the last merge wins; when both changed, the
// more recent change wins. Main thread only.
class CloudRecord {
 public:
  // What a merge did ("local", "cloud", "empty", "failed"): CloudSave.state.
  enum class Outcome { local, cloud, empty, failed };
  static const char* ToString(Outcome o);

  struct Access {
    std::function<std::string()> localText;                  // the live record's JSON text
    std::function<std::string()> blankText;                  // a new record's JSON text
    // The record's text in the form localText() gives, or nullopt when text is not a record.
    std::function<std::optional<std::string>(const std::string&)> canonical;
    std::function<void(const std::string&)> replaceLocal;    // makes text the live record and saves it
  };
  struct Decision {
    Outcome outcome = Outcome::failed;
    bool writeCloud = false;  // commit the live record to the saved game afterwards
  };

  CloudRecord(std::string savedGameName, Access access);

  const std::string& name() const { return name_; }
  // Decides between the copies (cloudModifiedMs: the saved game's modification time); cloudText
  // is the saved game's text as read.
  Decision Decide(const std::string& cloudText, long long cloudModifiedMs) const;
  // The saved game's text in canonical form; "" when empty or not a record.
  std::string Canonical(const std::string& cloudText) const;
  // Applies a decision: replaces the live record by the cloud copy when it won, and remembers the
  // text both sides now hold.
  void Apply(const Decision& d, const std::string& cloudText);
  // Makes a readable cloud text the live record (a commit that lost to a more recent one).
  void Adopt(const std::string& cloudText);
  // Looks at the live record: a change since the last look is noted with its time (milliseconds,
  // kept across restarts for the next merge). True when the live record differs from what was
  // last merged or committed.
  bool NoteLocalChange(long long nowMs);
  // The text last merged or committed; "" before the first merge on this device.
  std::string base() const;
  void SetBase(const std::string& text);
  std::string localText() const { return access_.localText(); }
  // The live record equals a new one (nothing of the player's in it).
  bool IsBlank() const { return access_.localText() == access_.blankText(); }

 private:
  std::string name_;
  Access access_;
  std::optional<std::string> lastSeen_;
};
