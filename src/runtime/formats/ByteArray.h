#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "runtime/core/ClassInfo.h"
#include "runtime/core/Value.h"

namespace runtime {

// The platform's byte array: a growable buffer with a read/write position and a byte order.
// Reads past the end raise EOFError 2030 and leave the position where it was.
class ByteArray : public Object {
  RUNTIME_CLASS

 public:
  ByteArray() = default;
  explicit ByteArray(std::vector<uint8_t> bytes) : data_(std::move(bytes)) {}

  uint32_t length() const { return static_cast<uint32_t>(data_.size()); }
  // Cuts or zero-extends; a position past the new end moves back to it.
  void setLength(uint32_t n);
  uint32_t position() const { return position_; }
  // May lie past the end: reads then fail, writes zero-fill the gap.
  void setPosition(uint32_t p) { position_ = p; }
  uint32_t bytesAvailable() const { return position_ < length() ? length() - position_ : 0; }
  // "bigEndian" (the default) or "littleEndian".
  std::string endian() const { return littleEndian_ ? "littleEndian" : "bigEndian"; }
  void setEndian(const std::string& e);

  // Indexed access: a read past the end gives 0, a write past the end extends with zeros.
  uint8_t get(uint32_t i) const { return i < data_.size() ? data_[i] : 0; }
  void set(uint32_t i, int32_t value);

  bool readBoolean();
  int32_t readByte();
  uint32_t readUnsignedByte();
  int32_t readShort();
  uint32_t readUnsignedShort();
  int32_t readInt();
  uint32_t readUnsignedInt();
  double readFloat();
  double readDouble();
  // A 16-bit length in the array's byte order, then that many bytes of UTF-8.
  std::string readUTF();
  // `n` bytes as UTF-8: a leading byte-order mark is skipped and the text ends at a zero byte.
  std::string readUTFBytes(uint32_t n);
  // Only UTF-8 is known; every character set reads as UTF-8.
  std::string readMultiByte(uint32_t n, const std::string& charSet);
  // Copies `n` bytes (0: all available) into `dest` at `offset`; `dest`'s position stays.
  void readBytes(ByteArray& dest, uint32_t offset = 0, uint32_t n = 0);
  // The next `n` bytes, without a copy; valid until the array changes.
  std::span<const uint8_t> readView(uint32_t n);
  // One AMF 3 value.
  Value readObject();

  void writeBoolean(bool b);
  void writeByte(int32_t v);
  void writeShort(int32_t v);
  void writeInt(int32_t v);
  void writeUnsignedInt(uint32_t v);
  void writeFloat(double v);
  void writeDouble(double v);
  void writeUTF(const std::string& s);
  void writeUTFBytes(const std::string& s);
  void writeMultiByte(const std::string& s, const std::string& charSet);
  // Writes `n` bytes of `src` from `offset` (0: everything from `offset` to the end).
  void writeBytes(const ByteArray& src, uint32_t offset = 0, uint32_t n = 0);
  void writeBytes(std::span<const uint8_t> bytes);
  void writeObject(const Value& v);

  // Empties the array and releases its memory.
  void clear();
  // The most bytes uncompressing makes unless the caller asks for less: a few bytes of input can
  // ask for gigabytes.
  static constexpr uint32_t kMaxUncompressedLength = 256u << 20;

  // "zlib" (RFC 1950) or "deflate" (raw RFC 1951). Compressing leaves the position at the end,
  // uncompressing at 0; data that does not inflate, or would inflate to more than `maxLength`
  // bytes, raises IOError 2058 and stays unchanged.
  void compress(const std::string& algorithm = "zlib");
  void uncompress(const std::string& algorithm = "zlib",
                  uint32_t maxLength = kMaxUncompressedLength);

  // The bytes as UTF-8 text, a byte-order mark skipped.
  std::string toString() const override;

  std::span<const uint8_t> bytes() const { return data_; }
  std::span<uint8_t> mutableBytes() { return data_; }

  Value getProperty(std::string_view name) override;
  void setProperty(std::string_view name, const Value& value) override;
  bool hasProperty(std::string_view name) const override;

 private:
  // Checks that `n` bytes can be read and returns where they start; the caller advances.
  size_t need(uint32_t n) const;
  uint8_t* reserve(uint32_t n);
  uint64_t readBits(int bytes);
  void writeBits(uint64_t v, int bytes);

  std::vector<uint8_t> data_;
  uint32_t position_ = 0;
  bool littleEndian_ = false;
};

}  // namespace runtime
