/*
 * Exercises JsonBinding tables through small records that list their own members. Reading fills a
 * default-built record from JSON, writing walks the same table in order, and faults come back as
 * text holding the path to the offending member. Outer and Inner use the content rules, Loose the
 * document rules, and the tests pin down where the two differ: unknown members and null.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/JsonBinding.h"

namespace {

using engine::JsonAt;
using engine::JsonBinding;
using engine::JsonRules;
using nlohmann::json;

// Read from JSON as a plain whole number, so 2 in a document becomes C.
enum class Kind { A = 0, B = 1, C = 2 };

struct Inner {
  // A non-zero default lets the tests tell a kept default from a value that was merely zeroed.
  int n = 7;
  std::vector<std::string> tags;
  static const JsonBinding<Inner>& Binding() {
    static const auto b = JsonBinding<Inner>(JsonRules::Content()).Add("n", &Inner::n).Add("tags", &Inner::tags);
    return b;
  }
};

struct Outer {
  std::string name = "x";
  float size = 1.5f;
  bool on = false;
  Kind kind = Kind::B;
  glm::vec2 at{0.0f};
  glm::vec4 colour{1.0f};
  Inner inner;
  std::vector<Inner> list;
  struct {
    int depth = 0;
  } flat;
  // The table is built once, on first use, and shared by reading and writing. Required applies to
  // the Add just before it, here "name". The order of the Add calls is also the order in which
  // members are written. "depth" sits inside an unnamed struct, so a lambda returning a reference
  // reaches it; its auto parameter accepts both a const and a mutable Outer.
  static const JsonBinding<Outer>& Binding() {
    static const auto b = JsonBinding<Outer>(JsonRules::Content())
                              .Add("name", &Outer::name)
                              .Required("every outer has a name")
                              .Add("size", &Outer::size)
                              .Add("on", &Outer::on)
                              .Add("kind", &Outer::kind)
                              .Add("at", &Outer::at)
                              .Add("colour", &Outer::colour)
                              .Add("inner", &Outer::inner)
                              .Add("list", &Outer::list)
                              .Add("depth", [](auto& o) -> auto& { return o.flat.depth; })
                              .Check([](const Outer& o, const JsonAt& at) {
                                // Going through Member puts the field into the path, so the fault
                                // reads "size: must be above 0" instead of blaming the whole
                                // record.
                                if (o.size <= 0.0f) at.Member("size").Fail("must be above 0");
                              });
    return b;
  }
};

// The same record read from outside documents: unknown members pass, null is a wrong type.
struct Loose {
  int n = 3;
  static const JsonBinding<Loose>& Binding() {
    static const auto b = JsonBinding<Loose>(JsonRules::Document()).Add("n", &Loose::n);
    return b;
  }
};

// Returns an empty string when nothing is thrown, so a document wrongly accepted fails the search
// for its message. Exceptions of other types pass through.
std::string ErrorOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const engine::JsonError& e) {
    return e.what();
  }
  return "";
}

TEST(JsonBindingTest, ReadsEveryKindAndKeepsDefaultsForMissingMembers) {
  Outer o = engine::FromJson<Outer>(json::parse(R"({"name": "n", "kind": 2, "at": [1, -2], "colour": "#FF000080",
      "inner": {"tags": ["a"]}, "list": [{"n": 1}, {}], "depth": 4, "size": null})"));
  EXPECT_EQ(o.name, "n");
  EXPECT_FLOAT_EQ(o.size, 1.5f);  // null counts as missing in content files
  EXPECT_EQ(o.kind, Kind::C);
  EXPECT_EQ(o.at, glm::vec2(1.0f, -2.0f));
  // The last hex pair is alpha: 0x80 is 128, so 128 / 255, about 0.502.
  EXPECT_NEAR(o.colour.a, 128.0f / 255.0f, 1e-6);
  EXPECT_EQ(o.inner.n, 7);
  EXPECT_EQ(o.inner.tags, std::vector<std::string>{"a"});
  ASSERT_EQ(o.list.size(), 2u);
  EXPECT_EQ(o.list[0].n, 1);
  // The second list element is an empty object, so it keeps Inner's own default.
  EXPECT_EQ(o.list[1].n, 7);
  EXPECT_EQ(o.flat.depth, 4);
}

TEST(JsonBindingTest, WritesEveryFieldInTableOrderAndReadsItBack) {
  Outer o;
  o.name = "w";
  o.list = {Inner{2, {"t"}}};
  o.flat.depth = 9;
  auto j = engine::ToJson(o);
  std::vector<std::string> keys;
  for (const auto& item : j.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, Outer::Binding().Names());
  Outer back = engine::FromJson<Outer>(j);
  // Outer has no equality operator, so the two records are compared through their JSON.
  EXPECT_EQ(engine::ToJson(back), j);
  EXPECT_EQ(back.flat.depth, 9);
  EXPECT_EQ(Outer::Binding().WriteField(o, "depth"), nlohmann::ordered_json(9));
  // An unknown name gives an empty result rather than a fault.
  EXPECT_FALSE(Outer::Binding().WriteField(o, "nope"));
}

// Each fault names the file and the member path.
TEST(JsonBindingTest, FaultsNameTheFileAndTheMemberPath) {
  struct Case {
    const char* doc;
    const char* message;
  };
  // The numeric cases sit outside what the field can hold: 1e300 is far above the largest float,
  // about 3.4e38, and 4294967296 is 2^32, which cut to 32 bits would become 0 and pass for
  // Kind::A.
  const Case cases[] = {
      {R"({})", "f.json: name: missing: every outer has a name"},
      {R"([])", "f.json: document: expected an object"},
      {R"({"name": 1})", "f.json: name: expected a string"},
      {R"({"name": "n", "size": "big"})", "f.json: size: expected a number"},
      {R"({"name": "n", "size": 0})", "f.json: size: must be above 0"},
      {R"({"name": "n", "size": 1e300})", "f.json: size: expected a number in float range"},
      {R"({"name": "n", "on": 1})", "f.json: on: expected true or false"},
      {R"({"name": "n", "kind": 1.5})", "f.json: kind: expected a whole number"},
      {R"({"name": "n", "kind": 4294967296})", "f.json: kind: expected a whole number in 32-bit range"},
      {R"({"name": "n", "at": [1]})", "f.json: at: expected [x, z]"},
      {R"({"name": "n", "colour": "red"})", "f.json: colour: expected a colour"},
      {R"({"name": "n", "inner": {"tags": ["a", 2]}})", "f.json: inner.tags[1]: expected a string"},
      {R"({"name": "n", "list": [{"n": 1}, 3]})", "f.json: list[1]: expected an object"},
      {R"({"name": "n", "list": {"n": 1}})", "f.json: list: expected an array of objects"},
      {R"({"name": "n", "list": [{"m": 1}]})", "f.json: list[0].m: unknown member"},
      {R"({"name": "n", "nmae": "n"})", "f.json: nmae: unknown member"},
  };
  for (const Case& c : cases) {
    std::string msg = ErrorOf([&] { engine::FromJson<Outer>(json::parse(c.doc), JsonAt("f.json")); });
    // Searches for the message instead of comparing whole strings, so text around it does not
    // matter.
    EXPECT_NE(msg.find(c.message), std::string::npos) << c.doc << " gave: " << msg;
  }
}

TEST(JsonBindingTest, OutsideDocumentsIgnoreUnknownMembersButRefuseNull) {
  // The null inside "later" does no harm, because an unknown member is skipped along with its
  // contents.
  EXPECT_EQ(engine::ParseJson<Loose>(R"({"n": 5, "later": {"x": null}})")->n, 5);
  std::string error;
  EXPECT_FALSE(engine::ParseJson<Loose>(R"({"n": null})", &error));
  // No document name was given, so the path starts directly at the member.
  EXPECT_EQ(error, "n: expected a whole number in 32-bit range");
  EXPECT_FALSE(engine::ParseJson<Loose>("{\"n\": ", &error));
  // rfind from position 0 tests for a prefix only, leaving the wording after it open.
  EXPECT_EQ(error.rfind("not JSON", 0), 0u);
}

}  // namespace
