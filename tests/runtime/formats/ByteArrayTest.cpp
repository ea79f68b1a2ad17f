/*
 * Exercises a growable byte buffer that has one position shared by reads and writes. The usual
 * pattern is to write, set the position back to 0, read, and compare with literal bytes; without
 * the rewind a read would start behind the data just written. Failing calls are compared as the
 * text that errorOf returns, a class name with a number, and several tests then check that
 * contents and position are as before. The later tests cover text, block copies, compression with
 * an optional output bound, and access through property names.
 */
#include "runtime/formats/ByteArray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "runtime/core/Error.h"
#include "testkit/ErrorOf.h"

using namespace runtime;

namespace {

using testkit::describedErrorOf;
using testkit::errorOf;

// Copies the contents out, so a snapshot taken here stays comparable after the array is changed or
// a call on it fails.
std::vector<uint8_t> bytesOf(const ByteArray& b) {
  return {b.bytes().begin(), b.bytes().end()};
}

}  // namespace

TEST(ByteArrayTest, StartsEmptyBigEndian) {
  auto b = make<ByteArray>();
  EXPECT_EQ(b->length(), 0u);
  EXPECT_EQ(b->position(), 0u);
  EXPECT_EQ(b->bytesAvailable(), 0u);
  EXPECT_EQ(b->endian(), "bigEndian");
}

// One value with its writer, its reader and its wire form. Every reader returns a double, which
// holds each 32-bit integer exactly, so one field type serves booleans, integers and floats. The
// bytes are listed most significant first, and the little-endian form is derived from them.
struct ScalarCase {
  const char* name;
  std::function<void(ByteArray&)> write;
  std::function<double(ByteArray&)> read;
  double expected;
  std::vector<uint8_t> bigEndianBytes;
};

TEST(ByteArrayTest, ScalarsRoundTripInBothByteOrders) {
  // Negative values are stored in two's complement: -300 as a short is 65536 - 300 = 65236, or
  // 0xFED4, hence FE D4. Signed and unsigned reads share one writer for bytes and shorts. "byte
  // wraps" shows that only the low eight bits are kept: 0x1FF becomes 0xFF.
  const std::vector<ScalarCase> cases = {
      {"boolean",
       [](ByteArray& b) { b.writeBoolean(true); },
       [](ByteArray& b) { return b.readBoolean() ? 1.0 : 0.0; },
       1,
       {1}},
      {"byte",
       [](ByteArray& b) { b.writeByte(-2); },
       [](ByteArray& b) { return b.readByte(); },
       -2,
       {0xFE}},
      {"byte wraps",
       [](ByteArray& b) { b.writeByte(0x1FF); },
       [](ByteArray& b) { return b.readUnsignedByte(); },
       255,
       {0xFF}},
      {"short",
       [](ByteArray& b) { b.writeShort(-300); },
       [](ByteArray& b) { return b.readShort(); },
       -300,
       {0xFE, 0xD4}},
      {"unsigned short",
       [](ByteArray& b) { b.writeShort(0xABCD); },
       [](ByteArray& b) { return b.readUnsignedShort(); },
       0xABCD,
       {0xAB, 0xCD}},
      {"int",
       [](ByteArray& b) { b.writeInt(-123456789); },
       [](ByteArray& b) { return b.readInt(); },
       -123456789,
       {0xF8, 0xA4, 0x32, 0xEB}},
      {"unsigned int",
       [](ByteArray& b) { b.writeUnsignedInt(0xDEADBEEF); },
       [](ByteArray& b) { return b.readUnsignedInt(); },
       0xDEADBEEF,
       {0xDE, 0xAD, 0xBE, 0xEF}},
      {"float",
       [](ByteArray& b) { b.writeFloat(1.5); },
       [](ByteArray& b) { return b.readFloat(); },
       1.5,
       {0x3F, 0xC0, 0, 0}},
      {"double",
       [](ByteArray& b) { b.writeDouble(-0.1); },
       [](ByteArray& b) { return b.readDouble(); },
       -0.1,
       {0xBF, 0xB9, 0x99, 0x99, 0x99, 0x99, 0x99, 0x9A}},
  };
  for (const ScalarCase& c : cases) {
    for (bool little : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (little ? " little" : " big"));
      auto b = make<ByteArray>();
      if (little) b->setEndian("littleEndian");
      c.write(*b);
      // Reversing the whole vector gives the little-endian form only because each case writes a
      // single scalar; a case with two values would need each of them reversed on its own.
      std::vector<uint8_t> expected = c.bigEndianBytes;
      if (little) std::reverse(expected.begin(), expected.end());
      EXPECT_EQ(bytesOf(*b), expected);
      EXPECT_EQ(b->position(), expected.size());
      b->setPosition(0);
      // Exact comparison works here because 1.5 has an exact single-precision form and -0.1
      // travels as a full double. A new float case needs such a value, or an expectation rounded
      // to float.
      EXPECT_EQ(c.read(*b), c.expected);
      EXPECT_EQ(b->bytesAvailable(), 0u);
    }
  }
}

TEST(ByteArrayTest, FloatKeepsSinglePrecisionAndSpecials) {
  auto b = make<ByteArray>();
  b->writeFloat(0.1);
  b->writeDouble(std::nan(""));
  b->setPosition(0);
  // 0.1 has no exact binary form, so the value read back is the nearest float widened to double
  // and differs from the double 0.1. NaN equals nothing, itself included, hence isnan on the next
  // line.
  EXPECT_EQ(b->readFloat(), static_cast<double>(0.1f));
  EXPECT_TRUE(std::isnan(b->readDouble()));
}

TEST(ByteArrayTest, UnknownEndianIsAnArgumentError) {
  auto b = make<ByteArray>();
  EXPECT_EQ(errorOf([&] { b->setEndian("middle"); }), "ArgumentError 2008");
  // A refused name must leave the earlier byte order in force.
  EXPECT_EQ(b->endian(), "bigEndian");
}

TEST(ByteArrayTest, ReadPastTheEndRaisesEofAndKeepsThePosition) {
  auto b = make<ByteArray>(std::vector<uint8_t>{1, 2, 3});
  b->setPosition(1);
  // From position 1 of three bytes only two are left, and each of these reads asks for at least
  // three. They run on the same array, so one that moved the position would be caught by the check
  // after it.
  const std::vector<std::function<void()>> reads = {
      [&] { b->readInt(); },
      [&] { b->readUnsignedInt(); },
      [&] { b->readFloat(); },
      [&] { b->readDouble(); },
      [&] { b->readUTFBytes(3); },
      [&] { b->readView(5); },
      [&] { b->readBytes(*make<ByteArray>(), 0, 3); },
  };
  for (size_t i = 0; i < reads.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(errorOf(reads[i]), "EOFError 2030");
    EXPECT_EQ(b->position(), 1u);
  }
  try {
    b->readDouble();
  } catch (const Exception& e) {
    EXPECT_EQ(e.error()->message(), "End of file was encountered.");
  }
  b->setPosition(10);  // past the end: nothing can be read
  // The position may lie beyond the length. The count left must then be 0, not the unsigned
  // wrap-around of 3 - 10.
  EXPECT_EQ(b->bytesAvailable(), 0u);
  EXPECT_EQ(errorOf([&] { b->readByte(); }), "EOFError 2030");
}

TEST(ByteArrayTest, ReadUtfWithShortBodyRaisesEofAndKeepsThePosition) {
  // The two-byte prefix 0, 5 announces five bytes but only two follow. The prefix is readable by
  // itself, so the failure must also take back that step: the position is 0 afterwards, not 2.
  auto b = make<ByteArray>(std::vector<uint8_t>{0, 5, 'a', 'b'});
  EXPECT_EQ(errorOf([&] { b->readUTF(); }), "EOFError 2030");
  EXPECT_EQ(b->position(), 0u);
}

TEST(ByteArrayTest, LengthCutsOrZeroExtendsAndClampsThePosition) {
  auto b = make<ByteArray>(std::vector<uint8_t>{1, 2, 3, 4});
  b->setPosition(4);
  b->setLength(2);
  EXPECT_EQ(bytesOf(*b), (std::vector<uint8_t>{1, 2}));
  EXPECT_EQ(b->position(), 2u);
  // Growing again must give zeros, not the 3 and 4 that were cut off. The position, clamped from 4
  // to 2 by the cut, does not move back up.
  b->setLength(4);
  EXPECT_EQ(bytesOf(*b), (std::vector<uint8_t>{1, 2, 0, 0}));
  EXPECT_EQ(b->position(), 2u);
  b->setLength(0);
  EXPECT_EQ(b->position(), 0u);
}

TEST(ByteArrayTest, IndexedAccessPastTheEnd) {
  auto b = make<ByteArray>(std::vector<uint8_t>{7});
  EXPECT_EQ(b->get(0), 7);
  // Outside the length the numeric getter answers 0, while the lookup by name answers undefined,
  // so only the latter tells a missing byte from a stored zero.
  EXPECT_EQ(b->get(5), 0);
  EXPECT_TRUE(b->getProperty("5").isUndefined());
  EXPECT_EQ(b->getProperty("0").toNumber(), 7);
  // Writing at index 3 of a one-byte array grows it to four: indexes 1 and 2 become zero and 0x1FF
  // is cut to 0xFF. In the same way -1 is stored as 0xFF below.
  b->set(3, 0x1FF);
  EXPECT_EQ(bytesOf(*b), (std::vector<uint8_t>{7, 0, 0, 0xFF}));
  b->setProperty("4", -1);
  EXPECT_EQ(b->get(4), 0xFF);
  EXPECT_EQ(b->getProperty("length").toNumber(), 5);
}

TEST(ByteArrayTest, WritingPastTheEndZeroFillsTheGap) {
  auto b = make<ByteArray>();
  b->setPosition(3);
  b->writeByte(9);
  EXPECT_EQ(bytesOf(*b), (std::vector<uint8_t>{0, 0, 0, 9}));
  b->setPosition(1);
  b->writeShort(0x0102);  // overwrites in place
  EXPECT_EQ(bytesOf(*b), (std::vector<uint8_t>{0, 1, 2, 9}));
}

TEST(ByteArrayTest, Utf8Strings) {
  auto b = make<ByteArray>();
  b->writeUTF("héllo");
  b->writeUTFBytes("wörld");
  b->writeMultiByte("!", "utf-8");
  // writeUTF puts a two-byte length ahead of its text and the other two writers do not. Both words
  // have five letters but take six bytes, as é and ö need two each in UTF-8.
  EXPECT_EQ(b->length(), 2u + 6 + 6 + 1);
  b->setPosition(0);
  EXPECT_EQ(b->readUTF(), "héllo");
  EXPECT_EQ(b->readUTFBytes(6), "wörld");
  EXPECT_EQ(b->readMultiByte(1, "utf-8"), "!");
  // A two-byte length reaches 65535 at most, so 70000 bytes cannot be announced.
  EXPECT_EQ(errorOf([&] { b->writeUTF(std::string(70000, 'x')); }), "RangeError 2006");
}

TEST(ByteArrayTest, TextSkipsTheByteOrderMarkAndEndsAtZero) {
  auto b = make<ByteArray>(std::vector<uint8_t>{0xEF, 0xBB, 0xBF, '<', 'a', '/', '>', 0, 'z'});
  EXPECT_EQ(b->toString(), "<a/>");
  // All nine bytes asked for are consumed, although the text ends at the zero: three for the mark,
  // four of text, the zero and the z.
  EXPECT_EQ(b->readUTFBytes(9), "<a/>");
  EXPECT_EQ(b->position(), 9u);
  // A byte that starts no UTF-8 sequence stands for its Latin-1 character.
  auto latin = make<ByteArray>(std::vector<uint8_t>{'a', 0xE9, 'b'});
  // 0xE9 is é, which is C3 A9 in UTF-8. The literal is split because a b directly after \xA9 would
  // be taken as one more hex digit.
  EXPECT_EQ(latin->toString(),
            "a\xC3\xA9"
            "b");
}

TEST(ByteArrayTest, ReadBytesAndWriteBytes) {
  auto src = make<ByteArray>(std::vector<uint8_t>{1, 2, 3, 4, 5});
  auto dest = make<ByteArray>(std::vector<uint8_t>{9});
  src->setPosition(1);
  // The arguments are destination, offset in it, and length. Bytes 2 and 3 land at offset 2 of a
  // one-byte array, so index 1 is filled with zero. The source moves on to position 3, which is
  // why the next call delivers 4 and 5.
  src->readBytes(*dest, 2, 2);
  EXPECT_EQ(bytesOf(*dest), (std::vector<uint8_t>{9, 0, 2, 3}));
  EXPECT_EQ(dest->position(), 0u);
  src->readBytes(*dest);  // all that is left, at offset 0
  EXPECT_EQ(bytesOf(*dest), (std::vector<uint8_t>{4, 5, 2, 3}));

  auto out = make<ByteArray>();
  // The source stands at its end after the reads above, so this also shows that writeBytes goes by
  // the given offset and not by the source's position.
  out->writeBytes(*src, 3);  // length 0: from the offset to the end
  out->writeBytes(*src, 0, 2);
  EXPECT_EQ(bytesOf(*out), (std::vector<uint8_t>{4, 5, 1, 2}));
  // Source and destination are the same storage, which grows during the call; the four bytes must
  // be appended once, giving eight.
  out->writeBytes(*out);  // itself
  EXPECT_EQ(out->length(), 8u);
  // The source has five bytes: offset 6 lies outside it, and offset 4 with length 2 would need a
  // sixth.
  EXPECT_EQ(errorOf([&] { out->writeBytes(*src, 6); }), "RangeError 2006");
  EXPECT_EQ(errorOf([&] { out->writeBytes(*src, 4, 2); }), "RangeError 2006");
}

TEST(ByteArrayTest, ClearEmptiesTheArray) {
  auto b = make<ByteArray>(std::vector<uint8_t>{1, 2});
  b->setPosition(2);
  b->clear();
  EXPECT_EQ(b->length(), 0u);
  EXPECT_EQ(b->position(), 0u);
}

TEST(ByteArrayTest, CompressRoundTripsWithBothAlgorithms) {
  std::string text(2000, 'a');
  for (const char* algorithm : {"zlib", "deflate"}) {
    SCOPED_TRACE(algorithm);
    auto b = make<ByteArray>();
    b->writeUTFBytes(text);
    b->compress(algorithm);
    EXPECT_LT(b->length(), 100u);
    EXPECT_EQ(b->position(), b->length());
    // Compares two booleans, so zlib output must begin with 0x78 and raw deflate output must not.
    EXPECT_EQ(b->get(0) == 0x78, std::string(algorithm) == "zlib");  // the zlib header
    // The position is at the end at this point, so uncompress has to work on the whole array
    // rather than on the bytes still available.
    b->uncompress(algorithm);
    EXPECT_EQ(b->position(), 0u);
    EXPECT_EQ(b->toString(), text);
  }
  auto empty = make<ByteArray>();
  empty->compress();
  empty->uncompress();
  EXPECT_EQ(empty->length(), 0u);
}

TEST(ByteArrayTest, CorruptCompressedDataRaisesIoErrorAndStaysUnchanged) {
  auto good = make<ByteArray>();
  good->writeUTFBytes("some text that compresses");
  good->compress();
  auto truncated =
      make<ByteArray>(std::vector<uint8_t>(good->bytes().begin(), good->bytes().end() - 3));
  // Three kinds of damage: no valid zlib header, a good stream with its last three bytes cut off,
  // and a valid header followed by an invalid block.
  const std::vector<std::vector<uint8_t>> inputs = {
      {1, 2, 3, 4, 5}, bytesOf(*truncated), {0x78, 0x9C, 0xFF, 0xFF, 0xFF}};
  for (const auto& input : inputs) {
    auto b = make<ByteArray>(input);
    // Position 2 is neither the start nor the end, so a reset to either would show up.
    b->setPosition(2);
    EXPECT_EQ(errorOf([&] { b->uncompress(); }), "IOError 2058");
    EXPECT_EQ(bytesOf(*b), input);
    EXPECT_EQ(b->position(), 2u);
  }
  EXPECT_EQ(errorOf([&] { good->uncompress("deflate"); }), "IOError 2058");
  EXPECT_EQ(errorOf([&] { good->uncompress("lzw"); }), "ArgumentError 2008");
}

// A small input that inflates past the bound the caller sets is refused before it is inflated
// in full, and the array stays as it was; at the bound it inflates.
TEST(ByteArrayTest, UncompressingStopsAtTheLengthAsked) {
  auto b = make<ByteArray>();
  b->writeUTFBytes(std::string(1 << 20, 'z'));
  b->compress();
  const std::vector<uint8_t> packed = bytesOf(*b);
  EXPECT_LT(packed.size(), 2000u);
  // The bound is one byte below the real size of 1048576. The refused call leaves the packed bytes
  // in place, so the same array can be inflated right after with the exact bound.
  EXPECT_EQ(describedErrorOf([&] { b->uncompress("zlib", (1 << 20) - 1); }),
            "IOError: The data inflates to more than 1048575 bytes.");
  EXPECT_EQ(bytesOf(*b), packed);
  b->uncompress("zlib", 1 << 20);
  EXPECT_EQ(b->length(), 1u << 20);
}

TEST(ByteArrayTest, PropertiesByName) {
  auto b = make<ByteArray>();
  b->setProperty("endian", "littleEndian");
  b->setProperty("length", 4);
  b->setProperty("position", 1);
  EXPECT_EQ(b->getProperty("bytesAvailable").toNumber(), 3);
  EXPECT_EQ(b->endian(), "littleEndian");
  // Index names exist only below the length: with four bytes "3" is the last one.
  EXPECT_TRUE(b->hasProperty("3"));
  EXPECT_FALSE(b->hasProperty("4"));
}
