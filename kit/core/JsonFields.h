#pragma once
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

// Thrown when a document does not have the shape of the record it is read into.
class JsonShapeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the members of one JSON object into a record's fields by name, strictly: a member the
// object lacks keeps the field's value, a member the record does not have is ignored, and a
// member of the wrong type (null included, a fraction or an out-of-range number for an int)
// makes the whole document invalid (JsonShapeError naming the member's path). Nothing is
// truncated or converted silently.
class JsonFields {
 public:
  JsonFields(const nlohmann::json& object, std::string path);

  void Read(const char* key, bool& out) const;
  void Read(const char* key, int& out) const;
  void Read(const char* key, float& out) const;
  void Read(const char* key, std::string& out) const;
  void Read(const char* key, std::vector<int>& out) const;
  void Read(const char* key, std::vector<std::string>& out) const;
  // An enumeration stored as its integer value.
  template <class E>
  void ReadEnum(const char* key, E& out) const {
    int v = static_cast<int>(out);
    Read(key, v);
    out = static_cast<E>(v);
  }
  template <class E>
  void ReadEnumList(const char* key, std::vector<E>& out) const {
    if (!Find(key)) return;
    std::vector<int> v;
    Read(key, v);
    out.clear();
    for (int x : v) out.push_back(static_cast<E>(x));
  }
  // A nested record, read by `fill(fields, record)`.
  template <class R, class Fill>
  void ReadRecord(const char* key, R& out, Fill fill) const {
    const nlohmann::json* v = Find(key);
    if (!v) return;
    JsonFields inner(*v, Path(key));
    fill(inner, out);
  }
  // A list of nested records.
  template <class R, class Fill>
  void ReadRecordList(const char* key, std::vector<R>& out, Fill fill) const {
    const nlohmann::json* v = Find(key);
    if (!v) return;
    if (!v->is_array()) Fail(key, "an array");
    std::vector<R> items;
    for (size_t i = 0; i < v->size(); ++i) {
      R r{};
      JsonFields inner((*v)[i], Path(key) + "[" + std::to_string(i) + "]");
      fill(inner, r);
      items.push_back(std::move(r));
    }
    out = std::move(items);
  }

  // Strict integer conversion shared with list reading.
  static bool ToInt(const nlohmann::json& v, int& out);

 private:
  const nlohmann::json* Find(const char* key) const;
  std::string Path(const char* key) const;
  [[noreturn]] void Fail(const char* key, const char* expected) const;

  const nlohmann::json& object_;
  std::string path_;
};
