/*
 * Decodes AMF 3 by recursive descent: readValue takes a marker byte and hands over to the method
 * for that type, which calls readValue again for nested content. Strings, objects and class traits
 * each have a table, and an index in the stream counts entries in the order they were added, so
 * adding one too many, too few or too late misdirects later references. An object is entered
 * before its contents are read and opened to references by finish after them. The tables are not
 * cleared by read, so each separately encoded value needs a new reader.
 */
#include "runtime/formats/Amf3Reader.h"

#include <bit>

#include "runtime/core/Array.h"
#include "runtime/core/Dictionary.h"
#include "runtime/core/DynamicObject.h"
#include "runtime/core/Error.h"
#include "runtime/formats/Amf3Marker.h"
#include "runtime/formats/ByteArray.h"
#include "runtime/formats/ClassAlias.h"

namespace runtime {

namespace {

[[noreturn]] void badReference() {
  raise<RangeError>("The supplied index is out of bounds.", 2006);
}

template <class T>
const T& entry(const std::vector<T>& table, uint32_t index) {
  // The index comes straight from the stream, so it is checked before the table is touched.
  if (index >= table.size()) badReference();
  return table[index];
}

uint64_t bigEndian(std::span<const uint8_t> b) {
  uint64_t v = 0;
  for (uint8_t c : b) v = (v << 8) | c;
  return v;
}

}  // namespace

Value Amf3Reader::read() {
  return readValue();
}

Value Amf3Reader::readValue() {
  // The depth counts nested readValue calls. The guard below lowers it in its destructor, so it is
  // restored on each return and also when a nested read raises.
  if (depth_ >= kAmf3MaxDepth) raise<Error>("Stack overflow occurred.", 1023);
  struct Level {
    int& d;
    ~Level() { --d; }
  } level{++depth_};
  uint8_t marker = static_cast<uint8_t>(in_.readUnsignedByte());
  switch (static_cast<Amf3Marker>(marker)) {
    case Amf3Marker::Undefined:
      return Value();
    case Amf3Marker::Null:
      return null;
    case Amf3Marker::False:
      return false;
    case Amf3Marker::True:
      return true;
    case Amf3Marker::Integer: {
      uint32_t u = readU29();
      // The shift up puts bit 28 in the sign position and the shift down spreads it: 0x1FFFFFFF
      // becomes 0xFFFFFFF8, which is -8, and then -1.
      return static_cast<int32_t>(u << 3) >> 3;  // sign of the 29-bit value
    }
    case Amf3Marker::Double:
      return readDouble();
    case Amf3Marker::String:
      return readString();
    case Amf3Marker::XmlDocument:
    case Amf3Marker::Xml:
      return readText(marker);
    case Amf3Marker::Date:
      return readDate();
    case Amf3Marker::Array:
      return readArray();
    case Amf3Marker::Object:
      return readObject();
    case Amf3Marker::ByteArray:
      return readByteArray();
    case Amf3Marker::VectorInt:
    case Amf3Marker::VectorUint:
    case Amf3Marker::VectorDouble:
    case Amf3Marker::VectorObject:
      return readVector(marker);
    case Amf3Marker::Dictionary:
      return readDictionary();
  }
  raise<TypeError>("Unknown AMF 3 type marker " + std::to_string(marker) + ".");
}

uint32_t Amf3Reader::readU29() {
  uint32_t v = 0;
  // The first three bytes carry seven bits each, with the high bit saying that another follows; a
  // fourth byte carries all eight, which makes 29. The bytes 0x81 0x00 give (1 << 7) | 0, or 128.
  for (int k = 0; k < 3; ++k) {
    uint32_t b = in_.readUnsignedByte();
    v = (v << 7) | (b & 0x7F);
    if (!(b & 0x80)) return v;
  }
  return (v << 8) | in_.readUnsignedByte();
}

double Amf3Reader::readDouble() {
  return std::bit_cast<double>(bigEndian(in_.readView(8)));
}

std::string Amf3Reader::readUtf8(uint32_t n) {
  std::span<const uint8_t> b = in_.readView(n);
  return std::string(b.begin(), b.end());
}

std::string Amf3Reader::readString() {
  uint32_t header = readU29();
  // A clear low bit marks an index and a set one a length: 6 names entry 3, while 7 announces
  // three bytes of text.
  if (!(header & 1)) return entry(strings_, header >> 1);
  // Storing the empty string would shift the index of each string after it.
  if (header == 1) return std::string();  // the empty string is never referenced
  strings_.push_back(readUtf8(header >> 1));
  return strings_.back();
}

bool Amf3Reader::readHeader(uint8_t marker, uint32_t& n, Value& found) {
  uint32_t header = readU29();
  n = header >> 1;
  if (header & 1) return false;
  found = reference(marker, n);
  return true;
}

const Value& Amf3Reader::reference(uint8_t marker, uint32_t index) const {
  const Entry& e = entry(objects_, index);
  if (e.marker != marker || !e.complete) badReference();
  return e.value;
}

// Returns an index and not a reference, because nested reads can grow the vector and move its
// entries.
size_t Amf3Reader::remember(uint8_t marker, Value value) {
  objects_.push_back({std::move(value), marker, false});
  return objects_.size() - 1;
}

Value Amf3Reader::readText(uint8_t marker) {
  uint32_t n;
  Value v;
  if (readHeader(marker, n, v)) return v;
  v = readUtf8(n);
  finish(remember(marker, v));
  return v;
}

// No Date class here: a date reads as its time value in milliseconds.
Value Amf3Reader::readDate() {
  uint32_t n;
  Value v;
  if (readHeader(uint8_t(Amf3Marker::Date), n, v)) return v;
  v = readDouble();
  finish(remember(uint8_t(Amf3Marker::Date), v));
  return v;
}

Value Amf3Reader::readArray() {
  uint32_t denseCount;
  Value v;
  if (readHeader(uint8_t(Amf3Marker::Array), denseCount, v)) return v;
  auto array = make<Array>();
  // The array takes its index before its contents do: for an outer array holding an inner one, the
  // outer is entry 0 and the inner entry 1.
  size_t index = remember(uint8_t(Amf3Marker::Array), array);
  // Named entries come first in the stream but apply after the dense part, which holds
  // indices 0 to n-1; later indices of a sparse array travel as names.
  std::vector<std::pair<std::string, Value>> named;
  for (std::string key = readString(); !key.empty(); key = readString())
    named.emplace_back(std::move(key), readValue());
  // No space is reserved from the count. Each element takes at least a marker byte, so a count
  // larger than the data ends in an error when the input runs out.
  for (uint32_t i = 0; i < denseCount; ++i) array->push(readValue());
  for (auto& [key, value] : named) array->setProperty(key, value);
  finish(index);
  return array;
}

// The caller has already found bit 0 set. Bit 1 clear means known traits, so 5 names entry 1.
// Otherwise bit 2 is externalizable, bit 3 is dynamic and the rest is the member count: 0x0B is
// dynamic with no members, 0x23 is not dynamic and has two.
const Amf3Reader::Traits& Amf3Reader::readTraits(uint32_t header) {
  if (!(header & 2)) return entry(traits_, header >> 2);
  Traits t;
  t.externalizable = header & 4;
  t.dynamic = header & 8;
  uint32_t count = header >> 4;
  t.className = readString();
  for (uint32_t i = 0; i < count; ++i) t.members.push_back(readString());
  traits_.push_back(std::move(t));
  return traits_.back();
}

Value Amf3Reader::readObject() {
  uint32_t header = readU29();
  if (!(header & 1)) return reference(uint8_t(Amf3Marker::Object), header >> 1);
  Traits traits = readTraits(header);  // a copy: the table may grow while members are read
  if (traits.externalizable)
    raise<TypeError>("Cannot read an object of the externalizable class " + traits.className + ".");
  const ClassInfo* cls = traits.className.empty() ? nullptr : getClassByAlias(traits.className);
  // An object with no class name, or whose class cannot be constructed, becomes a DynamicObject,
  // so its members still have a place to go.
  Ref<Object> object =
      cls && cls->canConstruct() ? cls->construct() : Ref<Object>(make<DynamicObject>());
  size_t index = remember(uint8_t(Amf3Marker::Object), object);
  // Member values carry no names in the stream; they follow in the order the traits list them.
  for (const std::string& member : traits.members) object->setProperty(member, readValue());
  // Dynamic members come as name and value pairs after the listed ones, up to an empty name.
  if (traits.dynamic)
    for (std::string key = readString(); !key.empty(); key = readString())
      object->setProperty(key, readValue());
  finish(index);
  return object;
}

Value Amf3Reader::readByteArray() {
  uint32_t n;
  Value v;
  if (readHeader(uint8_t(Amf3Marker::ByteArray), n, v)) return v;
  std::span<const uint8_t> b = in_.readView(n);
  // The bytes are copied because the view owns nothing and the new array has to outlive it.
  v = make<ByteArray>(std::vector<uint8_t>(b.begin(), b.end()));
  finish(remember(uint8_t(Amf3Marker::ByteArray), v));
  return v;
}

// Vectors read as arrays.
Value Amf3Reader::readVector(uint8_t marker) {
  uint32_t count;
  Value v;
  if (readHeader(marker, count, v)) return v;
  in_.readUnsignedByte();  // fixed-length flag
  auto array = make<Array>();
  size_t index = remember(marker, array);
  auto kind = static_cast<Amf3Marker>(marker);
  // The name is dropped but must still be read: it moves the input on, and it may add a string
  // that later indices count.
  if (kind == Amf3Marker::VectorObject) readString();  // element type name
  for (uint32_t i = 0; i < count; ++i) {
    switch (kind) {
      case Amf3Marker::VectorInt:
        // Elements of the numeric vectors have no marker, just raw bytes with the highest first;
        // 0xFFFFFFFF casts to -1 here and stays 4294967295 in the unsigned case.
        array->push(static_cast<int32_t>(bigEndian(in_.readView(4))));
        break;
      case Amf3Marker::VectorUint:
        array->push(static_cast<uint32_t>(bigEndian(in_.readView(4))));
        break;
      case Amf3Marker::VectorDouble:
        array->push(readDouble());
        break;
      default:
        array->push(readValue());
    }
  }
  finish(index);
  return array;
}

// The weak-keys flag is not kept: keys made by the reader have no other owner.
Value Amf3Reader::readDictionary() {
  uint32_t count;
  Value v;
  if (readHeader(uint8_t(Amf3Marker::Dictionary), count, v)) return v;
  in_.readUnsignedByte();  // weak-keys flag
  auto dictionary = make<Dictionary>();
  size_t index = remember(uint8_t(Amf3Marker::Dictionary), dictionary);
  for (uint32_t i = 0; i < count; ++i) {
    // Read in a statement of its own, since two reads as arguments of one call could run in either
    // order and swap key and value.
    Value key = readValue();
    dictionary->set(key, readValue());
  }
  finish(index);
  return dictionary;
}

}  // namespace runtime
