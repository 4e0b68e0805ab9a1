#pragma once
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

// Typed, checked access to one JSON object of a content file. Every problem throws a ContentError
// "FILE: member.path: problem"; members nobody asked for are reported by Done(), so a misspelt
// name never passes silently. Arrays are only read within their length.
class JsonFields {
 public:
  JsonFields(const nlohmann::json& value, std::string file, std::string path = "");

  bool Has(const std::string& key) const;
  [[noreturn]] void Fail(const std::string& key, const std::string& problem) const;

  float Number(const std::string& key);
  float Number(const std::string& key, float fallback);
  int Integer(const std::string& key);
  int Integer(const std::string& key, int fallback);
  std::string Text(const std::string& key);
  std::string Text(const std::string& key, const std::string& fallback);
  glm::vec4 Colour(const std::string& key, glm::vec4 fallback);
  // [x, z] on the ground plane.
  glm::vec2 Point(const std::string& key);
  glm::vec3 Vec3(const std::string& key);
  std::vector<glm::vec2> Points(const std::string& key, size_t minimum);
  std::vector<int> Integers(const std::string& key);
  std::vector<std::string> Texts(const std::string& key);
  JsonFields Object(const std::string& key);
  // An array of objects; absent means empty unless required.
  std::vector<JsonFields> Objects(const std::string& key, bool required);
  // Throws when the object has members nobody read.
  void Done() const;

  const std::string& file() const { return file_; }

 private:
  const nlohmann::json& Member(const std::string& key);
  std::string Path(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }
  static glm::vec2 AsPoint(const nlohmann::json& v, const JsonFields& owner, const std::string& key);

  const nlohmann::json& value_;
  std::string file_;
  std::string path_;
  std::set<std::string> read_;
};
