/*
 * Decodes a .NET binary serialisation stream (NRBF) into a tree of NrbfObject values and refuses
 * input outside a small supported subset. Parser works in two passes: Run reads records through
 * Cursor into tables of class metadata and raw objects keyed by id, then at MessageEnd BuildObject
 * walks those tables from the root and copies what it reaches. The first pass checks layout and
 * sizes against the remaining input; the second checks that references resolve, match their
 * declared kinds, form no cycle and fit the memory budget. A failed check throws Refusal, which
 * Read turns into nullopt and a message.
 */
#include "engine/platform/NrbfReader.h"

#include <algorithm>
#include <bit>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>

namespace engine {
namespace {

// Nested instances are rare in real streams (a record holding lists of records holding lists
// is six levels); the bound keeps both parsing and tree building off deep recursion.
constexpr int kMaxDepth = 32;
// The parsed form costs at most ~20 bytes per input byte. The tree is charged by estimated
// size, which is never below the size NrbfWriter needs for it, so a tree within the budget
// always re-encodes into an accepted input; shared references cannot amplify past it.
constexpr size_t kMaxTreeBytes = size_t{4} << 20;
constexpr size_t kMaxInputBytes = kMaxTreeBytes + (size_t{64} << 10);  // room for fixed records

// Thrown from any depth of the parser and caught only in NrbfReader::Read, so the methods between
// need no error returns.
struct Refusal { std::string reason; };

[[noreturn]] void Refuse(std::string reason) { throw Refusal{std::move(reason)}; }

// Bounds-checked little-endian reads over the input.
class Cursor {
 public:
  explicit Cursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t Remaining() const { return bytes_.size() - pos_; }
  size_t Offset() const { return pos_; }

  uint8_t U8() {
    Need(1);
    return bytes_[pos_++];
  }
  // The whole field is checked before its first byte is taken, so a truncated field leaves pos_ at
  // its start and the message names that offset. Bytes 01 02 00 00 give 0x0201, which is 513.
  uint64_t LittleEndian(int count) {
    Need(static_cast<size_t>(count));
    uint64_t v = 0;
    for (int i = 0; i < count; ++i) v |= static_cast<uint64_t>(bytes_[pos_++]) << (8 * i);
    return v;
  }
  // Passing through uint32_t keeps the 32-bit pattern, so FF FF FF FF becomes -1 rather than
  // 4294967295.
  int32_t I32() { return static_cast<int32_t>(static_cast<uint32_t>(LittleEndian(4))); }

  // LengthPrefixedString: 7 bits of length per byte, at most 5 bytes, value below 2^31.
  std::string String() {
    // The low group comes first: bytes AC 02 give 0x2C + (2 << 7) = 44 + 256 = 300. Four bytes
    // carry 28 bits, so a fifth may add only 3 more, hence its limit of 0x07.
    uint32_t length = 0;
    for (int i = 0;; ++i) {
      uint8_t b = U8();
      if (i == 4 && (b & 0x80)) Refuse("string length prefix longer than 5 bytes");
      if (i == 4 && b > 0x07) Refuse("string length prefix above 2^31-1");
      length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
      if (!(b & 0x80)) break;
    }
    // Checked before the copy, so a huge declared length cannot cause an allocation or a read past
    // the span.
    if (length > Remaining()) {
      Refuse("string of " + std::to_string(length) + " bytes exceeds the remaining input");
    }
    std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return text;
  }

 private:
  // pos_ never passes the end of the span because each advance is checked first; the subtraction
  // in Remaining() relies on that to avoid wrapping.
  void Need(size_t count) {
    if (Remaining() < count) Refuse("input truncated at byte " + std::to_string(pos_));
  }

  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

// The stream is first read into a table of objects by id (references unresolved, since they
// may point forward), then the tree is built from the root.

struct MemberType {
  NrbfBinaryType binary;
  NrbfPrimitiveType primitive;  // for Primitive and PrimitiveArray
};

// Layout of one class, shared by the instances that name it. names and types run in parallel, one
// entry per member in stream order.
struct ClassMeta {
  std::string name;
  bool system;
  std::vector<std::string> names;
  std::vector<MemberType> types;
};

// A reference as stored: an object id, or (id 0) a run of `nulls` nulls.
struct RawRef { int32_t id = 0; uint32_t nulls = 0; };
// A member value: an inline primitive as its bit pattern, or a reference.
struct RawMember { uint64_t bits = 0; RawRef ref; };
// meta is an index into Parser::metas_, and values holds one entry for each member type of that
// metadata.
struct RawClass { size_t meta; std::vector<RawMember> values; };
// bytes is the size of the elements in the stream, kept so that the tree budget can be charged
// without inspecting the values again.
struct RawPrimitiveArray { NrbfPrimitiveType type; NrbfValue values; size_t bytes; };

// string[] or T[] for a class T, elements still unresolved.
struct RawRefArray {
  bool strings;
  std::string elementClass;
  bool system = false;
  // May hold fewer entries than the array has elements, since a run of nulls takes one entry:
  // three nulls can be stored as {0, 3}.
  std::vector<RawRef> items;
};

using RawObject = std::variant<std::string, RawClass, RawPrimitiveArray, RawRefArray>;

// Width of a value in the stream. It has to agree with sizeof(T) in ReadVector, because arrays are
// checked against the input with this size and then read with that one.
size_t PrimitiveSize(NrbfPrimitiveType type) {
  if (type == NrbfPrimitiveType::Boolean) return 1;
  return type == NrbfPrimitiveType::Int32 || type == NrbfPrimitiveType::Single ? 4 : 8;
}

// Turns the zero-extended bits from LittleEndian into a typed value. Floating-point types are
// bit-cast, not converted: 0x3F800000 gives 1.0f, where a numeric cast would give 1065353216.
template <typename T>
T FromBits(uint64_t bits) {
  if constexpr (std::is_same_v<T, bool>) return bits != 0;
  if constexpr (std::is_same_v<T, int32_t>) return static_cast<int32_t>(bits & 0xFFFFFFFFu);
  if constexpr (std::is_same_v<T, int64_t>) return static_cast<int64_t>(bits);
  if constexpr (std::is_same_v<T, float>) return std::bit_cast<float>(static_cast<uint32_t>(bits));
  if constexpr (std::is_same_v<T, double>) return std::bit_cast<double>(bits);
}

NrbfValue Primitive(NrbfPrimitiveType type, uint64_t bits) {
  switch (type) {
    case NrbfPrimitiveType::Boolean: return FromBits<bool>(bits);
    case NrbfPrimitiveType::Int32: return FromBits<int32_t>(bits);
    case NrbfPrimitiveType::Int64: return FromBits<int64_t>(bits);
    case NrbfPrimitiveType::Single: return FromBits<float>(bits);
    case NrbfPrimitiveType::Double: return FromBits<double>(bits);
  }
  // ReadPrimitiveType admits just the five types above, so parsed data does not get here.
  return NrbfNull{};
}

bool IsClassRecord(uint8_t type) {
  return type == static_cast<uint8_t>(NrbfRecordType::ClassWithId) ||
         type == static_cast<uint8_t>(NrbfRecordType::SystemClassWithMembersAndTypes) ||
         type == static_cast<uint8_t>(NrbfRecordType::ClassWithMembersAndTypes);
}

// Good for one Run: the cursor, the tables and the budget are used up by it and are not reset.
class Parser {
 public:
  explicit Parser(std::span<const uint8_t> bytes) : in_(bytes) {}

  // Records may come in any order after the header, and MessageEnd is the only way out of the loop
  // that succeeds. Input that stops earlier is refused by U8 as truncated. The tree is built only
  // once all objects are in the table, so forward references resolve.
  NrbfObject Run() {
    if (in_.Remaining() > kMaxInputBytes) Refuse("input larger than 4 MiB");
    ReadHeader();
    for (;;) {
      uint8_t type = in_.U8();
      switch (static_cast<NrbfRecordType>(type)) {
        case NrbfRecordType::BinaryLibrary: ReadLibrary(); break;
        case NrbfRecordType::BinaryObjectString: ReadStringObject(); break;
        case NrbfRecordType::ArraySinglePrimitive: ReadPrimitiveArray(); break;
        case NrbfRecordType::ArraySingleString: ReadRefArray(true); break;
        case NrbfRecordType::BinaryArray: ReadRefArray(false); break;
        case NrbfRecordType::MessageEnd:
          if (in_.Remaining() != 0) Fail("trailing bytes after MessageEnd");
          return BuildObject(rootId_, 1);
        default:
          if (!IsClassRecord(type)) Fail("unsupported record type " + std::to_string(type));
          ReadClass(type, 1);
      }
    }
  }

 private:
  // Adds the current read position, which lies after the field just read: a wrong first byte is
  // reported at byte 1. The tree-building methods call Refuse directly, since by then the cursor
  // stands at the end of the input.
  [[noreturn]] void Fail(const std::string& reason) {
    Refuse(reason + " at byte " + std::to_string(in_.Offset()));
  }

  void ReadHeader() {
    if (in_.U8() != static_cast<uint8_t>(NrbfRecordType::Header)) {
      Fail("stream does not start with a serialisation header");
    }
    // Only remembered here; whether the id exists and names a class instance is checked by
    // BuildObject after the last record.
    rootId_ = in_.I32();
    in_.I32();  // header id: only meaningful for remoting calls
    int32_t major = in_.I32(), minor = in_.I32();
    if (major != 1 || minor != 0) Fail("unsupported format version " + std::to_string(major));
  }

  void ReadLibrary() {
    int32_t id = in_.I32();
    in_.String();  // the model attributes classes to one library chosen by the caller
    if (!libraries_.insert(id).second) Fail("duplicate library id " + std::to_string(id));
  }

  void CheckLibrary(int32_t id) {
    if (!libraries_.count(id)) Fail("library id " + std::to_string(id) + " used before defined");
  }

  // Id 0 is reserved because RawRef uses it to mark nulls; an object with that id would be taken
  // for a null.
  int32_t ReadObjectId() {
    int32_t id = in_.I32();
    if (id == 0) Fail("object id 0");
    return id;
  }

  // The only place that adds to objects_. Refusing a repeated id keeps a later record from
  // replacing an object that others already refer to.
  void Define(int32_t id, RawObject object) {
    if (!objects_.emplace(id, std::move(object)).second) {
      Fail("duplicate object id " + std::to_string(id));
    }
  }

  // Gatekeeper for the primitive types: callers switch over the result without a default because
  // anything but these five is refused here.
  NrbfPrimitiveType ReadPrimitiveType() {
    uint8_t type = in_.U8();
    switch (static_cast<NrbfPrimitiveType>(type)) {
      case NrbfPrimitiveType::Boolean:
      case NrbfPrimitiveType::Int32:
      case NrbfPrimitiveType::Int64:
      case NrbfPrimitiveType::Single:
      case NrbfPrimitiveType::Double: return static_cast<NrbfPrimitiveType>(type);
    }
    Fail("unsupported primitive type " + std::to_string(type));
  }

  uint64_t ReadBits(NrbfPrimitiveType type) {
    return in_.LittleEndian(static_cast<int>(PrimitiveSize(type)));
  }

  // `count` was checked against the remaining input by the caller.
  template <typename T>
  NrbfValue ReadVector(size_t count) {
    std::vector<T> values;
    values.reserve(count);
    for (size_t i = 0; i < count; ++i) {
      values.push_back(FromBits<T>(in_.LittleEndian(static_cast<int>(sizeof(T)))));
    }
    return values;
  }

  // ClassInfo and MemberTypeInfo (and LibraryId for a user class); returns the metadata index.
  size_t ReadMetadata(int32_t id, bool system) {
    ClassMeta meta{in_.String(), system, {}, {}};
    int32_t count = in_.I32();
    // Each member needs at least a name length byte and a type byte.
    if (count < 0 || static_cast<size_t>(count) > in_.Remaining() / 2) {
      Fail("member count " + std::to_string(count) + " exceeds the remaining input");
    }
    meta.names.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) meta.names.push_back(in_.String());
    meta.types.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
      uint8_t binary = in_.U8();
      if (binary > static_cast<uint8_t>(NrbfBinaryType::PrimitiveArray)) {
        Fail("unknown member type " + std::to_string(binary));
      }
      // Boolean is a placeholder; ReadAdditionalInfo replaces it for Primitive and PrimitiveArray,
      // the only kinds whose primitive type is used.
      meta.types.push_back({static_cast<NrbfBinaryType>(binary), NrbfPrimitiveType::Boolean});
    }
    for (MemberType& type : meta.types) ReadAdditionalInfo(type);
    if (!system) CheckLibrary(in_.I32());
    metas_.push_back(std::move(meta));
    // Registered before the member values are read, so an instance nested in this one can already
    // reuse its metadata through ClassWithId. An index is stored because growing metas_ would
    // invalidate a pointer.
    metaById_[id] = metas_.size() - 1;
    return metas_.size() - 1;
  }

  // The bytes that follow depend on the kind and must be consumed even where the value is not
  // kept, or the next field would be read from the wrong place.
  void ReadAdditionalInfo(MemberType& type) {
    switch (type.binary) {
      case NrbfBinaryType::Primitive:
      case NrbfBinaryType::PrimitiveArray: type.primitive = ReadPrimitiveType(); break;
      case NrbfBinaryType::SystemClass: in_.String(); break;
      case NrbfBinaryType::Class:
        in_.String();
        CheckLibrary(in_.I32());
        break;
      case NrbfBinaryType::ObjectArray: Fail("object[] members are not supported");
      default: break;
    }
  }

  // Reads an instance and, through ReadReference, the instances written inline in its members.
  // Nested objects go into the same table and only their ids stay in the member values. A
  // top-level record has depth 1, one inside its member depth 2, and depth 33 is refused.
  int32_t ReadClass(uint8_t type, int depth) {
    if (depth > kMaxDepth) Fail("class records nested too deeply");
    int32_t id = ReadObjectId();
    size_t meta = 0;
    if (type == static_cast<uint8_t>(NrbfRecordType::ClassWithId)) {
      int32_t metadataId = in_.I32();
      auto it = metaById_.find(metadataId);
      if (it == metaById_.end()) Fail("unknown metadata id " + std::to_string(metadataId));
      meta = it->second;
    } else {
      bool system = type == static_cast<uint8_t>(NrbfRecordType::SystemClassWithMembersAndTypes);
      meta = ReadMetadata(id, system);
    }
    RawClass raw{meta, {}};
    size_t count = metas_[meta].types.size();
    // Each value takes at least one byte of input, so the remaining length also bounds how many
    // can follow. Without the min, a short record reusing metadata with many members could reserve
    // far more than it can fill.
    raw.values.reserve(std::min(count, in_.Remaining()));
    for (size_t i = 0; i < count; ++i) {
      MemberType member = metas_[meta].types[i];  // by value: nested records grow metas_
      if (member.binary == NrbfBinaryType::Primitive) {
        raw.values.push_back({ReadBits(member.primitive), {}});
      } else {
        raw.values.push_back({0, ReadReference(depth + 1, false)});
      }
    }
    // Comes after the members, so nested objects enter the table before their holder. A member may
    // still refer back to this id, because references are not resolved until the tree is built.
    Define(id, std::move(raw));
    return id;
  }

  int32_t ReadStringObject() {
    int32_t id = ReadObjectId();
    Define(id, in_.String());
    return id;
  }

  // A member value or array element that is not an inline primitive.
  RawRef ReadReference(int depth, bool inArray) {
    for (;;) {
      uint8_t type = in_.U8();
      switch (static_cast<NrbfRecordType>(type)) {
        // A library record may stand in front of the value it serves; it yields no value itself,
        // so the loop reads on.
        case NrbfRecordType::BinaryLibrary: ReadLibrary(); continue;
        case NrbfRecordType::MemberReference: {
          int32_t id = in_.I32();
          if (id == 0) Fail("reference to object id 0");
          return {id, 0};
        }
        case NrbfRecordType::ObjectNull: return {0, 1};
        case NrbfRecordType::ObjectNullMultiple256:
          // A run can stand for several elements, whereas a member needs exactly one value.
          if (!inArray) Fail("null run outside an array");
          return {0, in_.U8()};
        case NrbfRecordType::ObjectNullMultiple: {
          if (!inArray) Fail("null run outside an array");
          int32_t count = in_.I32();
          if (count < 0) Fail("negative null run");
          return {0, static_cast<uint32_t>(count)};
        }
        case NrbfRecordType::BinaryObjectString: return {ReadStringObject(), 0};
        default:
          // Arrays are refused in this position; a member reaches an array by MemberReference to a
          // top-level record.
          if (!IsClassRecord(type)) Fail("unexpected record type " + std::to_string(type));
          return {ReadClass(type, depth), 0};
      }
    }
  }

  int32_t ReadLength() {
    int32_t length = in_.I32();
    if (length < 0) Fail("negative array length");
    return length;
  }

  void ReadPrimitiveArray() {
    int32_t id = ReadObjectId();
    size_t length = static_cast<size_t>(ReadLength());
    NrbfPrimitiveType type = ReadPrimitiveType();
    size_t bytes = length * PrimitiveSize(type);
    // Checked before ReadVector reserves memory. A declared length of 1000 doubles needs 8000
    // bytes still in the input.
    if (bytes > in_.Remaining()) Fail("array of " + std::to_string(length) + " exceeds the input");
    RawPrimitiveArray raw{type, {}, bytes};
    switch (type) {
      case NrbfPrimitiveType::Boolean: raw.values = ReadVector<bool>(length); break;
      case NrbfPrimitiveType::Int32: raw.values = ReadVector<int32_t>(length); break;
      case NrbfPrimitiveType::Int64: raw.values = ReadVector<int64_t>(length); break;
      case NrbfPrimitiveType::Single: raw.values = ReadVector<float>(length); break;
      case NrbfPrimitiveType::Double: raw.values = ReadVector<double>(length); break;
    }
    Define(id, std::move(raw));
  }

  // Elements are stored as references and null runs, so memory follows the input size even
  // when the declared length is huge.
  void ReadElements(RawRefArray& array, int32_t length) {
    // Counts elements, not entries. For length 5, a string, a run of 3 and a single null raise it
    // to 1, 4 and 5 and store three entries. It is 64-bit so that adding a run cannot overflow.
    int64_t filled = 0;
    while (filled < length) {
      // Depth is always 2 because arrays are read only at the top level, which makes an inline
      // element the second level.
      RawRef ref = ReadReference(2, true);
      if (ref.id == 0 && ref.nulls > length - filled) Fail("null run past the end of the array");
      // An empty run adds no element and is not stored. The loop still ends, as each pass consumes
      // input.
      if (ref.id == 0 && ref.nulls == 0) continue;
      filled += ref.id != 0 ? 1 : ref.nulls;
      array.items.push_back(ref);
    }
  }

  // ArraySingleString, or BinaryArray restricted to one dimension of class instances.
  void ReadRefArray(bool strings) {
    int32_t id = ReadObjectId();
    RawRefArray array{strings, {}, false, {}};
    if (!strings) {
      // Array type and rank are present only in BinaryArray; ArraySingleString goes straight from
      // the id to the length.
      if (in_.U8() != 0) Fail("only single-dimensional zero-based arrays are supported");
      if (in_.I32() != 1) Fail("array rank other than 1");
    }
    int32_t length = ReadLength();
    if (!strings) {
      // In BinaryArray the element type follows the length, so it has to be read here, before the
      // elements.
      uint8_t element = in_.U8();
      array.system = element == static_cast<uint8_t>(NrbfBinaryType::SystemClass);
      if (!array.system && element != static_cast<uint8_t>(NrbfBinaryType::Class)) {
        Fail("unsupported array element type " + std::to_string(element));
      }
      array.elementClass = in_.String();
      if (!array.system) CheckLibrary(in_.I32());
    }
    ReadElements(array, length);
    Define(id, std::move(array));
  }

  // --- Building the tree from the object table ---

  void Spend(size_t bytes) {
    if (bytes > budget_) Refuse("record expands beyond 4 MiB");
    budget_ -= bytes;
  }

  // The returned reference stays valid through the building phase because objects_ no longer
  // changes then.
  const RawObject& Lookup(int32_t id) {
    auto it = objects_.find(id);
    if (it == objects_.end()) Refuse("unresolved object id " + std::to_string(id));
    return it->second;
  }

  // onPath_ holds the ids between the root and the current object. If object 1 refers to 2 and 2
  // refers back to 1, the second insert of 1 fails. Each Enter needs a matching erase on the way
  // out, or a legal second reference to the same object would look like a cycle.
  void Enter(int32_t id, int depth) {
    if (depth > kMaxDepth) Refuse("objects nested too deeply");
    if (!onPath_.insert(id).second) Refuse("cyclic reference through object " + std::to_string(id));
  }

  [[noreturn]] static void Mismatch(int32_t id) {
    Refuse("object " + std::to_string(id) + " contradicts its declared member type");
  }

  // Copies the instance and everything below it by value. An object referenced from two places is
  // therefore built twice and charged to the budget twice.
  NrbfObject BuildObject(int32_t id, int depth) {
    const auto* raw = std::get_if<RawClass>(&Lookup(id));
    if (!raw) Refuse("object " + std::to_string(id) + " is not a class instance");
    Enter(id, depth);
    const ClassMeta& meta = metas_[raw->meta];
    NrbfObject object{meta.name, meta.system, {}};
    // Names count twice: the writer repeats them in the holder's member type information.
    Spend(sizeof(NrbfObject) + 2 * meta.name.size() +
          meta.names.size() * sizeof(std::pair<std::string, NrbfValue>));
    object.members.reserve(meta.names.size());
    for (size_t i = 0; i < meta.names.size(); ++i) {
      Spend(meta.names[i].size());
      const RawMember& value = raw->values[i];
      if (meta.types[i].binary == NrbfBinaryType::Primitive) {
        object.members.emplace_back(meta.names[i], Primitive(meta.types[i].primitive, value.bits));
      } else {
        object.members.emplace_back(meta.names[i], BuildMember(meta.types[i], value.ref, depth));
      }
    }
    onPath_.erase(id);
    return object;
  }

  // Checks the target against the kind the class declared for the member. Only the kind is
  // compared, as the class names in the type information were not kept.
  NrbfValue BuildMember(MemberType type, RawRef ref, int depth) {
    // A null string keeps its type as an empty optional; other nulls become NrbfNull.
    if (ref.id == 0 && type.binary == NrbfBinaryType::String) return std::optional<std::string>();
    if (ref.id == 0) return NrbfNull{};
    const RawObject& target = Lookup(ref.id);
    const auto* refArray = std::get_if<RawRefArray>(&target);
    bool fits = true;
    switch (type.binary) {
      case NrbfBinaryType::String: fits = std::holds_alternative<std::string>(target); break;
      case NrbfBinaryType::StringArray: fits = refArray && refArray->strings; break;
      case NrbfBinaryType::PrimitiveArray: {
        const auto* primitives = std::get_if<RawPrimitiveArray>(&target);
        fits = primitives && primitives->type == type.primitive;
        break;
      }
      case NrbfBinaryType::Class:
      case NrbfBinaryType::SystemClass:
        // A member holding an array of class instances is also declared as a class kind, so both
        // shapes are accepted.
        fits = std::holds_alternative<RawClass>(target) || (refArray && !refArray->strings);
        break;
      default: break;  // Object takes anything
    }
    if (!fits) Mismatch(ref.id);
    return BuildTarget(ref.id, target, depth + 1);
  }

  // Strings and primitive arrays hold no references, so they skip Enter. BuildObject does its own,
  // and reference arrays do it here because a cycle may pass through them.
  NrbfValue BuildTarget(int32_t id, const RawObject& target, int depth) {
    if (const auto* text = std::get_if<std::string>(&target)) {
      Spend(sizeof(NrbfValue) + text->size());
      return std::optional<std::string>(*text);
    }
    if (std::holds_alternative<RawClass>(target)) return NrbfObjectRef(BuildObject(id, depth));
    if (const auto* primitives = std::get_if<RawPrimitiveArray>(&target)) {
      Spend(sizeof(NrbfValue) + primitives->bytes);
      return primitives->values;
    }
    const auto& array = std::get<RawRefArray>(target);
    Enter(id, depth);
    NrbfValue built = array.strings ? BuildStrings(array) : BuildObjects(array, depth);
    onPath_.erase(id);
    return built;
  }

  NrbfValue BuildStrings(const RawRefArray& array) {
    NrbfStringArray strings;
    for (const RawRef& ref : array.items) {
      if (ref.id == 0) {
        // A run can come from a few bytes yet ask for billions of elements, so the charge must
        // precede the insert.
        Spend(ref.nulls * sizeof(std::optional<std::string>));
        strings.insert(strings.end(), ref.nulls, std::nullopt);
        continue;
      }
      const auto* text = std::get_if<std::string>(&Lookup(ref.id));
      if (!text) Mismatch(ref.id);
      Spend(sizeof(std::optional<std::string>) + text->size());
      strings.emplace_back(*text);
    }
    return strings;
  }

  NrbfValue BuildObjects(const RawRefArray& array, int depth) {
    NrbfObjectArray objects{array.elementClass, array.system, {}};
    Spend(2 * array.elementClass.size());
    for (const RawRef& ref : array.items) {
      if (ref.id == 0) {
        Spend(ref.nulls * sizeof(NrbfObjectRef));
        objects.items.insert(objects.items.end(), ref.nulls, NrbfObjectRef());
        continue;
      }
      // Elements must be class instances; a string or a nested array is refused even though the
      // reference resolves.
      if (!std::holds_alternative<RawClass>(Lookup(ref.id))) Mismatch(ref.id);
      // With the root at depth 1, an array in one of its members is at 2 and the elements of that
      // array are at 3.
      objects.items.emplace_back(BuildObject(ref.id, depth + 1));
    }
    return objects;
  }

  Cursor in_;
  size_t budget_ = kMaxTreeBytes;
  int32_t rootId_ = 0;
  std::set<int32_t> libraries_;
  std::vector<ClassMeta> metas_;
  std::unordered_map<int32_t, size_t> metaById_;
  std::unordered_map<int32_t, RawObject> objects_;
  std::unordered_set<int32_t> onPath_;
};

}  // namespace

// Returns either the complete tree or nullopt, never a partial one. error may be null and is
// written only on refusal. Other exceptions, such as std::bad_alloc, pass through to the caller.
std::optional<NrbfObject> NrbfReader::Read(std::span<const uint8_t> bytes, std::string* error) {
  try {
    return Parser(bytes).Run();
  } catch (const Refusal& refusal) {
    if (error) *error = refusal.reason;
    return std::nullopt;
  }
}

}  // namespace engine
