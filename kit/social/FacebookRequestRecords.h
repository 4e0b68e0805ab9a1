#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// The records of the friends screen; their fields are the keys of the Graph answers they hold.
// Reading is lenient member by member (a missing or mistyped member stays empty) but an entry
// of a list that is not an object is left out, so one odd entry never spoils the rest.

// One person: a friend, or a request's sender or receiver.
struct User {
  std::string name;
  std::string id;
};

// The friends list ("/me/friends").
struct FacebookFriends {
  std::vector<User> data;
};

// The application a request was sent from.
struct FacebookApplication {
  std::string id;
  std::string name;
  std::string category;
  std::string link;
};

// One game request. The Graph leaves "from" out when the sender is not visible to the app.
struct AppRequest {
  FacebookApplication application;
  std::string created_time;
  // "ask", "give" or empty.
  std::string data;
  std::optional<User> from;
  std::optional<User> to;
  std::string id;
  std::string message;
};

// The game requests ("/me/apprequests").
struct AppRequests {
  std::vector<AppRequest> data;
};

// One sender's requests, by kind.
struct AppRequestsAskGet {
  std::vector<AppRequest> asks;
  std::vector<AppRequest> gives;
  std::vector<AppRequest> empty;
};

// Requests of one sender, as a list record.
struct AppRequestUser {
  std::string id;
  std::vector<FacebookFriends> apprequests;
};

// Requests by sender, as a list record.
struct AppRequestsByFriend {
  std::vector<AppRequestUser> friends;
};

// Reads a friends answer ({"data": [{"id", "name"}...]}).
FacebookFriends ReadFacebookFriends(const nlohmann::json& doc);
// Reads a requests answer ({"data": [{"id", "from", "to", "data", ...}...]}).
AppRequests ReadAppRequests(const nlohmann::json& doc);
// The requests grouped by sender id into asks, gives and empty ones ("data" missing or empty);
// a request of another kind makes its sender's entry and is kept nowhere; a request without a
// sender id is left out.
std::map<std::string, AppRequestsAskGet> GroupAppRequestsBySender(const AppRequests& requests);
