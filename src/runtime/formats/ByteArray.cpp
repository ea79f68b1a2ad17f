/*
 * Implements a growable byte buffer with one position shared by reads and writes. Numeric reads go
 * through readBits, which checks the range with need before it moves the position; writes claim
 * their room through reserve, which grows the buffer and moves the position first. The byte order
 * set by setEndian affects just the multi-byte numbers, including the length prefix of readUTF and
 * writeUTF. Text is decoded leniently by decodeText, compression replaces the whole buffer through
 * zlib, and AMF 3 values are handed to a reader or writer working on this same array.
 */
#include "runtime/formats/ByteArray.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "runtime/core/Array.h"
#include "runtime/core/ClassInfo.h"
#include "runtime/core/Error.h"
#include "runtime/formats/Amf3Reader.h"
#include "runtime/formats/Amf3Writer.h"

namespace runtime {

namespace {

[[noreturn]] void endOfFile() {
  raise<EOFError>("End of file was encountered.", 2030);
}
[[noreturn]] void outOfBounds() {
  raise<RangeError>("The supplied index is out of bounds.", 2006);
}

// The length of the well-formed UTF-8 sequence at `i`, or 0.
size_t utf8SequenceLength(std::span<const uint8_t> b, size_t i) {
  // The caller must pass an `i` inside `b`; the bytes after it are checked here.
  uint8_t c = b[i];
  if (c < 0x80) return 1;
  // C0 and C1 could start just overlong forms of ASCII, and F5 and above would pass U+10FFFF, so
  // none of them counts as a lead byte. Neither does a continuation byte, 80 to BF.
  size_t n = c >= 0xC2 && c <= 0xDF   ? 2
             : c >= 0xE0 && c <= 0xEF ? 3
             : c >= 0xF0 && c <= 0xF4 ? 4
                                      : 0;
  if (n == 0 || i + n > b.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((b[i + k] & 0xC0) != 0x80) return 0;
  // Exists by now: one-byte sequences have returned, and longer ones have passed the size check.
  uint8_t second = b[i + 1];
  // Overlong forms, surrogates and code points past U+10FFFF.
  if ((c == 0xE0 && second < 0xA0) || (c == 0xED && second >= 0xA0) ||
      (c == 0xF0 && second < 0x90) || (c == 0xF4 && second >= 0x90))
    return 0;
  return n;
}

// UTF-8 bytes as text: a byte-order mark is skipped, a zero byte ends the text, and a byte that
// starts no valid sequence stands for the Latin-1 character of its value.
std::string decodeText(std::span<const uint8_t> b) {
  if (b.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) b = b.subspan(3);
  std::string out;
  out.reserve(b.size());
  for (size_t i = 0; i < b.size() && b[i] != 0;) {
    if (size_t n = utf8SequenceLength(b, i)) {
      out.append(reinterpret_cast<const char*>(b.data() + i), n);
      i += n;
    } else {
      // Writes the stray byte as a two-byte sequence, so the result stays valid UTF-8: E9 becomes
      // C3 A9, "é". Just bytes from 80 up get here, since ASCII is a sequence of length 1.
      out += static_cast<char>(0xC0 | (b[i] >> 6));
      out += static_cast<char>(0x80 | (b[i] & 0x3F));
      ++i;
    }
  }
  return out;
}

// Negative window bits are zlib's way to ask for a raw stream, without the zlib header and
// checksum. The same value must be used in both directions.
int windowBitsOf(const std::string& algorithm) {
  if (algorithm == "zlib") return MAX_WBITS;
  if (algorithm == "deflate") return -MAX_WBITS;
  raise<ArgumentError>("Parameter algorithm must be one of the accepted values.", 2008);
}

std::vector<uint8_t> deflateAll(std::span<const uint8_t> in, int windowBits) {
  z_stream z{};
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) !=
      Z_OK)
    throw std::bad_alloc();
  // deflateBound depends on the parameters set by deflateInit2, so it has to come after it.
  std::vector<uint8_t> out(deflateBound(&z, in.size()));
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);  // the bound guarantees room for the whole stream
  // The bound is usually larger than the result; total_out is the size really written.
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// Inflates into a buffer that grows by doubling up to one byte past `limit`: a stream that fills
// that byte inflates to more than `limit`, and is refused before it can take more memory.
std::vector<uint8_t> inflateAll(std::span<const uint8_t> in, int windowBits, uint32_t limit) {
  z_stream z{};
  if (inflateInit2(&z, windowBits) != Z_OK) throw std::bad_alloc();
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  // The one byte past the limit tells a full buffer from an excessive stream: data of exactly
  // `limit` bytes leaves it unused and can still reach its end marker.
  const size_t most = size_t{limit} + 1;
  // With 100 bytes of input and a limit of 1500, the buffer starts at 1024 bytes and then grows to
  // 1501, not 2048.
  std::vector<uint8_t> out(std::min(std::max<size_t>(in.size() * 4, 1024), most));
  int rc;
  do {
    if (z.total_out == out.size()) {
      if (out.size() == most) break;
      out.resize(std::min(out.size() * 2, most));
    }
    // Set again in each round, because resizing can move the buffer.
    z.next_out = out.data() + z.total_out;
    z.avail_out = static_cast<uInt>(std::min<size_t>(out.size() - z.total_out, UINT_MAX));
    // A truncated stream ends the loop too: without progress zlib returns Z_BUF_ERROR, which is
    // refused below. Bytes after the end of the stream are ignored.
    rc = inflate(&z, Z_NO_FLUSH);
  } while (rc == Z_OK);
  const size_t inflated = z.total_out;
  // Comes before the checks below, as raising would otherwise leak zlib's state.
  inflateEnd(&z);
  // Tested before `rc`, which is still Z_OK when the loop stopped at the full buffer; the other
  // order would report an oversized stream as a corrupt one.
  if (inflated > limit)
    raise<IOError>("The data inflates to more than " + std::to_string(limit) + " bytes.", 2058);
  if (rc != Z_STREAM_END) raise<IOError>("There was an error decompressing the data.", 2058);
  out.resize(inflated);
  return out;
}

}  // namespace

void ByteArray::setLength(uint32_t n) {
  data_.resize(n);
  position_ = std::min(position_, n);
}

void ByteArray::setEndian(const std::string& e) {
  if (e != "bigEndian" && e != "littleEndian")
    raise<ArgumentError>("Parameter endian must be one of the accepted values.", 2008);
  littleEndian_ = e == "littleEndian";
}

// Keeps the low 8 bits of the value: 257 is stored as 1 and -1 as 255. The position does not move.
void ByteArray::set(uint32_t i, int32_t value) {
  if (i >= data_.size()) data_.resize(static_cast<size_t>(i) + 1);
  data_[i] = static_cast<uint8_t>(value);
}

// Compares with what is left instead of adding `n` to the position, so a large `n` cannot wrap
// around. With the position past the end, nothing is left and a read of one byte or more fails.
size_t ByteArray::need(uint32_t n) const {
  if (n > bytesAvailable()) endOfFile();
  return position_;
}

// Makes room for `n` bytes at the position, zero-filling a gap before it, and moves the position
// behind them. The caller must fill the bytes at once: the pointer is good until the buffer is
// next resized.
uint8_t* ByteArray::reserve(uint32_t n) {
  // Added in 64 bits: position FFFFFFFE plus 4 would wrap to 2 in 32 bits and pass the check.
  uint64_t end = static_cast<uint64_t>(position_) + n;
  if (end > std::numeric_limits<uint32_t>::max()) outOfBounds();
  if (end > data_.size()) data_.resize(end);
  uint8_t* p = data_.data() + position_;
  position_ = static_cast<uint32_t>(end);
  return p;
}

uint64_t ByteArray::readBits(int bytes) {
  const uint8_t* p = data_.data() + need(bytes);
  uint64_t v = 0;
  // Collects the most significant byte first. The bytes 12 34 give 0x1234 in big-endian order; in
  // little-endian order the index runs backwards and gives 0x3412.
  for (int k = 0; k < bytes; ++k) v = (v << 8) | p[littleEndian_ ? bytes - 1 - k : k];
  position_ += bytes;
  return v;
}

// Takes the bytes of `v` from the low end and drops those above `bytes`. Writing 0x1234 as two
// big-endian bytes puts 34 at index 1, then 12 at index 0.
void ByteArray::writeBits(uint64_t v, int bytes) {
  uint8_t* p = reserve(bytes);
  for (int k = 0; k < bytes; ++k)
    p[littleEndian_ ? k : bytes - 1 - k] = static_cast<uint8_t>(v >> (8 * k));
}

bool ByteArray::readBoolean() {
  return readBits(1) != 0;
}
// The narrowing cast brings the sign back: FF reads as -1 here and as 255 in readUnsignedByte.
// readShort does the same with 16 bits.
int32_t ByteArray::readByte() {
  return static_cast<int8_t>(readBits(1));
}
uint32_t ByteArray::readUnsignedByte() {
  return static_cast<uint32_t>(readBits(1));
}
int32_t ByteArray::readShort() {
  return static_cast<int16_t>(readBits(2));
}
uint32_t ByteArray::readUnsignedShort() {
  return static_cast<uint32_t>(readBits(2));
}
int32_t ByteArray::readInt() {
  return static_cast<int32_t>(readBits(4));
}
uint32_t ByteArray::readUnsignedInt() {
  return static_cast<uint32_t>(readBits(4));
}
double ByteArray::readFloat() {
  return std::bit_cast<float>(static_cast<uint32_t>(readBits(4)));
}
double ByteArray::readDouble() {
  return std::bit_cast<double>(readBits(8));
}

std::string ByteArray::readUTF() {
  uint32_t start = position_;
  uint32_t n = readUnsignedShort();
  if (n > bytesAvailable()) {
    // The length prefix has already been consumed; going back makes a failed read leave the
    // position untouched.
    position_ = start;
    endOfFile();
  }
  return readUTFBytes(n);
}

// The position moves by all `n` bytes even when the text stops earlier: five bytes "ab", 0, "cd"
// give "ab" and advance by 5.
std::string ByteArray::readUTFBytes(uint32_t n) {
  return decodeText(readView(n));
}

std::string ByteArray::readMultiByte(uint32_t n, const std::string&) {
  return readUTFBytes(n);
}

std::span<const uint8_t> ByteArray::readView(uint32_t n) {
  std::span<const uint8_t> view(data_.data() + need(n), n);
  position_ += n;
  return view;
}

void ByteArray::readBytes(ByteArray& dest, uint32_t offset, uint32_t n) {
  if (n == 0) n = bytesAvailable();
  // Checked before readView, so that a refused offset does not consume the source bytes.
  if (static_cast<uint64_t>(offset) + n > std::numeric_limits<uint32_t>::max()) outOfBounds();
  std::span<const uint8_t> view = readView(n);
  // A copy first: `dest` may be this array.
  std::vector<uint8_t> chunk(view.begin(), view.end());
  // Copying nothing must not extend `dest` up to `offset`.
  if (chunk.empty()) return;
  if (dest.data_.size() < offset + chunk.size()) dest.data_.resize(offset + chunk.size());
  std::copy(chunk.begin(), chunk.end(), dest.data_.begin() + offset);
}

Value ByteArray::readObject() {
  return Amf3Reader(*this).read();
}

void ByteArray::writeBoolean(bool b) {
  writeBits(b ? 1 : 0, 1);
}
void ByteArray::writeByte(int32_t v) {
  writeBits(static_cast<uint32_t>(v), 1);
}
void ByteArray::writeShort(int32_t v) {
  writeBits(static_cast<uint32_t>(v), 2);
}
void ByteArray::writeInt(int32_t v) {
  writeBits(static_cast<uint32_t>(v), 4);
}
void ByteArray::writeUnsignedInt(uint32_t v) {
  writeBits(v, 4);
}
// Narrowed to 32 bits, so precision is lost: 0.1 reads back as about 0.100000001.
void ByteArray::writeFloat(double v) {
  writeBits(std::bit_cast<uint32_t>(static_cast<float>(v)), 4);
}
void ByteArray::writeDouble(double v) {
  writeBits(std::bit_cast<uint64_t>(v), 8);
}

void ByteArray::writeUTF(const std::string& s) {
  // The prefix has 16 bits and counts bytes, not characters. Testing first means an overlong
  // string leaves no partial output.
  if (s.size() > 0xFFFF) outOfBounds();
  writeShort(static_cast<int32_t>(s.size()));
  writeUTFBytes(s);
}

void ByteArray::writeUTFBytes(const std::string& s) {
  writeBytes(std::span(reinterpret_cast<const uint8_t*>(s.data()), s.size()));
}

void ByteArray::writeMultiByte(const std::string& s, const std::string&) {
  writeUTFBytes(s);
}

void ByteArray::writeBytes(const ByteArray& src, uint32_t offset, uint32_t n) {
  // Has to precede the subtractions below, which would wrap for an offset past the end. With
  // length 10 and offset 4, `n` = 0 means 6 bytes and `n` = 7 is refused.
  if (offset > src.length()) outOfBounds();
  if (n == 0) n = src.length() - offset;
  if (n > src.length() - offset) outOfBounds();
  // A copy first: the source may be this array, which the write can reallocate.
  std::vector<uint8_t> chunk(src.data_.begin() + offset, src.data_.begin() + offset + n);
  writeBytes(chunk);
}

// `bytes` must not point into this array: reserve can move the buffer before the copy. The
// overload above makes its own copy for that reason.
void ByteArray::writeBytes(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return;
  std::memcpy(reserve(static_cast<uint32_t>(bytes.size())), bytes.data(), bytes.size());
}

void ByteArray::writeObject(const Value& v) {
  Amf3Writer(*this).write(v);
}

void ByteArray::clear() {
  // Swapping with a temporary frees the storage; clearing the vector would keep its capacity. The
  // byte order stays as set.
  std::vector<uint8_t>().swap(data_);
  position_ = 0;
}

void ByteArray::compress(const std::string& algorithm) {
  // Looked up before the empty check, so an unknown algorithm raises even on an empty array.
  int windowBits = windowBitsOf(algorithm);
  if (data_.empty()) return;
  data_ = deflateAll(data_, windowBits);
  position_ = length();
}

void ByteArray::uncompress(const std::string& algorithm, uint32_t maxLength) {
  int windowBits = windowBitsOf(algorithm);
  if (data_.empty()) return;
  // The assignment happens after inflateAll has returned, so a raised error leaves the old bytes
  // and position in place.
  data_ = inflateAll(data_, windowBits, maxLength);
  position_ = 0;
}

std::string ByteArray::toString() const {
  return decodeText(data_);
}

// A negative index means the name is no array index, and the lookup goes to the base class. An
// index past the end gives a default Value, not the 0 that get returns.
Value ByteArray::getProperty(std::string_view name) {
  int64_t i = Array::indexOfName(name);
  if (i < 0) return Object::getProperty(name);
  return i < length() ? Value(get(static_cast<uint32_t>(i))) : Value();
}

void ByteArray::setProperty(std::string_view name, const Value& value) {
  int64_t i = Array::indexOfName(name);
  if (i < 0) return Object::setProperty(name, value);
  set(static_cast<uint32_t>(i), value.toInt32());
}

bool ByteArray::hasProperty(std::string_view name) const {
  int64_t i = Array::indexOfName(name);
  return i < 0 ? Object::hasProperty(name) : i < length();
}

// The position and length are writable by name; bytesAvailable has no setter, as it is computed
// from those two.
RUNTIME_DEFINE_CLASS(ByteArray, "runtime.utils::ByteArray",
                     c.base<Object>()
                         .factory()
                         .accessor("length", &ByteArray::length, &ByteArray::setLength)
                         .accessor("position", &ByteArray::position, &ByteArray::setPosition)
                         .accessor("bytesAvailable", &ByteArray::bytesAvailable)
                         .accessor("endian", &ByteArray::endian, &ByteArray::setEndian)
                         .method("readBoolean", &ByteArray::readBoolean)
                         .method("readByte", &ByteArray::readByte)
                         .method("readUnsignedByte", &ByteArray::readUnsignedByte)
                         .method("readShort", &ByteArray::readShort)
                         .method("readUnsignedShort", &ByteArray::readUnsignedShort)
                         .method("readInt", &ByteArray::readInt)
                         .method("readUnsignedInt", &ByteArray::readUnsignedInt)
                         .method("readFloat", &ByteArray::readFloat)
                         .method("readDouble", &ByteArray::readDouble)
                         .method("readUTF", &ByteArray::readUTF)
                         .method("readUTFBytes", &ByteArray::readUTFBytes)
                         .method("readObject", &ByteArray::readObject)
                         .method("writeBoolean", &ByteArray::writeBoolean)
                         .method("writeByte", &ByteArray::writeByte)
                         .method("writeShort", &ByteArray::writeShort)
                         .method("writeInt", &ByteArray::writeInt)
                         .method("writeUnsignedInt", &ByteArray::writeUnsignedInt)
                         .method("writeFloat", &ByteArray::writeFloat)
                         .method("writeDouble", &ByteArray::writeDouble)
                         .method("writeUTF", &ByteArray::writeUTF)
                         .method("writeUTFBytes", &ByteArray::writeUTFBytes)
                         .method("writeObject", &ByteArray::writeObject)
                         .method("clear", &ByteArray::clear)
                         .method("toString", &ByteArray::toString))

}  // namespace runtime
