#pragma once
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/JsonAt.h"
#include "engine/core/JsonValue.h"

namespace engine {

// How strictly a record's object is matched against its fields.
struct JsonRules {
  bool unknownIsError = true;  // a member no field names is a fault (a misspelt name in our own files)
  bool nullIsAbsent = true;    // a null member counts as missing rather than as a wrong type

  // Our own content files: every member must be known; null means "not given".
  static constexpr JsonRules Content() { return {true, true}; }
  // Documents from outside (remote configuration, saved records): members we do not know are
  // ignored, so a newer document still reads; null is a wrong type like any other.
  static constexpr JsonRules Document() { return {false, false}; }
};

// The table of a record type's JSON fields, in order: one table drives reading (strict, faults
// name the file and the member path), writing (every field, in table order) and the probes that
// show a record. A record type exposes it as `static const engine::JsonBinding<T>& Binding()`.
// Members the object lacks keep the record's value unless the field is required.
template <class T>
class JsonBinding {
 public:
  // An empty table matched by `rules`.
  explicit JsonBinding(JsonRules rules) : rules_(rules) {}

  // A member of the record.
  template <class V>
  JsonBinding& Add(std::string name, V T::*member) {
    return Add(std::move(name), [member](auto& t) -> auto& { return t.*member; });
  }
  // A value reached through the record, for members kept flat in JSON but grouped in C++:
  // `get` is called with T& for reading and const T& for writing (a generic lambda serves both).
  template <class Get>
    requires std::is_invocable_v<Get, T&>
  JsonBinding& Add(std::string name, Get get) {
    using V = std::remove_cvref_t<std::invoke_result_t<Get, T&>>;
    fields_.push_back(Field{std::move(name),
                            [get](const nlohmann::json& j, T& t, const JsonAt& at) { JsonValue<V>::Read(j, get(t), at); },
                            [get](const T& t) { return JsonValue<V>::Write(get(t)); }, false, ""});
    return *this;
  }
  // The field added last must be present; `why` follows "missing: " in the fault.
  JsonBinding& Required(std::string why = "") {
    fields_.back().required = true;
    fields_.back().why = std::move(why);
    return *this;
  }
  // A rule across fields, run after they are read; it reports through `at.Member(...).Fail`.
  JsonBinding& Check(std::function<void(const T&, const JsonAt&)> check) {
    checks_.push_back(std::move(check));
    return *this;
  }

  // Reads the object `j` into `out`; throws JsonError at the first fault.
  void Read(const nlohmann::json& j, T& out, const JsonAt& at) const {
    if (!j.is_object()) at.Fail("expected an object");
    for (const Field& f : fields_) {
      auto it = j.find(f.name);
      if (it == j.end() || (rules_.nullIsAbsent && it->is_null())) {
        if (f.required) at.Member(f.name).Fail(f.why.empty() ? "missing" : "missing: " + f.why);
        continue;
      }
      f.read(*it, out, at.Member(f.name));
    }
    if (rules_.unknownIsError)
      for (const auto& item : j.items())
        if (!Find(item.key())) at.Member(item.key()).Fail("unknown member");
    for (const auto& check : checks_) check(out, at);
  }
  // Every field as one object, in table order.
  nlohmann::ordered_json Write(const T& t) const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const Field& f : fields_) j[f.name] = f.write(t);
    return j;
  }
  // One field's JSON; nullopt when the table has no field of that name.
  std::optional<nlohmann::ordered_json> WriteField(const T& t, const std::string& name) const {
    const Field* f = Find(name);
    return f ? std::optional(f->write(t)) : std::nullopt;
  }
  // The field names, in table order.
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const Field& f : fields_) out.push_back(f.name);
    return out;
  }

 private:
  struct Field {
    std::string name;
    std::function<void(const nlohmann::json&, T&, const JsonAt&)> read;
    std::function<nlohmann::ordered_json(const T&)> write;
    bool required;
    std::string why;
  };
  const Field* Find(const std::string& name) const {
    for (const Field& f : fields_)
      if (f.name == name) return &f;
    return nullptr;
  }

  JsonRules rules_;
  std::vector<Field> fields_;
  std::vector<std::function<void(const T&, const JsonAt&)>> checks_;
};

// A type that carries its own JSON table.
template <class T>
concept JsonRecord = requires { T::Binding(); };

// A nested record, read by its own table.
template <JsonRecord R>
struct JsonValue<R> {
  static constexpr const char* kPlural = "objects";
  static void Read(const nlohmann::json& j, R& out, const JsonAt& at) { R::Binding().Read(j, out, at); }
  static nlohmann::ordered_json Write(const R& r) { return R::Binding().Write(r); }
};

// A record read from the object `j`, starting from its defaults.
template <JsonRecord T>
T FromJson(const nlohmann::json& j, const JsonAt& at = JsonAt()) {
  T t{};
  T::Binding().Read(j, t, at);
  return t;
}

// Every field of a record as one object.
template <JsonRecord T>
nlohmann::ordered_json ToJson(const T& t) {
  return T::Binding().Write(t);
}

// A record parsed from text; nullopt (reason in *error) for anything but a well-shaped object.
template <JsonRecord T>
std::optional<T> ParseJson(const std::string& text, std::string* error = nullptr) {
  try {
    return FromJson<T>(nlohmann::json::parse(text));
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = std::string("not JSON: ") + e.what();
  } catch (const JsonError& e) {
    if (error) *error = e.what();
  }
  return std::nullopt;
}

}  // namespace engine
