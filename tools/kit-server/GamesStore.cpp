/*
 * Serves sign-in counts, leaderboards, achievements and saved games out of JSON documents held in
 * memory and, given a folder, on disk. Public calls that touch the state take the mutex, Load a
 * copy of a document, change that copy and pass it to Store. Load and Store take no lock
 * themselves, because the mutex is not recursive and their callers hold it. Ids and player names
 * become parts of file names here without a check, so callers run ValidName on them first.
 */
#include "GamesStore.h"

#include <algorithm>
#include <fstream>
#include <sstream>

GamesStore::GamesStore(std::filesystem::path dir) : dir_(std::move(dir)) {
  if (!dir_.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
  }
}

bool GamesStore::ValidName(const std::string& name) {
  if (name.empty() || name.size() > 64 || name.find("..") != std::string::npos) return false;
  // The unsigned char parameter matters: isalnum is undefined for negative values, which bytes
  // above 127 become where char is signed.
  return std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-' || c == '.'; });
}

// A document read from memory, or from its file on first use; an unreadable file counts as empty.
nlohmann::json GamesStore::Load(const std::string& file) {
  // Once loaded, a document is served from memory, so later edits to its file are not noticed
  // while the server runs.
  if (memory_.contains(file)) return memory_[file];
  nlohmann::json j = nlohmann::json::object();
  if (!dir_.empty()) {
    std::ifstream in(dir_ / file, std::ios::binary);
    if (in) {
      std::stringstream ss;
      ss << in.rdbuf();
      j = nlohmann::json::parse(ss.str(), nullptr, false);
      // Covers both a syntax error (a discarded value) and valid JSON of another kind, such as an
      // array.
      if (!j.is_object()) j = nlohmann::json::object();
    }
  }
  memory_[file] = j;
  return j;
}

void GamesStore::Store(const std::string& file, const nlohmann::json& j) {
  // Memory comes first, so the new state is served even when the write below fails.
  memory_[file] = j;
  if (dir_.empty()) return;
  std::filesystem::path final = dir_ / file, part = dir_ / (file + ".part");
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << j.dump();
    if (!out) return;
  }
  std::error_code ec;
  std::filesystem::rename(part, final, ec);
}

nlohmann::json GamesStore::SignIn(const std::string& player) {
  std::lock_guard lock(mutex_);
  nlohmann::json players = Load("players.json");
  // A player not yet listed counts from 0, so the first sign-in stores 1.
  players[player] = players.value(player, 0) + 1;
  Store("players.json", players);
  return {{"player", player}};
}

nlohmann::json GamesStore::Leaderboard(const std::string& id) {
  std::lock_guard lock(mutex_);
  nlohmann::json board = Load("leaderboard." + id + ".json");
  std::vector<std::pair<long long, std::string>> rows;
  for (const auto& [player, score] : board.items())
    if (score.is_number_integer()) rows.emplace_back(score.get<long long>(), player);
  // Rows arrive in name order, since a JSON object iterates by key, and the stable sort keeps that
  // order for ties. Two players with 50 points still get ranks 1 and 2.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  nlohmann::json entries = nlohmann::json::array();
  for (size_t i = 0; i < rows.size(); ++i)
    entries.push_back({{"rank", i + 1}, {"player", rows[i].second}, {"score", rows[i].first}});
  return {{"id", id}, {"entries", entries}};
}

nlohmann::json GamesStore::SubmitScore(const std::string& id, const std::string& player, long long score) {
  std::lock_guard lock(mutex_);
  const std::string file = "leaderboard." + id + ".json";
  nlohmann::json board = Load(file);
  auto it = board.find(player);
  // A score equal to the stored one writes nothing; an entry that is not an integer is replaced.
  if (it == board.end() || !it->is_number_integer() || it->get<long long>() < score) {
    board[player] = score;
    Store(file, board);
  }
  return {{"id", id}, {"best", board[player]}};
}

nlohmann::json GamesStore::Achievements(const std::string& player) {
  std::lock_guard lock(mutex_);
  return {{"achievements", Load("achievements." + player + ".json")}};
}

nlohmann::json GamesStore::SetProgress(const std::string& player, const std::string& id, double progress) {
  std::lock_guard lock(mutex_);
  const std::string file = "achievements." + player + ".json";
  nlohmann::json all = Load(file);
  progress = std::clamp(progress, 0.0, 100.0);
  double kept = all.contains(id) && all[id].is_number() ? all[id].get<double>() : 0.0;
  // The second test lets a first report of 0 create an entry. With 40 stored, a report of 25
  // changes nothing and 150 is stored as 100.
  if (progress > kept || !all.contains(id)) {
    all[id] = std::max(progress, kept);
    Store(file, all);
  }
  return {{"id", id}, {"progress", all[id]}};
}

std::optional<nlohmann::json> GamesStore::Save(const std::string& player, const std::string& name) {
  std::lock_guard lock(mutex_);
  nlohmann::json saves = Load("saves." + player + ".json");
  if (!saves.contains(name)) return std::nullopt;
  nlohmann::json s = saves[name];
  s["name"] = name;
  return s;
}

nlohmann::json GamesStore::Commit(const std::string& player, const std::string& name, const std::string& data, long long modified) {
  std::lock_guard lock(mutex_);
  const std::string file = "saves." + player + ".json";
  nlohmann::json saves = Load(file);
  // Equal times favour the incoming copy: against a stored 2000, a commit at 2000 wins and one at
  // 1999 loses. A stored copy without a time counts as 0.
  bool won = !saves.contains(name) || saves[name].value("modified", 0LL) <= modified;
  if (won) {
    saves[name] = {{"data", data}, {"modified", modified}};
    Store(file, saves);
  }
  // After a loss this is the older server copy with its data, so the sender can adopt it without
  // another request.
  nlohmann::json kept = saves[name];
  kept["name"] = name;
  kept["won"] = won;
  return kept;
}
