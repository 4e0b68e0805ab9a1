#pragma once
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/JsonAt.h"

namespace engine {

// How one kind of value is read from and written to JSON, strictly: a value of the wrong type
// (a fraction or an out-of-range number for an int, a string for a number) throws a JsonError
// at its path; nothing is truncated or converted silently. Records (types with a static
// Binding()) and lists of any of these are handled in JsonBinding.h.
template <class V, class Enable = void>
struct JsonValue;

// true or false.
template <>
struct JsonValue<bool> {
  static constexpr const char* kPlural = "booleans";
  static void Read(const nlohmann::json& j, bool& out, const JsonAt& at);
  static nlohmann::ordered_json Write(bool v) { return v; }
};

// A whole number that fits 32 bits.
template <>
struct JsonValue<int> {
  static constexpr const char* kPlural = "whole numbers";
  static void Read(const nlohmann::json& j, int& out, const JsonAt& at);
  static nlohmann::ordered_json Write(int v) { return v; }
};

// Any finite number within float range.
template <>
struct JsonValue<float> {
  static constexpr const char* kPlural = "numbers";
  static void Read(const nlohmann::json& j, float& out, const JsonAt& at);
  static nlohmann::ordered_json Write(float v) { return v; }
};

// A string.
template <>
struct JsonValue<std::string> {
  static constexpr const char* kPlural = "strings";
  static void Read(const nlohmann::json& j, std::string& out, const JsonAt& at);
  static nlohmann::ordered_json Write(const std::string& v) { return v; }
};

// A point on the ground, [x, z].
template <>
struct JsonValue<glm::vec2> {
  static constexpr const char* kPlural = "[x, z] points";
  static void Read(const nlohmann::json& j, glm::vec2& out, const JsonAt& at);
  static nlohmann::ordered_json Write(glm::vec2 v) { return {v.x, v.y}; }
};

// A size or position in space, [x, y, z].
template <>
struct JsonValue<glm::vec3> {
  static constexpr const char* kPlural = "[x, y, z] triples";
  static void Read(const nlohmann::json& j, glm::vec3& out, const JsonAt& at);
  static nlohmann::ordered_json Write(glm::vec3 v) { return {v.x, v.y, v.z}; }
};

// A colour: "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1; written as [r, g, b, a].
template <>
struct JsonValue<glm::vec4> {
  static constexpr const char* kPlural = "colours";
  static void Read(const nlohmann::json& j, glm::vec4& out, const JsonAt& at);
  static nlohmann::ordered_json Write(glm::vec4 v) { return {v.r, v.g, v.b, v.a}; }
};

// An enumeration, stored as its integer value.
template <class E>
struct JsonValue<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr const char* kPlural = "whole numbers";
  static void Read(const nlohmann::json& j, E& out, const JsonAt& at) {
    int v = 0;
    JsonValue<int>::Read(j, v, at);
    out = static_cast<E>(v);
  }
  static nlohmann::ordered_json Write(E v) { return static_cast<int>(v); }
};

// A list; the whole list replaces the field's value, and a fault names the item.
template <class E>
struct JsonValue<std::vector<E>> {
  static void Read(const nlohmann::json& j, std::vector<E>& out, const JsonAt& at) {
    if (!j.is_array()) at.Fail(std::string("expected an array of ") + JsonValue<E>::kPlural);
    std::vector<E> items(j.size());
    for (size_t i = 0; i < j.size(); ++i) JsonValue<E>::Read(j[i], items[i], at.Item(i));
    out = std::move(items);
  }
  static nlohmann::ordered_json Write(const std::vector<E>& v) {
    auto a = nlohmann::ordered_json::array();
    for (const E& e : v) a.push_back(JsonValue<E>::Write(e));
    return a;
  }
};

}  // namespace engine
