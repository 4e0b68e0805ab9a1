/*
 * Turns Graph answers into plain records and sorts app requests by sender. Both readers take their
 * entries from DataEntries, so a document without a "data" list gives an empty result, not an
 * error. Text fields that are missing or of another type become "", so callers must test for empty
 * values.
 */
#include "kit/social/FacebookRequestRecords.h"

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

std::string Text(const json& o, const char* key) {
  auto it = o.find(key);
  return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<User> ReadUser(const json& o, const char* key) {
  auto it = o.find(key);
  // Keeps "no such person" apart from a person whose name and id are empty.
  if (it == o.end() || !it->is_object()) return std::nullopt;
  return User{Text(*it, "name"), Text(*it, "id")};
}

// The objects of the document's "data" list; nothing when there is no such list.
std::vector<const json*> DataEntries(const json& doc) {
  // The pointers lead into doc, so they are valid only while doc lives and is unchanged.
  std::vector<const json*> out;
  if (!doc.is_object()) return out;
  auto data = doc.find("data");
  if (data == doc.end() || !data->is_array()) return out;
  for (const json& entry : *data)
    if (entry.is_object()) out.push_back(&entry);
  return out;
}

}  // namespace

FacebookFriends ReadFacebookFriends(const json& doc) {
  FacebookFriends friends;
  for (const json* e : DataEntries(doc)) friends.data.push_back({Text(*e, "name"), Text(*e, "id")});
  return friends;
}

AppRequests ReadAppRequests(const json& doc) {
  AppRequests requests;
  for (const json* e : DataEntries(doc)) {
    AppRequest r;
    if (auto app = e->find("application"); app != e->end() && app->is_object())
      r.application = {Text(*app, "id"), Text(*app, "name"), Text(*app, "category"), Text(*app, "link")};
    r.created_time = Text(*e, "created_time");
    r.data = Text(*e, "data");
    r.from = ReadUser(*e, "from");
    r.to = ReadUser(*e, "to");
    r.id = Text(*e, "id");
    r.message = Text(*e, "message");
    requests.data.push_back(std::move(r));
  }
  return requests;
}

std::map<std::string, AppRequestsAskGet> GroupAppRequestsBySender(const AppRequests& requests) {
  std::map<std::string, AppRequestsAskGet> bySender;
  for (const AppRequest& r : requests.data) {
    // Requests without a sender id would otherwise all gather under the key "".
    if (!r.from || r.from->id.empty()) continue;
    // Creates the sender's entry before the kind is known, so a sender whose data matches no kind
    // still appears, with empty lists. A request from "7" with data "ask" lands in
    // bySender["7"].asks.
    AppRequestsAskGet& entry = bySender[r.from->id];
    if (r.data.empty()) entry.empty.push_back(r);
    else if (r.data == "ask") entry.asks.push_back(r);
    else if (r.data == "give") entry.gives.push_back(r);
  }
  return bySender;
}
