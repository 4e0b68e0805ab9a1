/*
 * Turns a value tree into a byte stream in one pass over a first-in, first-out queue. Writing an
 * instance emits its type description and its scalar and string members inline, while nested
 * instances and arrays get an id and join the queue, to be written once the current record is
 * finished. Library, string, instance and array ids come from one counter. Since a library record
 * may have to be emitted while a type is being described, descriptions are collected in side
 * buffers and the record itself is started afterwards. The queue holds pointers into the caller's
 * tree, which must stay unchanged until the run ends.
 */
#include "engine/platform/NrbfWriter.h"

#include <bit>
#include <deque>
#include <map>
#include <string_view>
#include <type_traits>

namespace engine {
namespace {

using Bytes = std::vector<uint8_t>;

template <typename T>
constexpr bool kIsScalar = std::is_same_v<T, bool> || std::is_same_v<T, int32_t> ||
                           std::is_same_v<T, int64_t> || std::is_same_v<T, float> ||
                           std::is_same_v<T, double>;

template <typename T>
constexpr bool kIsPrimitiveArray =
    std::is_same_v<T, std::vector<bool>> || std::is_same_v<T, std::vector<int32_t>> ||
    std::is_same_v<T, std::vector<int64_t>> || std::is_same_v<T, std::vector<float>> ||
    std::is_same_v<T, std::vector<double>>;

// Gives the type byte that stands before primitive data, both for a scalar member and for the
// elements of a primitive array.
template <typename T>
constexpr NrbfPrimitiveType PrimitiveOf() {
  if constexpr (std::is_same_v<T, bool>) return NrbfPrimitiveType::Boolean;
  if constexpr (std::is_same_v<T, int32_t>) return NrbfPrimitiveType::Int32;
  if constexpr (std::is_same_v<T, int64_t>) return NrbfPrimitiveType::Int64;
  if constexpr (std::is_same_v<T, float>) return NrbfPrimitiveType::Single;
  if constexpr (std::is_same_v<T, double>) return NrbfPrimitiveType::Double;
}

void PutU8(Bytes& out, uint8_t v) { out.push_back(v); }

// Shifting out the low byte first makes the result independent of the host's byte order:
// 0x01020304 in 4 bytes becomes 04 03 02 01.
void PutLittleEndian(Bytes& out, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutI32(Bytes& out, int32_t v) { PutLittleEndian(out, static_cast<uint32_t>(v), 4); }

void PutRecord(Bytes& out, NrbfRecordType type) { PutU8(out, static_cast<uint8_t>(type)); }

// LengthPrefixedString: UTF-8 bytes after a 7-bit variable-length byte count.
void PutString(Bytes& out, std::string_view text) {
  uint32_t length = static_cast<uint32_t>(text.size());
  // Seven bits go out per byte, lowest first, with the top bit set while more follow. A length of
  // 300 (0x12C) gives AC, then 300 >> 7 = 2 gives 02; lengths below 128 take a single byte.
  while (length >= 0x80) {
    PutU8(out, static_cast<uint8_t>(length | 0x80));
    length >>= 7;
  }
  PutU8(out, static_cast<uint8_t>(length));
  out.insert(out.end(), text.begin(), text.end());
}

template <typename T>
void PutPrimitive(Bytes& out, T v) {
  if constexpr (std::is_same_v<T, bool>) {
    PutU8(out, v ? 1 : 0);
  } else if constexpr (std::is_same_v<T, int32_t>) {
    PutI32(out, v);
  } else if constexpr (std::is_same_v<T, int64_t>) {
    PutLittleEndian(out, static_cast<uint64_t>(v), 8);
  } else if constexpr (std::is_same_v<T, float>) {
    // The bit pattern is copied rather than converted, so NaN payloads and the sign of zero
    // survive.
    PutLittleEndian(out, std::bit_cast<uint32_t>(v), 4);
  } else {
    PutLittleEndian(out, std::bit_cast<uint64_t>(v), 8);
  }
}

// A nested instance or array whose record follows once the current record is complete.
struct Pending {
  // This id has already been written in a MemberReference, so the record that follows later must
  // carry the same one.
  int32_t id;
  const NrbfObject* object;  // either this
  const NrbfValue* array;    // or this
};

// Good for a single Run, which moves the buffer out and leaves the counter and layout table
// filled. It keeps a reference to the library name, so that string must outlive the encoder.
class Encoder {
 public:
  explicit Encoder(const std::string& library) : library_(library) {}

  Bytes Run(const NrbfObject& root) {
    PutRecord(out_, NrbfRecordType::Header);
    PutI32(out_, 1);   // root id
    PutI32(out_, -1);  // header id
    PutI32(out_, 1);   // major version
    PutI32(out_, 0);   // minor version
    WriteClass(1, root);
    // Writing a record may append further entries, so the loop runs until the tree is exhausted.
    // For a non-system root with one int list, the library takes id 2, the list 3 and its _items
    // array 4.
    while (!pending_.empty()) {
      Pending next = pending_.front();
      pending_.pop_front();
      if (next.object) {
        WriteClass(next.id, *next.object);
      } else {
        WriteArray(next.id, *next.array);
      }
    }
    PutRecord(out_, NrbfRecordType::MessageEnd);
    return std::move(out_);
  }

 private:
  // Writes the BinaryLibrary record the first time a record refers to it.
  int32_t LibraryId() {
    // May append a record to out_, so it has to be called before the record that needs the id is
    // begun; otherwise the library record would land inside it.
    if (libraryId_ == 0) {
      libraryId_ = nextId_++;
      PutRecord(out_, NrbfRecordType::BinaryLibrary);
      PutI32(out_, libraryId_);
      PutString(out_, library_);
    }
    return libraryId_;
  }

  // The kind byte and its details go to separate buffers because the stream stores the kinds of
  // all members first and the details after them.
  void PutClassType(std::string_view name, bool system, Bytes& types, Bytes& infos) {
    auto type = system ? NrbfBinaryType::SystemClass : NrbfBinaryType::Class;
    PutU8(types, static_cast<uint8_t>(type));
    PutString(infos, name);
    if (!system) PutI32(infos, LibraryId());
  }

  void PutMemberType(const NrbfValue& value, Bytes& types, Bytes& infos) {
    auto put = [&types](NrbfBinaryType type) { PutU8(types, static_cast<uint8_t>(type)); };
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (kIsScalar<T>) {
            put(NrbfBinaryType::Primitive);
            PutU8(infos, static_cast<uint8_t>(PrimitiveOf<T>()));
          } else if constexpr (kIsPrimitiveArray<T>) {
            put(NrbfBinaryType::PrimitiveArray);
            PutU8(infos, static_cast<uint8_t>(PrimitiveOf<typename T::value_type>()));
          } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
            put(NrbfBinaryType::String);
          } else if constexpr (std::is_same_v<T, NrbfStringArray>) {
            put(NrbfBinaryType::StringArray);
          } else if constexpr (std::is_same_v<T, NrbfObjectArray>) {
            // The declared type of an object array is its element class name with "[]" added,
            // while the array record itself names the bare element class.
            PutClassType(v.elementClass + "[]", v.systemClass, types, infos);
          } else if constexpr (std::is_same_v<T, NrbfObjectRef>) {
            if (v) {
              PutClassType(v->className, v->systemClass, types, infos);
            } else {
              // A null handle has no class name to declare, so it is typed as a plain object. An
              // instance with this member null therefore has another layout than one of the same
              // class with the member set.
              put(NrbfBinaryType::Object);
            }
          } else {
            static_assert(std::is_same_v<T, NrbfNull>);
            put(NrbfBinaryType::Object);
          }
        },
        static_cast<const NrbfVariant&>(value));
  }

  void WriteClass(int32_t id, const NrbfObject& object) {
    // Everything after the object id; identical layouts share it through ClassWithId.
    Bytes meta;
    // Without this byte, a system and a non-system class could produce the same key although they
    // need different record types.
    PutU8(meta, object.systemClass ? 1 : 0);  // key only, not written
    PutString(meta, object.className);
    PutI32(meta, static_cast<int32_t>(object.members.size()));
    Bytes types;
    Bytes infos;
    for (const auto& [name, value] : object.members) {
      PutString(meta, name);
      PutMemberType(value, types, infos);
    }
    meta.insert(meta.end(), types.begin(), types.end());
    meta.insert(meta.end(), infos.begin(), infos.end());
    // By now each library record this class needs has been emitted, so the class record can start
    // below without being interrupted.
    if (!object.systemClass) PutI32(meta, LibraryId());

    // emplace leaves an existing entry alone, so the table keeps the id of the first instance with
    // this layout, the one that carried the full description.
    auto [it, fresh] = layouts_.emplace(meta, id);
    if (fresh) {
      PutRecord(out_, object.systemClass ? NrbfRecordType::SystemClassWithMembersAndTypes
                                         : NrbfRecordType::ClassWithMembersAndTypes);
      PutI32(out_, id);
      // Skips the leading key byte.
      out_.insert(out_.end(), meta.begin() + 1, meta.end());
    } else {
      PutRecord(out_, NrbfRecordType::ClassWithId);
      PutI32(out_, id);
      // Names the earlier instance whose description applies to this one too.
      PutI32(out_, it->second);
    }
    // The values carry no names or tags for scalars, so they must follow in the same order as the
    // member descriptions.
    for (const auto& member : object.members) WriteMemberValue(member.second);
  }

  void WriteNull() { PutRecord(out_, NrbfRecordType::ObjectNull); }

  void WriteString(const std::string& text) {
    PutRecord(out_, NrbfRecordType::BinaryObjectString);
    // Strings take an id as well, although this encoder never refers back to one.
    PutI32(out_, nextId_++);
    PutString(out_, text);
  }

  // Exactly one of the two pointers is non-null; Run uses that to choose between an instance and
  // an array.
  void WriteReference(const NrbfObject* object, const NrbfValue* array) {
    int32_t id = nextId_++;
    PutRecord(out_, NrbfRecordType::MemberReference);
    PutI32(out_, id);
    pending_.push_back({id, object, array});
  }

  void WriteMemberValue(const NrbfValue& value) {
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (kIsScalar<T>) {
            PutPrimitive(out_, v);
          } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
            v ? WriteString(*v) : WriteNull();
          } else if constexpr (std::is_same_v<T, NrbfObjectRef>) {
            v ? WriteReference(v.get(), nullptr) : WriteNull();
          } else if constexpr (std::is_same_v<T, NrbfNull>) {
            WriteNull();
          } else {
            // What remains are the array kinds. The whole value is queued rather than the array
            // inside it, so that WriteArray can dispatch on its type again.
            WriteReference(nullptr, &value);
          }
        },
        static_cast<const NrbfVariant&>(value));
  }

  // Consecutive nulls in an array, in the most compact record.
  void WriteNulls(size_t count) {
    // One null costs 1 byte, 2 to 255 cost 2 bytes with a one-byte count, and 256 or more cost 5
    // bytes with a four-byte count.
    if (count == 1) {
      WriteNull();
    } else if (count < 256) {
      PutRecord(out_, NrbfRecordType::ObjectNullMultiple256);
      PutU8(out_, static_cast<uint8_t>(count));
    } else {
      PutRecord(out_, NrbfRecordType::ObjectNullMultiple);
      PutI32(out_, static_cast<int32_t>(count));
    }
  }

  // Elements of a reference array: null runs compressed, others through `write`.
  template <typename Items, typename IsNull, typename WriteOne>
  void WriteElements(const Items& items, IsNull isNull, WriteOne write) {
    // The elements a, null, null, b become a, one null record with count 2, then b. The inner scan
    // stops at the end of the array, so trailing nulls are covered too.
    size_t i = 0;
    while (i < items.size()) {
      if (!isNull(items[i])) {
        write(items[i++]);
        continue;
      }
      size_t end = i;
      while (end < items.size() && isNull(items[end])) ++end;
      WriteNulls(end - i);
      i = end;
    }
  }

  void WriteArrayInfo(NrbfRecordType type, int32_t id, size_t length) {
    PutRecord(out_, type);
    PutI32(out_, id);
    PutI32(out_, static_cast<int32_t>(length));
  }

  void WriteObjectArray(int32_t id, const NrbfObjectArray& array) {
    // Resolved before the array record begins, for the reason that applies to class records: the
    // call may emit a library record.
    int32_t library = array.systemClass ? 0 : LibraryId();
    PutRecord(out_, NrbfRecordType::BinaryArray);
    PutI32(out_, id);
    PutU8(out_, 0);   // BinaryArrayType Single
    PutI32(out_, 1);  // rank
    PutI32(out_, static_cast<int32_t>(array.items.size()));
    PutU8(out_, static_cast<uint8_t>(array.systemClass ? NrbfBinaryType::SystemClass
                                                       : NrbfBinaryType::Class));
    PutString(out_, array.elementClass);
    if (!array.systemClass) PutI32(out_, library);
    WriteElements(
        array.items, [](const NrbfObjectRef& ref) { return !ref; },
        [this](const NrbfObjectRef& ref) { WriteReference(ref.get(), nullptr); });
  }

  void WriteArray(int32_t id, const NrbfValue& value) {
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (kIsPrimitiveArray<T>) {
            using E = typename T::value_type;
            WriteArrayInfo(NrbfRecordType::ArraySinglePrimitive, id, v.size());
            PutU8(out_, static_cast<uint8_t>(PrimitiveOf<E>()));
            // Iterating vector<bool> yields proxy objects rather than bool, so auto&& binds them
            // and the cast turns each element into the real element type.
            for (auto&& element : v) PutPrimitive(out_, static_cast<E>(element));
          } else if constexpr (std::is_same_v<T, NrbfStringArray>) {
            WriteArrayInfo(NrbfRecordType::ArraySingleString, id, v.size());
            WriteElements(
                v, [](const std::optional<std::string>& s) { return !s; },
                [this](const std::optional<std::string>& s) { WriteString(*s); });
          } else if constexpr (std::is_same_v<T, NrbfObjectArray>) {
            WriteObjectArray(id, v);
          }
        },
        static_cast<const NrbfVariant&>(value));
  }

  Bytes out_;
  const std::string& library_;
  // The root has id 1, so the counter starts just after it.
  int32_t nextId_ = 2;
  // Zero means that no library record has been written yet, which a tree made only of system
  // classes never changes.
  int32_t libraryId_ = 0;
  std::deque<Pending> pending_;
  std::map<Bytes, int32_t> layouts_;
};

}  // namespace

std::vector<uint8_t> NrbfWriter::Write(const NrbfObject& root, const std::string& libraryName) {
  return Encoder(libraryName).Run(root);
}

}  // namespace engine
