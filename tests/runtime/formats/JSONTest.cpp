/*
 * Converts JSON text to runtime values and back. Parsing yields DynamicObject and Array values
 * that keep the order of the text, and stringifying accepts such values as well as instances of a
 * registered class such as Record. Malformed text, excessive nesting and cyclic values must each
 * end in an error with its own number.
 */
#include "runtime/formats/JSON.h"

#include <gtest/gtest.h>

#include <cmath>

#include "runtime/core/Array.h"
#include "runtime/core/ClassInfo.h"
#include "runtime/core/DynamicObject.h"
#include "runtime/core/Error.h"
#include "runtime/core/Function.h"
#include "testkit/ErrorOf.h"

using namespace runtime;

namespace jsontest {

// Has one member of each kind: a variable, a read-only accessor and a write-only one. Stringifying
// must list the first two and leave out secret, which has no value to read.
class Record : public Object {
  RUNTIME_CLASS

 public:
  std::string name = "rec";
  int size() const { return 3; }
  void setSecret(int) {}
};

RUNTIME_DEFINE_CLASS(Record, "jsontest::Record",
                     c.base<Object>()
                         .variable("name", &Record::name)
                         .accessor("size", &Record::size)
                         .writeOnly("secret", &Record::setSecret))

}  // namespace jsontest

namespace {

using testkit::errorOf;

}  // namespace

TEST(JSONTest, ParsesIntoDynamicObjectsAndArrays) {
  Value v =
      JSON::parse(R"( {"z": 1, "a": [true, null, -2.5e1, "t\u00e9\n"], "m": {}, "z2": 1e300} )");
  auto* o = v.as<DynamicObject>();
  ASSERT_NE(o, nullptr);
  ASSERT_EQ(o->size(), 4u);
  EXPECT_EQ(o->entries()[0].first, "z");  // text order
  EXPECT_EQ(o->entries()[1].first, "a");
  auto* a = o->get("a").as<Array>();
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->length(), 4u);
  EXPECT_TRUE(a->get(0).strictEquals(true));
  EXPECT_TRUE(a->get(1).isNull());
  EXPECT_EQ(a->get(2).toNumber(), -25);
  EXPECT_EQ(a->get(3).toString(), "t\xC3\xA9\n");
  EXPECT_NE(o->get("m").as<DynamicObject>(), nullptr);
  EXPECT_EQ(o->get("z2").toNumber(), 1e300);
  // This is 2 to the power 64, one more than an unsigned 64-bit integer can hold, so it must
  // arrive as a double and not wrap to 0.
  EXPECT_EQ(JSON::parse("18446744073709551616").toNumber(), 18446744073709551616.0);
  EXPECT_TRUE(JSON::parse("\"s\"").strictEquals("s"));
  EXPECT_EQ(JSON::parse(R"({"k": 1, "k": 2})").as<DynamicObject>()->get("k").toNumber(), 2);
}

TEST(JSONTest, MalformedTextIsASyntaxError) {
  // "1 2" and "[1] x" begin with a complete value and fail only because something follows it. The
  // last text holds a byte that is not valid UTF-8.
  for (const char* text :
       {"", "{", "[1,]", "{'a': 1}", "{\"a\" 1}", "tru", "1 2", "[1] x", "NaN", "\"\xff\""}) {
    EXPECT_EQ(errorOf([&] { JSON::parse(text); }), "SyntaxError 1132") << text;
  }
}

TEST(JSONTest, DeepNestingIsRefusedNotACrash) {
  std::string text(100000, '[');
  // The brackets are also never closed, but the error is the one for depth and not 1132, so the
  // parser must give up before it reaches the end.
  EXPECT_EQ(errorOf([&] { JSON::parse(text); }), "Error 1023");
}

// An object of many keys reads in one pass (each key used to be compared with all before it),
// and keeps the rules of a small one: insertion order, a repeated key keeps its place, a removed
// key is gone.
TEST(JSONTest, ObjectsWithManyKeys) {
  constexpr int kKeys = 200000;
  std::string text = "{";
  for (int i = 0; i < kKeys; ++i)
    text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  // The text holds 200001 pairs but k7 comes twice, which leaves 200000 entries with the later
  // value in the earlier place.
  text += "\"k7\":-7}";
  auto object = JSON::parse(text).asRef<DynamicObject>();
  ASSERT_EQ(object->size(), size_t{kKeys});
  EXPECT_EQ(object->entries()[7].first, "k7");
  EXPECT_EQ(object->get("k7").toNumber(), -7);
  EXPECT_EQ(object->get("k199999").toNumber(), 199999);
  EXPECT_TRUE(object->remove("k3"));
  EXPECT_FALSE(object->has("k3"));
  EXPECT_EQ(object->get("k4").toNumber(), 4);
  object->set("k3", 3);
  EXPECT_EQ(object->entries().back().first, "k3");
  // Removing k3 shifts the later entries, so a key from the far end must still lead to its own
  // value.
  EXPECT_EQ(object->get("k199999").toNumber(), 199999);
}

TEST(JSONTest, StringifiesValuesCompactly) {
  // A default Value or a function is left out together with its key when it is a property. In an
  // array the default Value becomes null instead, so that later items keep their index; NaN has no
  // JSON form and becomes null too.
  auto record = vars({{"deviceType", "ios"},
                      {"deviceToken", "ab\"c\\"},
                      {"channels", make<Array>(std::vector<Value>{"", 1.5, Value(), std::nan("")})},
                      {"skipped", Value()},
                      {"fn", fn([] {})},
                      {"ctl", std::string("\x01\t", 2)},
                      {"n", 1e21}});
  EXPECT_EQ(
      JSON::stringify(record),
      R"({"deviceType":"ios","deviceToken":"ab\"c\\","channels":["",1.5,null,null],"ctl":"\u0001\t","n":1e+21})");
  EXPECT_EQ(JSON::stringify(Value()), "null");
  EXPECT_EQ(JSON::stringify(-0.0), "0");
  EXPECT_EQ(JSON::stringify(make<jsontest::Record>()), R"({"name":"rec","size":3})");
}

TEST(JSONTest, RoundTrip) {
  // The keys are not in alphabetical order and the text has no spare blanks, so equal output also
  // proves that order and compact form are kept.
  const char* text = R"({"b":[1,{"c":"d"},[]],"a":false,"e":null,"f":0.1})";
  EXPECT_EQ(JSON::stringify(JSON::parse(text)), text);
}

TEST(JSONTest, CyclesAreATypeError) {
  auto o = vars({{"x", 1}});
  o->set("self", o);
  EXPECT_EQ(errorOf([&] { JSON::stringify(o); }), "TypeError 1129");
  o->remove("self");
  // The same object twice, not nested in itself, is no cycle.
  auto shared = vars({});
  EXPECT_EQ(JSON::stringify(make<Array>(std::vector<Value>{shared, shared})), "[{},{}]");
}
