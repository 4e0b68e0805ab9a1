#pragma once
// Value model for the .NET binary object-serialisation stream (MS-NRBF): a tree of class
// instances whose members are primitives, strings, arrays or nested instances. Shared
// references in a stream are expanded into copies; cycles are refused by the reader.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// Record kinds of the stream (RecordTypeEnumeration); only the ones this codec handles.
enum class NrbfRecordType : uint8_t {
  Header = 0,
  ClassWithId = 1,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleString = 17,
};

// Declared member kinds (BinaryTypeEnumeration).
enum class NrbfBinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

// Primitive kinds (PrimitiveTypeEnumeration); only the ones the model holds.
enum class NrbfPrimitiveType : uint8_t {
  Boolean = 1,
  Double = 6,
  Int32 = 8,
  Int64 = 9,
  Single = 11,
};

struct NrbfObject;

// A null reference to anything but a string (class instance, list, array).
struct NrbfNull {
  bool operator==(const NrbfNull&) const = default;
};

// Nullable owning handle to a nested class instance, with value semantics (deep copy and
// deep comparison) so the model stays a plain tree.
class NrbfObjectRef {
 public:
  NrbfObjectRef();
  NrbfObjectRef(NrbfObject object);  // NOLINT: implicit so an object can stand where a value goes
  NrbfObjectRef(const NrbfObjectRef& other);
  NrbfObjectRef(NrbfObjectRef&& other) noexcept;
  // Deep copy and move.
  NrbfObjectRef& operator=(const NrbfObjectRef& other);
  NrbfObjectRef& operator=(NrbfObjectRef&& other) noexcept;
  ~NrbfObjectRef();

  // The instance, or nullptr for a null reference.
  const NrbfObject* get() const { return object_.get(); }
  NrbfObject* get() { return object_.get(); }
  const NrbfObject* operator->() const { return object_.get(); }
  const NrbfObject& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }
  // Two null references are equal; otherwise the instances are compared member by member.
  bool operator==(const NrbfObjectRef& other) const;

 private:
  std::unique_ptr<NrbfObject> object_;
};

// Strings array (string[]); nullopt elements are null strings.
using NrbfStringArray = std::vector<std::optional<std::string>>;

// Array of class instances (T[] for a class T); elements may be null.
struct NrbfObjectArray {
  std::string elementClass;  // full type name of T
  bool systemClass = false;  // T lives in the core library rather than the writer's library
  std::vector<NrbfObjectRef> items;
  bool operator==(const NrbfObjectArray&) const = default;
};

// Every kind a member value can take; primitive arrays are T[] for the primitive T.
using NrbfVariant =
    std::variant<NrbfNull, bool, int32_t, int64_t, float, double, std::optional<std::string>,
                 NrbfObjectRef, std::vector<bool>, std::vector<int32_t>, std::vector<int64_t>,
                 std::vector<float>, std::vector<double>, NrbfStringArray, NrbfObjectArray>;

// One member value. A default value is NrbfNull; a string member that is null holds an empty
// optional. Equality compares floating-point values by bit pattern, so NaN payloads round-trip.
struct NrbfValue : NrbfVariant {
  using NrbfVariant::NrbfVariant;
  NrbfValue() = default;
  bool operator==(const NrbfValue& other) const;
};

// A class instance: members in declaration order, as the stream stores them.
struct NrbfObject {
  std::string className;     // full type name
  bool systemClass = false;  // core-library class (no BinaryLibrary record), e.g. List`1
  std::vector<std::pair<std::string, NrbfValue>> members;

  // First member with this name, or nullptr.
  const NrbfValue* Find(std::string_view name) const;
  // Member value of type T, or nullptr when missing or of another type.
  template <typename T>
  const T* Get(std::string_view name) const {
    const NrbfValue* value = Find(name);
    return value ? std::get_if<T>(value) : nullptr;
  }
  bool operator==(const NrbfObject&) const = default;
};

// Assembly name of the core library, used in generic type names such as List`1[[...]].
inline constexpr std::string_view kNrbfCoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// A .NET List<T> as the serialiser stores it: a core-library class with _items (an array at
// least _size long), _size and _version. These build one with _items exactly _size long.
NrbfValue MakeNrbfInt32List(std::vector<int32_t> items);
NrbfValue MakeNrbfStringList(NrbfStringArray items);
// `items.elementClass` lives in `libraryName` unless items.systemClass is set.
NrbfValue MakeNrbfObjectList(NrbfObjectArray items, std::string_view libraryName);

// The first _size items of a List<T> value; nullopt when `value` is not such a list (a null
// list included) or its _size is out of range.
std::optional<std::vector<int32_t>> NrbfListInt32(const NrbfValue& value);
std::optional<NrbfStringArray> NrbfListStrings(const NrbfValue& value);
std::optional<std::vector<NrbfObjectRef>> NrbfListObjects(const NrbfValue& value);

}  // namespace engine
