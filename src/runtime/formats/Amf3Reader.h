#pragma once

#include <string>
#include <vector>

#include "runtime/core/Value.h"

namespace runtime {

class ByteArray;

// Reads one AMF 3 value from a byte array, with the string, object and traits reference tables
// of that value. Malformed data raises a runtime error (EOFError for data that ends early).
// A reference must name an object read under the same type marker, and one whose reading has
// finished: a reference back into an object still being read would form a cycle, which
// reference counting never frees. Both raise RangeError 2006, like a reference past the table.
class Amf3Reader {
 public:
  explicit Amf3Reader(ByteArray& in) : in_(in) {}

  Value read();

 private:
  struct Traits {
    std::string className;
    bool dynamic = false;
    bool externalizable = false;
    std::vector<std::string> members;
  };

  Value readValue();
  uint32_t readU29();
  double readDouble();
  std::string readString();
  std::string readUtf8(uint32_t n);
  // The referenced object of a U29 header with its low bit clear, else null and the length in `n`.
  bool readHeader(uint8_t marker, uint32_t& n, Value& reference);
  const Value& reference(uint8_t marker, uint32_t index) const;
  // Adds an object to the table; it can be referenced once `finish` has been called for it.
  size_t remember(uint8_t marker, Value value);
  void finish(size_t index) { objects_[index].complete = true; }
  Value readText(uint8_t marker);
  Value readDate();
  Value readArray();
  Value readObject();
  const Traits& readTraits(uint32_t header);
  Value readByteArray();
  Value readVector(uint8_t marker);
  Value readDictionary();

  ByteArray& in_;
  std::vector<std::string> strings_;
  struct Entry {
    Value value;
    uint8_t marker;
    bool complete;
  };
  std::vector<Entry> objects_;
  std::vector<Traits> traits_;
  int depth_ = 0;
};

}  // namespace runtime
