#pragma once

#include <string>
#include <vector>

#include "runtime/core/Value.h"

namespace runtime {

class ByteArray;

// Reads one AMF 3 value from a byte array, with the string, object and traits reference tables
// of that value. Malformed data raises a runtime error (EOFError for data that ends early).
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
  bool readHeader(uint32_t& n, Value& reference);
  Value readText();
  Value readDate();
  Value readArray();
  Value readObject();
  const Traits& readTraits(uint32_t header);
  Value readByteArray();
  Value readVector(uint8_t marker);
  Value readDictionary();

  ByteArray& in_;
  std::vector<std::string> strings_;
  std::vector<Value> objects_;
  std::vector<Traits> traits_;
  int depth_ = 0;
};

}  // namespace runtime
