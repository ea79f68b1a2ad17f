/*
 * Writes values with ByteArray::writeObject and checks them either byte for byte or by reading
 * them back. The exact-byte table fixes the encoding on its own, since a round trip alone would
 * miss a mistake that writer and reader share. The round trips cover shared references, named
 * array entries, containers, class instances with and without an alias, and XML. Cycles and very
 * deep nesting must end in a runtime Exception. Class aliases are registered for the whole
 * process, so the case without an alias uses a class that never receives one.
 */
#include "runtime/formats/Amf3Writer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "runtime/core/Array.h"
#include "runtime/core/Dictionary.h"
#include "runtime/core/DynamicObject.h"
#include "runtime/core/Error.h"
#include "runtime/formats/ByteArray.h"
#include "runtime/formats/ClassAlias.h"
#include "runtime/formats/XML.h"

using namespace runtime;

namespace amf3writertest {

class Base : public Object {
  RUNTIME_CLASS

 public:
  std::string id;
};

// Mixes the kinds of property the writer has to tell apart: an inherited variable, a read-write
// accessor, a read-only accessor and a variable of type Value.
class Item : public Base {
  RUNTIME_CLASS

 public:
  int count() const { return count_; }
  void setCount(int c) { count_ = c; }
  int doubled() const { return count_ * 2; }  // read-only: not serialised
  Value payload;

 private:
  int count_ = 0;
};

// Never given an alias, so it stays unknown to the reader however often the tests run.
class UnaliasedItem : public Item {
  RUNTIME_CLASS
};

// Only members named in these definitions can be found by the writer. "doubled" is registered
// without a setter, which is what marks it as read-only, and c.base links each class to the
// members of its parent.
RUNTIME_DEFINE_CLASS(Base, "amf3writertest::Base",
                     c.base<Object>().factory().variable("id", &Base::id))
RUNTIME_DEFINE_CLASS(Item, "amf3writertest::Item",
                     c.base<Base>()
                         .factory()
                         .accessor("count", &Item::count, &Item::setCount)
                         .accessor("doubled", &Item::doubled)
                         .variable("payload", &Item::payload))
RUNTIME_DEFINE_CLASS(UnaliasedItem, "amf3writertest::UnaliasedItem", c.base<Item>().factory())

}  // namespace amf3writertest

namespace {

using amf3writertest::Item;

std::vector<uint8_t> encode(const Value& v) {
  auto b = make<ByteArray>();
  b->writeObject(v);
  return {b->bytes().begin(), b->bytes().end()};
}

Value roundTrip(const Value& v) {
  auto b = make<ByteArray>();
  b->writeObject(v);
  // Writing leaves the position at the end, so it has to go back to 0 before reading.
  b->setPosition(0);
  Value out = b->readObject();
  // The reader must consume exactly what the writer produced. EXPECT is used because an ASSERT
  // cannot return from a function that has a result.
  EXPECT_EQ(b->bytesAvailable(), 0u);
  return out;
}

}  // namespace

// The largest integer form is 2^28 - 1; 2^28 itself no longer fits the signed 29 bits and is sent
// as a double. Negative zero is also a double, since an integer would lose the sign. The second
// "ab" becomes 0x06 0x00, a reference to string 0, while an empty string is written inline as
// 0x01.
TEST(Amf3WriterTest, ExactBytesOfSimpleValues) {
  struct Case {
    Value value;
    std::vector<uint8_t> bytes;
  };
  const std::vector<Case> cases = {
      {Value(), {0x00}},
      {null, {0x01}},
      {false, {0x02}},
      {true, {0x03}},
      {1, {0x04, 0x01}},
      {300, {0x04, 0x82, 0x2C}},
      {-1, {0x04, 0xFF, 0xFF, 0xFF, 0xFF}},
      {(1 << 28) - 1, {0x04, 0xBF, 0xFF, 0xFF, 0xFF}},
      {1 << 28, {0x05, 0x41, 0xB0, 0, 0, 0, 0, 0, 0}},
      {2.5, {0x05, 0x40, 0x04, 0, 0, 0, 0, 0, 0}},
      {-0.0, {0x05, 0x80, 0, 0, 0, 0, 0, 0, 0}},
      {"", {0x06, 0x01}},
      {make<Array>(std::vector<Value>{"ab", "ab", ""}),
       {0x09, 0x07, 0x01, 0x06, 0x05, 'a', 'b', 0x06, 0x00, 0x06, 0x01}},
      {vars({{"a", 1}}), {0x0A, 0x0B, 0x01, 0x03, 'a', 0x04, 0x01, 0x01}},
  };
  for (const Case& c : cases) EXPECT_EQ(encode(c.value), c.bytes) << c.value.toString();
}

TEST(Amf3WriterTest, ByteOrderOfTheArrayDoesNotChangeTheEncoding) {
  auto b = make<ByteArray>();
  b->setEndian("littleEndian");
  b->writeObject(2.5);
  // Byte 0 is the marker, so byte 1 is the first byte of the double. 2.5 is 0x4004000000000000, so
  // 0x40 in front means big-endian; little-endian order would put 0x00 here.
  EXPECT_EQ(b->get(1), 0x40);
  b->setPosition(0);
  EXPECT_EQ(b->readObject().toNumber(), 2.5);
}

TEST(Amf3WriterTest, NestedDataRoundTripsWithSharedReferences) {
  auto shared = vars({{"name", "shared"}, {"n", -7}});
  auto bytes = make<ByteArray>(std::vector<uint8_t>{1, 2, 3});
  auto dict = make<Dictionary>();
  dict->set("key", 4.25);
  // The same object is listed twice, so the second item should travel as a reference and be one
  // object again after reading.
  auto list = make<Array>(std::vector<Value>{shared, shared, Value(), null});
  // A named entry does not count towards the length, which is why four items are expected below.
  list->setProperty("label", "named entries travel with the dense part");
  auto root = vars({{"title", "skeleton"},
                    {"version", "2.3"},
                    {"list", list},
                    {"again", "skeleton"},
                    {"big", 1e20},
                    {"nan", std::nan("")},
                    {"flag", false},
                    {"bytes", bytes},
                    {"dict", dict}});

  Value v = roundTrip(root);
  auto* out = v.as<DynamicObject>();
  ASSERT_NE(out, nullptr);
  // This has to stop the test on a mismatch, because the loop below indexes both entry lists by
  // the same i.
  ASSERT_EQ(out->size(), root->size());
  for (size_t i = 0; i < root->size(); ++i)
    EXPECT_EQ(out->entries()[i].first, root->entries()[i].first);
  EXPECT_EQ(out->get("title").toString(), "skeleton");
  EXPECT_EQ(out->get("again").toString(), "skeleton");
  EXPECT_EQ(out->get("big").toNumber(), 1e20);
  EXPECT_TRUE(std::isnan(out->get("nan").toNumber()));
  EXPECT_TRUE(out->get("flag").strictEquals(false));
  auto* outList = out->get("list").as<Array>();
  ASSERT_NE(outList, nullptr);
  ASSERT_EQ(outList->length(), 4u);
  // The pointers are equal only if sharing survived; two equal copies would fail.
  EXPECT_EQ(outList->get(0).as<DynamicObject>(), outList->get(1).as<DynamicObject>());
  EXPECT_EQ(outList->get(0).as<DynamicObject>()->get("n").toNumber(), -7);
  EXPECT_TRUE(outList->get(2).isUndefined());
  EXPECT_TRUE(outList->get(3).isNull());
  EXPECT_EQ(outList->getProperty("label").toString(), "named entries travel with the dense part");
  ASSERT_NE(out->get("bytes").as<ByteArray>(), nullptr);
  EXPECT_EQ(out->get("bytes").as<ByteArray>()->length(), 3u);
  EXPECT_EQ(out->get("dict").as<Dictionary>()->get("key").toNumber(), 4.25);

  // A cycle is written as a reference back, which the reader refuses: it could never be freed.
  root->set("self", root);
  try {
    roundTrip(root);
    ADD_FAILURE() << "a cycle was read back";
  } catch (const Exception& e) {
    EXPECT_EQ(e.error()->errorID(), 2006);
  }
  // Takes out the self-reference so that root can be freed at the end of the test.
  root->remove("self");
}

TEST(Amf3WriterTest, TypedObjectsTravelWithTheirAliasAndReadWriteProperties) {
  auto item = make<Item>();
  item->id = "first";
  item->setCount(3);
  item->payload = "data";
  auto second = make<Item>();
  second->setCount(4);
  auto list = make<Array>(std::vector<Value>{item, second});

  // Without an alias the class is unknown to the reader: a plain object with the members.
  auto unaliased = make<amf3writertest::UnaliasedItem>();
  unaliased->id = "first";
  unaliased->setCount(3);
  Value plainValue = roundTrip(unaliased);
  auto* plain = plainValue.as<DynamicObject>();
  ASSERT_NE(plain, nullptr);
  // The three members are id, count and payload. "doubled" is left out, since a reader could not
  // set it.
  ASSERT_EQ(plain->size(), 3u);
  EXPECT_EQ(plain->entries()[0].first, "id");  // base class first
  EXPECT_EQ(plain->get("count").toNumber(), 3);
  EXPECT_FALSE(plain->has("doubled"));

  // From here on the alias names the class in the stream and leads the reader back to Item, so the
  // same kind of data now returns as typed objects.
  registerClassAlias("test.Item", Item::staticClassInfo());
  // a and b below are raw pointers into this result, so outValue must stay alive while they are
  // used.
  Value outValue = roundTrip(list);
  auto* out = outValue.as<Array>();
  ASSERT_NE(out, nullptr);
  auto* a = out->get(0).as<Item>();
  auto* b = out->get(1).as<Item>();
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->id, "first");
  EXPECT_EQ(a->count(), 3);
  EXPECT_EQ(a->payload.toString(), "data");
  EXPECT_EQ(b->count(), 4);
}

TEST(Amf3WriterTest, XmlTravelsAsItsMarkup) {
  Value v = roundTrip(XML::parse("<a x=\"1\"><b/></a>"));
  // The comparison is on text: toString puts the child on its own indented line, so the result
  // differs in whitespace from the markup that was parsed.
  EXPECT_EQ(v.toString(), "<a x=\"1\">\n  <b/>\n</a>");
}

TEST(Amf3WriterTest, DeepNestingIsRefusedNotACrash) {
  auto root = make<Array>();
  Ref<Array> tip = root;
  // Each pass puts a new array inside the deepest one and moves tip down to it, giving 5000 levels
  // below root. The writer must refuse this with error 1023 before its recursion exhausts the
  // stack.
  for (int i = 0; i < 5000; ++i) {
    auto next = make<Array>();
    tip->push(next);
    tip = next;
  }
  try {
    encode(root);
    FAIL() << "no error";
  } catch (const Exception& e) {
    EXPECT_EQ(e.error()->errorID(), 1023);
  }
  // Free the chain from the tip's end so that no destructor recursion goes that deep.
  while (root->length()) {
    // next must take its reference before setLength(0) drops the one held by the outer array;
    // otherwise that call would destroy all the remaining levels recursively. After the assignment
    // to root, only a single emptied array is released per pass.
    Ref<Array> next = root->get(0).asRef<Array>();
    root->setLength(0);
    root = next;
  }
}
