/*
 * Feeds hand-written AMF3 byte sequences to ByteArray::readObject and checks the values or errors
 * that come out. In this format an integer header usually carries a flag in its lowest bit: set
 * means that the content follows inline, with the remaining bits as a length or count; clear means
 * that the remaining bits index a table of earlier strings, objects or traits. The tests go from
 * scalars to objects, arrays and containers, then to references, and end with broken, deeply
 * nested and random input, which must end in a runtime Exception or a value and not in a crash.
 */
#include "runtime/formats/Amf3Reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "runtime/core/Array.h"
#include "runtime/core/Dictionary.h"
#include "runtime/core/DynamicObject.h"
#include "runtime/core/Error.h"
#include "runtime/formats/ByteArray.h"
#include "runtime/formats/ClassAlias.h"

using namespace runtime;

namespace amf3readertest {

class Point : public Object {
  RUNTIME_CLASS

 public:
  double x = 0;
  double y = 0;
};

// The registered names must match the member names sent in the stream, because that is how the
// reader finds where to store x and y.
RUNTIME_DEFINE_CLASS(Point, "amf3readertest::Point",
                     c.base<Object>().factory().variable("x", &Point::x).variable("y", &Point::y))

}  // namespace amf3readertest

namespace {

using amf3readertest::Point;

// Reads a single value from the start of the bytes. Bytes left over after it are not reported.
Value decode(std::vector<uint8_t> bytes) {
  auto b = make<ByteArray>(std::move(bytes));
  return b->readObject();
}

// The id of the runtime error that decoding raises; empty when it raises none.
std::optional<int> errorIdOf(std::vector<uint8_t> bytes) {
  try {
    decode(std::move(bytes));
  } catch (const Exception& e) {
    // The -1 keeps an exception without an error object apart from both a real id and no exception
    // at all.
    return e.error() ? e.error()->errorID() : -1;
  }
  return std::nullopt;
}

}  // namespace

// Integers use seven bits per byte, with the high bit meaning that more follow, and a fourth byte
// that gives all eight: 0x82 0x2C is 2 * 128 + 44 = 300. The 29-bit result is signed, so all ones
// is -1. A string header of 0x07 is 3 * 2 + 1, three inline bytes, counted in UTF-8 and not in
// characters. A date (0x08) is expected as its plain millisecond number.
TEST(Amf3ReaderTest, Scalars) {
  struct Case {
    std::vector<uint8_t> bytes;
    Value expected;
  };
  const std::vector<Case> cases = {
      {{0x00}, Value()},
      {{0x01}, null},
      {{0x02}, false},
      {{0x03}, true},
      {{0x04, 0x7F}, 127},
      {{0x04, 0x82, 0x2C}, 300},
      {{0x04, 0xFF, 0xFF, 0xFF, 0xFF}, -1},
      {{0x04, 0xBF, 0xFF, 0xFF, 0xFF}, (1 << 28) - 1},
      {{0x04, 0xC0, 0x80, 0x80, 0x00}, -(1 << 28)},
      {{0x05, 0x40, 0x04, 0, 0, 0, 0, 0, 0}, 2.5},
      {{0x06, 0x01}, ""},
      {{0x06, 0x07, 'a', 0xC3, 0xA9}, "a\xC3\xA9"},
      {{0x0B, 0x09, '<', 'a', '/', '>'}, "<a/>"},
      {{0x08, 0x01, 0x42, 0x6D, 0x1A, 0x94, 0xA2, 0x00, 0x00, 0x00}, 1e12},
  };
  for (const Case& c : cases) {
    Value v = decode(c.bytes);
    EXPECT_TRUE(v.strictEquals(c.expected)) << v.toString() << " != " << c.expected.toString();
  }
}

// Header 0x0B means inline object, inline traits, dynamic, no sealed members. Strings enter the
// table as they appear, names included: "a" 0, "b" 1, "x" 2. So 0x04, which is 2 * 2 with the
// inline bit clear, yields "x". The empty class name takes no slot, and the empty name 0x01 also
// ends the dynamic members.
TEST(Amf3ReaderTest, AnonymousObjectWithStringReferences) {
  // {a: 1, b: "x", c: [true, null], d: "x"}; "d" holds a reference to the string "x".
  Value v = decode({0x0A, 0x0B, 0x01,                          // dynamic traits, no class name
                    0x03, 'a',  0x04, 0x01,                    // a: 1
                    0x03, 'b',  0x06, 0x03, 'x',               // b: "x"
                    0x03, 'c',  0x09, 0x05, 0x01, 0x03, 0x01,  // c: [true, null]
                    0x03, 'd',  0x06, 0x04,                    // d: string reference 2
                    0x01});
  auto* o = v.as<DynamicObject>();
  ASSERT_NE(o, nullptr);
  ASSERT_EQ(o->size(), 4u);
  EXPECT_EQ(o->entries()[0].first, "a");
  EXPECT_EQ(o->get("a").toNumber(), 1);
  EXPECT_EQ(o->get("b").toString(), "x");
  EXPECT_EQ(o->get("d").toString(), "x");
  auto* c = o->get("c").as<Array>();
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->length(), 2u);
  EXPECT_TRUE(c->get(0).strictEquals(true));
  EXPECT_TRUE(c->get(1).isNull());
}

// Header 0x23 has the inline object and inline traits bits set, the dynamic bit clear, and 0x23 >>
// 4 = 2 sealed members; 0x15 announces the ten letters of the alias. For p2, header 0x01 is an
// inline object with traits reference 0. The closing 0x02 is object reference 1, because the outer
// array took index 0 before p1.
TEST(Amf3ReaderTest, TypedObjectsByAliasWithTraitAndObjectReferences) {
  registerClassAlias("test.Point", Point::staticClassInfo());
  // [p1, p2, p1]: p2 reuses p1's traits, the last item refers back to p1.
  Value v = decode(
      {0x09, 0x07, 0x01, 0x0A, 0x23, 0x15, 't',  'e',  's',  't',  '.',  'P',  'o',
       'i',  'n',  't',  // 2 sealed
       0x03, 'x',  0x03, 'y',  0x04, 0x01, 0x05, 0x40, 0x04, 0,    0,    0,    0,
       0,    0,    0x0A, 0x01, 0x04, 0xFF, 0xFF, 0xFF, 0xFF, 0x04, 0x82, 0x2C,  // traits ref 0
       0x0A, 0x02});                                                            // object ref 1
  auto* a = v.as<Array>();
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->length(), 3u);
  auto* p1 = a->get(0).as<Point>();
  auto* p2 = a->get(1).as<Point>();
  ASSERT_TRUE(p1 && p2);
  EXPECT_EQ(p1->x, 1);
  EXPECT_EQ(p1->y, 2.5);
  EXPECT_EQ(p2->x, -1);
  EXPECT_EQ(p2->y, 300);
  // Comparing pointers shows that the reference gives the same object and not an equal copy.
  EXPECT_EQ(a->get(2).as<Point>(), p1);
}

// Header 0x13 means one sealed member and no dynamic ones, so the value of "k" ends the object and
// no closing empty name follows.
TEST(Amf3ReaderTest, UnknownAliasGivesAPlainObject) {
  Value v = decode({0x0A, 0x13, 0x07, 'n', 'o', 'p', 0x03, 'k', 0x04, 0x05});  // 1 sealed member
  auto* o = v.as<DynamicObject>();
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->get("k").toNumber(), 5);
}

// The named part comes before the dense part on the wire: "2" holds 0x14, which is 20, and "3"
// holds "s". After the empty name comes the single dense item, 10 at index 0. Index 1 was never
// sent, so it stays a hole although the length is 4.
TEST(Amf3ReaderTest, ArrayWithNamedIndices) {
  // Dense [10], then index 2 sent as a name, and index 3 holding a string.
  Value v =
      decode({0x09, 0x03, 0x03, '2', 0x04, 0x14, 0x03, '3', 0x06, 0x03, 's', 0x01, 0x04, 0x0A});
  auto* a = v.as<Array>();
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->length(), 4u);
  EXPECT_EQ(a->get(0).toNumber(), 10);
  EXPECT_FALSE(a->hasIndex(1));
  EXPECT_EQ(a->get(2).toNumber(), 20);
  EXPECT_EQ(a->get(3).toString(), "s");
}

TEST(Amf3ReaderTest, ReferencesNeedAFinishedObjectOfTheSameType) {
  // [{}, ref] with the reference read under each marker: only the object marker may name it.
  auto pair = [](uint8_t marker) {
    // The array is object 0 and the empty object is 1, so the final 0x02 refers to the empty
    // object under whichever marker is passed in.
    return std::vector<uint8_t>{0x09, 0x05, 0x01, 0x0A, 0x0B, 0x01, 0x01, marker, 0x02};
  };
  Value shared = decode(pair(0x0A));
  ASSERT_NE(shared.as<Array>(), nullptr);
  EXPECT_EQ(shared.as<Array>()->get(1).as<DynamicObject>(),
            shared.as<Array>()->get(0).as<DynamicObject>());
  for (uint8_t marker : {0x07, 0x08, 0x09, 0x0B, 0x0C, 0x0D, 0x10, 0x11})
    EXPECT_EQ(errorIdOf(pair(marker)), 2006) << "marker " << int(marker);
  // Back into objects still being read: an array holding itself, an object whose member and
  // whose dynamic entry name it, a dictionary keyed by itself, a vector inside itself.
  const std::vector<std::vector<uint8_t>> cycles = {
      {0x09, 0x03, 0x01, 0x09, 0x00},
      {0x0A, 0x13, 0x01, 0x03, 'm', 0x0A, 0x00},
      {0x0A, 0x0B, 0x01, 0x03, 'k', 0x0A, 0x00, 0x01},
      {0x09, 0x03, 0x01, 0x0A, 0x0B, 0x01, 0x03, 'k', 0x09, 0x00, 0x01},
      {0x11, 0x03, 0x00, 0x11, 0x00, 0x04, 0x01},
      {0x10, 0x03, 0x00, 0x01, 0x10, 0x00},
  };
  // The inner reference 0x00 points at entry 0, the outermost value, which is in the table but not
  // yet complete. Refusing it keeps reference-counted cycles out of decoded data.
  for (const auto& bytes : cycles) EXPECT_EQ(errorIdOf(bytes), 2006);
}

TEST(Amf3ReaderTest, ByteArraysVectorsAndDictionaries) {
  Value bytes = decode({0x0C, 0x07, 1, 2, 3});
  ASSERT_NE(bytes.as<ByteArray>(), nullptr);
  EXPECT_EQ(bytes.as<ByteArray>()->length(), 3u);

  // Header 0x05 gives two items and 0x00 is the fixed-length flag. The items are four-byte
  // big-endian integers without markers, so 0xFFFFFFFE is -2. The vector comes back as an ordinary
  // Array.
  Value ints = decode({0x0D, 0x05, 0x00, 0xFF, 0xFF, 0xFF, 0xFE, 0x00, 0x00, 0x00, 0x07});
  ASSERT_NE(ints.as<Array>(), nullptr);
  EXPECT_EQ(ints.as<Array>()->join(","), "-2,7");

  // An object vector has a type name after the flag, empty here (0x01), and each of its items
  // carries its own marker.
  Value objects = decode({0x10, 0x05, 0x00, 0x01, 0x06, 0x03, 'a', 0x04, 0x02});
  ASSERT_NE(objects.as<Array>(), nullptr);
  EXPECT_EQ(objects.as<Array>()->join(","), "a,2");

  // One entry, then the weak-keys flag, then key and value, each with its own marker.
  Value dict = decode({0x11, 0x03, 0x00, 0x06, 0x03, 'k', 0x04, 0x09});
  ASSERT_NE(dict.as<Dictionary>(), nullptr);
  EXPECT_EQ(dict.as<Dictionary>()->get("k").toNumber(), 9);
}

// Input that ends too soon raises 2030: header 0x09 promises four characters but one follows. An
// index outside its table raises 2006; the tables are still empty there, so any index is too
// large. The last two rows only require that some error with or without an id is raised.
TEST(Amf3ReaderTest, MalformedInputRaisesRuntimeErrors) {
  EXPECT_EQ(errorIdOf({}), 2030);
  EXPECT_EQ(errorIdOf({0x05, 0x40}), 2030);         // short double
  EXPECT_EQ(errorIdOf({0x06, 0x09, 'a'}), 2030);    // short string
  EXPECT_EQ(errorIdOf({0x06, 0x02}), 2006);         // string reference past the table
  EXPECT_EQ(errorIdOf({0x0A, 0x04}), 2006);         // object reference past the table
  EXPECT_EQ(errorIdOf({0x0A, 0x05}), 2006);         // traits reference past the table
  EXPECT_TRUE(errorIdOf({0x12}));                   // unknown marker
  EXPECT_TRUE(errorIdOf({0x0A, 0x07, 0x03, 'E'}));  // externalizable class
}

TEST(Amf3ReaderTest, DeepNestingIsRefusedNotACrash) {
  std::vector<uint8_t> bytes;
  // Each group of three bytes opens an array whose single item is the next array, 100000 levels
  // deep. The reader has to stop at a limit of its own before the call stack runs out.
  for (int i = 0; i < 100000; ++i) bytes.insert(bytes.end(), {0x09, 0x03, 0x01});
  bytes.push_back(0x01);
  EXPECT_EQ(errorIdOf(bytes), 1023);
}

TEST(Amf3ReaderTest, RandomAndTruncatedBytesNeverCrash) {
  // The fixed seed gives the same sequence on each run, so a failure can be repeated.
  std::mt19937 random(12345);
  std::vector<uint8_t> valid = {0x0A, 0x0B, 0x01, 0x03, 'a', 0x09, 0x05, 0x01, 0x06, 0x03,
                                'x',  0x06, 0x00, 0x03, 'b', 0x0C, 0x05, 1,    2,    0x01};
  ASSERT_NE(decode(valid).as<DynamicObject>(), nullptr);
  // Only the runtime's Exception is caught. Any other exception type escapes and fails the test.
  auto survive = [](std::vector<uint8_t> bytes) {
    try {
      auto b = make<ByteArray>(std::move(bytes));
      b->readObject();
    } catch (const Exception&) {
    }
  };
  // Tries each proper prefix, from no bytes at all to one byte short of the full message.
  for (size_t n = 0; n < valid.size(); ++n) survive({valid.begin(), valid.begin() + n});
  for (int i = 0; i < 20000; ++i) {
    std::vector<uint8_t> bytes(random() % 48);
    // About a third of the bytes are drawn from 0x00 to 0x11, the range of the markers, so that
    // decoding gets past the first byte more often than with uniform noise.
    for (uint8_t& b : bytes)
      b = static_cast<uint8_t>(random() % 3 == 0 ? random() % 0x12 : random());
    // The first byte is a marker or 0x12, just past the last one. The length can be 0, hence the
    // check.
    if (!bytes.empty()) bytes[0] = static_cast<uint8_t>(random() % 0x13);
    survive(bytes);
  }
}
