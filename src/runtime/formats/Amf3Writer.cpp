/*
 * Encodes a value and what it reaches as AMF 3: write picks the form by kind, writeObject by
 * class, and containers call write again for their contents. Strings, objects and class traits are
 * numbered as they first appear, and a repeat goes out as its number. A reader counts in the same
 * order, so an object is entered before its contents, and whatever is entered must then be sent in
 * full. The tables last as long as the writer.
 */
#include "runtime/formats/Amf3Writer.h"

#include <bit>
#include <cmath>

#include "runtime/formats/Amf3Marker.h"
#include "runtime/core/Array.h"
#include "runtime/formats/ByteArray.h"
#include "runtime/formats/ClassAlias.h"
#include "runtime/core/ClassInfo.h"
#include "runtime/core/Dictionary.h"
#include "runtime/core/DynamicObject.h"
#include "runtime/core/Error.h"
#include "runtime/formats/XML.h"
#include "runtime/formats/XMLList.h"

namespace runtime {

namespace {

constexpr uint32_t kU29Max = 0x1FFFFFFF;

// The read-write properties of a class and its bases, base classes first.
std::vector<std::string> sealedMembers(const ClassInfo& cls) {
  std::vector<const ClassInfo*> chain;
  for (const ClassInfo* c = &cls; c; c = c->base()) chain.push_back(c);
  std::vector<std::string> names;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const PropertyInfo& p : (*it)->declaredProperties())
      if (p.get && p.set) names.push_back(p.name);
  return names;
}

}  // namespace

void Amf3Writer::write(const Value& v) {
  // An object that contains itself ends in a back reference, so this limit is met by deep nesting
  // of distinct objects.
  if (depth_ >= kAmf3MaxDepth) raise<Error>("Stack overflow occurred.", 1023);
  struct Level {
    int& d;
    ~Level() { --d; }
  } level{++depth_};
  switch (v.kind()) {
    case Value::Kind::Undefined:
      return writeMarker(static_cast<uint8_t>(Amf3Marker::Undefined));
    case Value::Kind::Null:
      return writeMarker(static_cast<uint8_t>(Amf3Marker::Null));
    case Value::Kind::Boolean:
      return writeMarker(
          static_cast<uint8_t>(v.asBoolean() ? Amf3Marker::True : Amf3Marker::False));
    case Value::Kind::Number:
      return writeNumber(v.asNumber());
    case Value::Kind::String:
      writeMarker(static_cast<uint8_t>(Amf3Marker::String));
      return writeString(v.asString());
    case Value::Kind::Object:
      return writeObject(*v.asObject());
  }
}

void Amf3Writer::writeMarker(uint8_t marker) {
  out_.writeByte(marker);
}

void Amf3Writer::writeU29(uint32_t v) {
  if (v > kU29Max) raise<RangeError>("The supplied index is out of bounds.", 2006);
  // In the four-byte form the last byte holds eight bits, not seven, so the shifts are 22, 15 and
  // 8 rather than multiples of 7. 0x200000 goes out as 0x80 0xC0 0x80 0x00.
  if (v >= 0x200000) {
    out_.writeByte(static_cast<int32_t>((v >> 22) | 0x80));
    out_.writeByte(static_cast<int32_t>(((v >> 15) & 0x7F) | 0x80));
    out_.writeByte(static_cast<int32_t>(((v >> 8) & 0x7F) | 0x80));
    out_.writeByte(static_cast<int32_t>(v & 0xFF));
    return;
  }
  // Shorter values take one to three bytes of seven bits, highest first: 300 becomes 0x82 0x2C.
  if (v >= 0x4000) out_.writeByte(static_cast<int32_t>((v >> 14) | 0x80));
  if (v >= 0x80) out_.writeByte(static_cast<int32_t>(((v >> 7) & 0x7F) | 0x80));
  out_.writeByte(static_cast<int32_t>(v & 0x7F));
}

void Amf3Writer::writeNumber(double d) {
  // Negative zero has to travel as a double, since the integer form would lose its sign. NaN goes
  // the same way because it fails the range comparisons.
  bool negativeZero = d == 0 && std::signbit(d);
  if (d >= kAmf3IntMin && d <= kAmf3IntMax && d == std::trunc(d) && !negativeZero) {
    writeMarker(static_cast<uint8_t>(Amf3Marker::Integer));
    // The mask keeps the low 29 bits of the two's complement form, so -1 is sent as 0x1FFFFFFF.
    return writeU29(static_cast<uint32_t>(static_cast<int32_t>(d)) & kU29Max);
  }
  writeMarker(static_cast<uint8_t>(Amf3Marker::Double));
  uint64_t bits = std::bit_cast<uint64_t>(d);
  for (int shift = 56; shift >= 0; shift -= 8)
    out_.writeByte(static_cast<int32_t>((bits >> shift) & 0xFF));
}

void Amf3Writer::writeString(const std::string& s) {
  // A header of 1 is an inline string of length 0. It takes no number in the table, as the reader
  // gives it none.
  if (s.empty()) return writeU29(1);
  auto it = strings_.find(s);
  if (it != strings_.end()) return writeU29(it->second << 1);
  // One of the 29 bits marks the string as inline, which leaves 28 for the length, at most
  // 268435455 bytes. The check comes before the table entry, so a refused string takes no number.
  if (s.size() > (kU29Max >> 1)) raise<RangeError>("The supplied index is out of bounds.", 2006);
  strings_.emplace(s, static_cast<uint32_t>(strings_.size()));
  writeU29(static_cast<uint32_t>(s.size() << 1) | 1);
  out_.writeUTFBytes(s);
}

// On false the object has already taken its number, so the caller must go on to write it in full.
bool Amf3Writer::writeReference(const Object& o) {
  auto it = objects_.find(&o);
  if (it != objects_.end()) {
    writeU29(it->second << 1);
    return true;
  }
  objects_.emplace(&o, static_cast<uint32_t>(objects_.size()));
  return false;
}

void Amf3Writer::writeObject(Object& o) {
  // Functions go out as undefined and leave before writeReference, so they use up no object
  // number.
  if (dynamic_cast<Function*>(&o)) return writeMarker(static_cast<uint8_t>(Amf3Marker::Undefined));
  auto* xml = dynamic_cast<XML*>(&o);
  auto* list = dynamic_cast<XMLList*>(&o);
  if (xml || list) {
    writeMarker(static_cast<uint8_t>(Amf3Marker::Xml));
    if (writeReference(o)) return;
    std::string text = xml ? xml->toXMLString() : list->toXMLString();
    writeU29(static_cast<uint32_t>(text.size() << 1) | 1);
    return out_.writeUTFBytes(text);
  }
  // The special forms are tried before writeTyped, which would send the declared properties and
  // not the elements, bytes or entries.
  if (auto* a = dynamic_cast<Array*>(&o)) return writeArray(*a);
  if (auto* b = dynamic_cast<ByteArray*>(&o)) return writeBytes(*b);
  if (auto* d = dynamic_cast<Dictionary*>(&o)) return writeDictionary(*d);
  if (auto* d = dynamic_cast<DynamicObject*>(&o)) return writeDynamic(*d);
  writeTyped(o);
}

void Amf3Writer::writeArray(const Array& a) {
  writeMarker(static_cast<uint8_t>(Amf3Marker::Array));
  if (writeReference(a)) return;
  // The header counts the dense elements alone, although the named entries are written first: two
  // elements give 5.
  writeU29((a.length() << 1) | 1);
  for (const auto& [name, value] : a.namedProperties()) {
    writeString(name);
    write(value);
  }
  writeString("");  // end of the named entries
  for (uint32_t i = 0; i < a.length(); ++i) write(a.get(i));
}

void Amf3Writer::writeBytes(const ByteArray& b) {
  writeMarker(static_cast<uint8_t>(Amf3Marker::ByteArray));
  if (writeReference(b)) return;
  writeU29((b.length() << 1) | 1);
  out_.writeBytes(b.bytes());
}

void Amf3Writer::writeDictionary(const Dictionary& d) {
  writeMarker(static_cast<uint8_t>(Amf3Marker::Dictionary));
  if (writeReference(d)) return;
  // The entries are fetched once, so the count in the header and the pairs that follow come from
  // the same list.
  auto entries = d.entries();
  writeU29(static_cast<uint32_t>(entries.size() << 1) | 1);
  out_.writeByte(0);  // strong keys
  for (const auto& [key, value] : entries) {
    write(key);
    write(value);
  }
}

void Amf3Writer::writeDynamic(const DynamicObject& o) {
  writeMarker(static_cast<uint8_t>(Amf3Marker::Object));
  if (writeReference(o)) return;
  // A null class stands for the nameless dynamic traits that DynamicObjects share, so they are
  // spelled out once per writer.
  writeTraits(nullptr);
  for (const auto& [key, value] : o.entries()) {
    if (key.empty()) continue;  // the empty name ends the list in the stream
    writeString(key);
    write(value);
  }
  // The header of an empty string, which ends the name and value pairs.
  writeU29(1);
}

void Amf3Writer::writeTyped(Object& o) {
  writeMarker(static_cast<uint8_t>(Amf3Marker::Object));
  if (writeReference(o)) return;
  // The loop walks a list stored in traits_ while nested writes may add classes to it, so that
  // table must be of a kind that keeps its entries in place as it grows.
  for (const std::string& member : writeTraits(&o.classInfo())) write(o.getProperty(member));
}

const std::vector<std::string>& Amf3Writer::writeTraits(const ClassInfo* cls) {
  auto it = traits_.find(cls);
  if (it != traits_.end()) {
    // Bit 0 says the object is inline and the clear bit 1 that its traits are known, so entry 1 is
    // sent as 5.
    writeU29((it->second.index << 2) | 1);
    return it->second.members;
  }
  TraitsEntry& entry = traits_[cls];
  // The lookup above has already inserted the entry, hence the minus one: the first class gets 0.
  entry.index = static_cast<uint32_t>(traits_.size() - 1);
  if (cls) entry.members = sealedMembers(*cls);
  bool dynamic = !cls;
  // The low bits 3 mean inline object and inline traits, and 8 means dynamic. A class with two
  // members gives 35, the nameless dynamic traits 11.
  writeU29(static_cast<uint32_t>(entry.members.size() << 4) | (dynamic ? 8 : 0) | 3);
  writeString(cls ? aliasOf(*cls) : std::string());
  for (const std::string& member : entry.members) writeString(member);
  return entry.members;
}

}  // namespace runtime
