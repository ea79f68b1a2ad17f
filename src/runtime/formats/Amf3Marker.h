#pragma once

#include <cstdint>

namespace runtime {

// Type markers of AMF 3.
enum class Amf3Marker : uint8_t {
  Undefined = 0x00,
  Null = 0x01,
  False = 0x02,
  True = 0x03,
  Integer = 0x04,
  Double = 0x05,
  String = 0x06,
  XmlDocument = 0x07,
  Date = 0x08,
  Array = 0x09,
  Object = 0x0A,
  Xml = 0x0B,
  ByteArray = 0x0C,
  VectorInt = 0x0D,
  VectorUint = 0x0E,
  VectorDouble = 0x0F,
  VectorObject = 0x10,
  Dictionary = 0x11,
};

// Integers in this range travel as 29-bit integers; all other numbers as doubles.
inline constexpr int32_t kAmf3IntMin = -(1 << 28);
inline constexpr int32_t kAmf3IntMax = (1 << 28) - 1;
// Nesting deeper than this is refused rather than risking the native stack.
inline constexpr int kAmf3MaxDepth = 1000;

}  // namespace runtime
