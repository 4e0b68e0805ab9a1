#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// What the program's durable stores may hold after it was killed, learnt from its commit log
// (see engine::CommitLog): each entry holds its last committed content, or the content of a
// write that had begun and not reported its commit when the program died.
class StoreModel {
 public:
  // An entry's content; none when the key or file is absent.
  using Content = std::optional<std::string>;
  // Entry → content: "prefs:KEY" for a preference (its value's text), "GameData.dat" for the
  // record file (its fingerprint).
  using Snapshot = std::map<std::string, Content>;

  // Reads one run's log in order. False, with the reason, when a line is torn or not one the
  // program writes: the log can no longer say what must be there.
  bool Apply(const std::string& logText, std::string* error);
  // What in `actual` no committed or begun write explains, one text per entry.
  std::vector<std::string> Check(const Snapshot& actual) const;
  // Takes `actual` as the known state before the next run and counts how the writes that were
  // in flight ended.
  void Settle(const Snapshot& actual);

  // Writes reported committed so far, and writes in flight at a kill that landed or not.
  long commits() const { return commits_; }
  long inFlightLanded() const { return inFlightLanded_; }
  long inFlightNot() const { return inFlightNot_; }

 private:
  bool ApplyLine(const std::string& line, std::string* error);
  Content Expected(const std::string& entry) const;
  bool Allowed(const std::string& entry, const Content& content) const;

  Snapshot committed_;
  std::map<std::string, std::set<Content>> begun_;  // writes begun since the entry's last commit
  bool clearBegun_ = false;                         // a removal of every preference had begun
  long commits_ = 0;
  long inFlightLanded_ = 0;
  long inFlightNot_ = 0;
};
