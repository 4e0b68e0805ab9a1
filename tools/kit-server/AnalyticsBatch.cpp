/*
 * Turns a posted body into a list of event objects: the envelope is checked first, then the events
 * one by one, and they are copied out only once none has failed. The first failure ends the work
 * and supplies the reason text.
 */
#include "AnalyticsBatch.h"

namespace {

bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

bool ValidEvent(const nlohmann::json& e, std::string* error) {
  if (!e.is_object()) return Fail(error, "an event is not an object");
  for (const char* key : {"id", "service", "name", "session"})
    if (!e.contains(key) || !e[key].is_string()) return Fail(error, std::string("event field '") + key + "' is not text");
  // Has to follow the type checks above: get_ref throws on a value that is not a string.
  const std::string& id = e["id"].get_ref<const std::string&>();
  if (id.empty() || id.size() > AnalyticsBatch::kMaxIdLength) return Fail(error, "event id is empty or too long");
  if (!e.contains("params") || !e["params"].is_object()) return Fail(error, "event params are not an object");
  if (!e.contains("time") || !e["time"].is_number()) return Fail(error, "event time is not a number");
  return true;
}

}  // namespace

bool AnalyticsBatch::Parse(const std::string& body, std::vector<nlohmann::json>& events, std::string* error) {
  events.clear();
  // With exceptions off, a syntax error comes back as a discarded value, which the next line
  // refuses.
  nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return Fail(error, "the body is not a JSON object");
  auto it = doc.find("events");
  if (it == doc.end() || !it->is_array()) return Fail(error, "no \"events\" array");
  // Exactly 1000 events pass; 1001 are refused before one is inspected.
  if (it->size() > kMaxEvents) return Fail(error, "more than " + std::to_string(kMaxEvents) + " events in one batch");
  for (const auto& e : *it)
    if (!ValidEvent(e, error)) return false;
  events.assign(it->begin(), it->end());
  return true;
}
