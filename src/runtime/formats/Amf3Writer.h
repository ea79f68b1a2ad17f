#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/core/Value.h"

namespace runtime {

class Array;
class ByteArray;
class ClassInfo;
class Dictionary;
class DynamicObject;

// Writes one AMF 3 value into a byte array, sharing repeated strings, objects and traits through
// reference tables. Plain objects travel with dynamic traits; other class instances with their
// class alias (or none) and their read-write properties as sealed members.
class Amf3Writer {
 public:
  explicit Amf3Writer(ByteArray& out) : out_(out) {}

  void write(const Value& v);

 private:
  void writeMarker(uint8_t marker);
  void writeU29(uint32_t v);
  void writeNumber(double d);
  void writeString(const std::string& s);
  void writeObject(Object& o);
  // Writes a reference and returns true when `o` was written before; otherwise remembers it.
  bool writeReference(const Object& o);
  void writeArray(const Array& a);
  void writeBytes(const ByteArray& b);
  void writeDictionary(const Dictionary& d);
  void writeDynamic(const DynamicObject& o);
  void writeTyped(Object& o);
  // Writes the traits, or a reference to them, and returns the sealed member names.
  // Plain objects (null class) have dynamic traits without sealed members.
  const std::vector<std::string>& writeTraits(const ClassInfo* cls);

  ByteArray& out_;
  std::unordered_map<std::string, uint32_t> strings_;
  std::unordered_map<const Object*, uint32_t> objects_;
  struct TraitsEntry {
    uint32_t index;
    std::vector<std::string> members;
  };
  std::unordered_map<const ClassInfo*, TraitsEntry> traits_;
  int depth_ = 0;
};

}  // namespace runtime
