/*
 * Implements ownership and equality for the value tree, and converts between plain C++ vectors and
 * the shape of a serialised .NET list. Copying a handle copies the whole subtree beneath it, and
 * comparison descends the same way, ending at a bitwise test for floating-point leaves. The list
 * builders share one helper that wraps an array in a list instance, and the list readers share
 * another that checks such an instance before a prefix of its array is copied out.
 */
#include "engine/platform/NrbfRecord.h"

#include <bit>
#include <type_traits>

namespace engine {

// The special members are defined here because the header declares this class while NrbfObject is
// still incomplete, and unique_ptr needs the complete type to destroy it.
NrbfObjectRef::NrbfObjectRef() = default;
NrbfObjectRef::NrbfObjectRef(NrbfObject object)
    : object_(std::make_unique<NrbfObject>(std::move(object))) {}
NrbfObjectRef::NrbfObjectRef(const NrbfObjectRef& other)
    : object_(other.object_ ? std::make_unique<NrbfObject>(*other.object_) : nullptr) {}
NrbfObjectRef::NrbfObjectRef(NrbfObjectRef&& other) noexcept = default;
NrbfObjectRef& NrbfObjectRef::operator=(NrbfObjectRef&& other) noexcept = default;
NrbfObjectRef::~NrbfObjectRef() = default;

NrbfObjectRef& NrbfObjectRef::operator=(const NrbfObjectRef& other) {
  if (this != &other) {
    // The copy is complete before the old instance is released, so assigning from a handle inside
    // this one's own tree still reads live data.
    object_ = other.object_ ? std::make_unique<NrbfObject>(*other.object_) : nullptr;
  }
  return *this;
}

bool NrbfObjectRef::operator==(const NrbfObjectRef& other) const {
  if (!object_ || !other.object_) return !object_ && !other.object_;
  return *object_ == *other.object_;
}

namespace {

// Floats compare by bits, so a NaN equals a NaN with the same payload, while 0.0f and -0.0f differ
// (0x00000000 against 0x80000000). Vectors of floats need their own branch because vector's ==
// would apply the ordinary numeric comparison.
template <typename T>
bool SameBits(const T& a, const T& b) {
  if constexpr (std::is_same_v<T, float>) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
  } else if constexpr (std::is_same_v<T, double>) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
  } else if constexpr (std::is_same_v<T, std::vector<float>> ||
                       std::is_same_v<T, std::vector<double>>) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (!SameBits(a[i], b[i])) return false;
    }
    return true;
  } else {
    return a == b;
  }
}

constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";

std::string ListTypeName(std::string_view element, std::string_view library) {
  return std::string(kListPrefix) + std::string(element) + ", " + std::string(library) + "]]";
}

// The caller passes the size separately, since by the time the members are filled the array has
// already been moved into a variant.
NrbfValue MakeList(std::string typeName, NrbfValue items, size_t size) {
  NrbfObject list{std::move(typeName), true, {}};
  list.members.emplace_back("_items", std::move(items));
  list.members.emplace_back("_size", static_cast<int32_t>(size));
  list.members.emplace_back("_version", int32_t{0});
  return NrbfObjectRef(std::move(list));
}

// The List<T> instance behind `value` and its _items of type Items, checked against _size.
template <typename Items>
std::optional<std::pair<const Items*, size_t>> ListParts(const NrbfValue& value) {
  // The returned pointer refers into `value` and is valid as long as that value is neither changed
  // nor destroyed.
  const auto* ref = std::get_if<NrbfObjectRef>(&value);
  if (!ref || !*ref) return std::nullopt;
  const NrbfObject& list = **ref;
  // The prefix accepts a list of whatever element type; the element kind is settled by asking for
  // _items as Items, which yields null for another array type.
  if (!list.systemClass || !list.className.starts_with(kListPrefix)) return std::nullopt;
  const auto* items = list.Get<Items>("_items");
  const auto* size = list.Get<int32_t>("_size");
  if (!items || !size || *size < 0) return std::nullopt;
  size_t count = static_cast<size_t>(*size);
  if constexpr (std::is_same_v<Items, NrbfObjectArray>) {
    // _items may be longer than _size, as spare capacity is stored too: 4 slots with _size 3 pass
    // and give a count of 3, whereas _size 5 is refused.
    if (count > items->items.size()) return std::nullopt;
  } else {
    if (count > items->size()) return std::nullopt;
  }
  return std::make_pair(items, count);
}

}  // namespace

bool NrbfValue::operator==(const NrbfValue& other) const {
  // Values of different kinds are unequal, even int32_t 1 and int64_t 1. The check also guarantees
  // that std::get below finds the same alternative and does not throw.
  if (index() != other.index()) return false;
  return std::visit(
      [&other](const auto& mine) {
        using T = std::decay_t<decltype(mine)>;
        return SameBits(mine, std::get<T>(other));
      },
      static_cast<const NrbfVariant&>(*this));
}

const NrbfValue* NrbfObject::Find(std::string_view name) const {
  for (const auto& [memberName, value] : members) {
    if (memberName == name) return &value;
  }
  return nullptr;
}

NrbfValue MakeNrbfInt32List(std::vector<int32_t> items) {
  size_t size = items.size();
  return MakeList(ListTypeName("System.Int32", kNrbfCoreLibrary), std::move(items), size);
}

NrbfValue MakeNrbfStringList(NrbfStringArray items) {
  size_t size = items.size();
  return MakeList(ListTypeName("System.String", kNrbfCoreLibrary), std::move(items), size);
}

NrbfValue MakeNrbfObjectList(NrbfObjectArray items, std::string_view libraryName) {
  size_t size = items.items.size();
  // The name is built before `items` is moved from, because it reads elementClass.
  std::string name = ListTypeName(items.elementClass,
                                  items.systemClass ? kNrbfCoreLibrary : libraryName);
  return MakeList(std::move(name), std::move(items), size);
}

std::optional<std::vector<int32_t>> NrbfListInt32(const NrbfValue& value) {
  auto parts = ListParts<std::vector<int32_t>>(value);
  if (!parts) return std::nullopt;
  const auto& [items, size] = *parts;
  return std::vector<int32_t>(items->begin(), items->begin() + static_cast<ptrdiff_t>(size));
}

std::optional<NrbfStringArray> NrbfListStrings(const NrbfValue& value) {
  auto parts = ListParts<NrbfStringArray>(value);
  if (!parts) return std::nullopt;
  const auto& [items, size] = *parts;
  return NrbfStringArray(items->begin(), items->begin() + static_cast<ptrdiff_t>(size));
}

std::optional<std::vector<NrbfObjectRef>> NrbfListObjects(const NrbfValue& value) {
  auto parts = ListParts<NrbfObjectArray>(value);
  if (!parts) return std::nullopt;
  const auto& [items, size] = *parts;
  const auto& all = items->items;
  return std::vector<NrbfObjectRef>(all.begin(), all.begin() + static_cast<ptrdiff_t>(size));
}

}  // namespace engine
