/*
 * Checks the esl text written for each kind of value, in compact and pretty layout, together with
 * the configuration that reader and writer share. esl() and config() hand out shared objects, so a
 * change made through them affects later calls, and the tests lean on the fixture to put back what
 * it covers. A value that contains itself must be refused without leaving the indent raised. The
 * final test closes the loop by writing a value, reading it and writing it again, with the same
 * text required in both layouts.
 */
#include <gtest/gtest.h>

#include <limits>

#include "syslib/SyslibTestSupport.h"
#include "syslib/serializers/esl/EslTestSupport.h"

#include "runtime/core/Date.h"
#include "runtime/core/DynamicObject.h"
#include "syslib/Reflection.h"
#include "syslib/SystemConfigurator.h"
#include "syslib/data/collections/ArrayCollection.h"
#include "syslib/data/lists/ArrayList.h"
#include "syslib/data/maps/HashMap.h"
#include "syslib/serializers/esl/BuiltinSerializer.h"
#include "syslib/serializers/esl/info.h"

using runtime::make;
using runtime::Value;
using syslib::serializers::esl::config;
using syslib::serializers::esl::esl;
using syslib_test::array;

namespace {

// Writes the level it is asked for, to show how deep it was written.
class Leveled : public runtime::Object, public virtual syslib::Serializable {
 public:
  std::string toSource(int indent) override { return "L" + std::to_string(indent); }
};

// Pairs keys with values by position, so the second list must be at least as long as the first.
Value map(std::initializer_list<Value> keys, std::initializer_list<Value> values) {
  auto m = make<syslib::data::maps::HashMap>();
  auto v = values.begin();
  for (const Value& k : keys) m->put(k, *v++);
  return Value(m);
}

}  // namespace

using EslSerializer = syslib_test::EslTest;

TEST_F(EslSerializer, WritesEachKindOfValue) {
  auto list = make<syslib::data::lists::ArrayList>();
  list->add(1);
  list->add("a");
  struct Case {
    Value value;
    std::string text;
  } cases[] = {
      {runtime::undefined, "undefined"},
      {runtime::null, "null"},
      {true, "true"},
      {0.5, "0.5"},
      {-3, "-3"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
      {1e21, "1e+21"},
      {"a\"\t\xC3\xA9", "\"a\\\"\\t\xC3\xA9\""},
      {"\xE2\x80\xA8", "\"\\u2028\""},
      {"'", "\"\\'\""},
      {"\xC4\x80\x01\\\b\v\f\r\n", "\"\\u0100\x01\\\\\\b\\v\\f\\r\\n\""},
      {array({1, runtime::null, runtime::undefined, "a"}), "[1,null,undefined,\"a\"]"},
      {array({1, array({2, 3})}), "[1,[2,3]]"},
      {array({}), "[]"},
      {runtime::vars({{"x", 1}}), "{x:1}"},
      {runtime::vars({{"b", 1}, {"a", array({runtime::vars({})})}}), "{b:1,a:[{}]}"},
      {runtime::vars({}), "{}"},
      {runtime::fn([] { return 1; }), "{}"},
      {Value(runtime::Date::staticClassInfo()), "{}"},
      {make<runtime::Date>(2000, 0, 1), "new Date(2000,0,1)"},
      {make<runtime::Date>(2000, 0, 1, 0, 0, 0, 5), "new Date(2000,0,1,0,0,0,5)"},
      {make<runtime::Date>(2013, 4, 17, 10, 30), "new Date(2013,4,17,10,30)"},
      {make<runtime::Date>(std::numeric_limits<double>::quiet_NaN()),
       "new Date(NaN,NaN,NaN,NaN,NaN,NaN,NaN)"},
      {list, "new system.data.lists.ArrayList([1,\"a\"])"},
      {make<syslib::data::collections::ArrayCollection>(),
       "new system.data.collections.ArrayCollection()"},
      {map({"k"}, {array({1})}), "new system.data.maps.HashMap([\"k\"],[[1]])"},
      {array({make<Leveled>(), array({make<Leveled>()})}), "[L1,[L2]]"},
  };
  for (const auto& c : cases) EXPECT_EQ(esl().serialize(c.value), c.text) << c.text;
}

TEST_F(EslSerializer, PrettyLayoutFollowsTheSharedSettings) {
  esl().setPrettyPrinting(true);
  // A nested array begins on a line of its own, one indent step deeper, and this leaves the blank
  // line after "1,".
  EXPECT_EQ(esl().serialize(array({1, array({2, 3})})),
            "\n[\n1,\n\n    [\n    2,\n    3\n    ]\n]");
  EXPECT_EQ(esl().serialize(array({})), "\n[\n\n]");
  esl().setIndentor("\t");
  EXPECT_EQ(esl().serialize(runtime::vars({{"a", runtime::vars({{"b", 1}})}})),
            "\n{\na:\n\t{\n\tb:1\n\t}\n}");
  // Another serializer's arrays are laid out by the shared one.
  auto other = make<syslib::serializers::esl::EslSerializer>();
  esl().setPrettyPrinting(false);
  other->setPrettyPrinting(true);
  // The serializer asked to write has pretty printing on, yet the array comes out compact because
  // the shared one has it off.
  EXPECT_EQ(other->serialize(array({1, 2})), "[1,2]");
  EXPECT_EQ(esl().prettyIndent(), 0);
}

TEST_F(EslSerializer, RefusesAValueThatContainsItself) {
  auto a = array({1});
  a->push(Value(a));
  auto list = make<syslib::data::lists::ArrayList>();
  list->add(Value(list));
  auto o = runtime::vars({});
  // This cycle takes two steps, from the object to an array and back, so comparing a value with
  // its direct parent would miss it.
  o->set("self", Value(array({Value(o)})));
  for (Value cyclic : {Value(a), Value(list), Value(o)}) {
    EXPECT_EQ(testkit::messageOf([&] { esl().serialize(cyclic); }),
              "esl serialize failed, the value contains itself.");
    // The indent must be back at zero even after a failure, or the next value would be written too
    // far in.
    EXPECT_EQ(esl().prettyIndent(), 0);
  }
  // The cycles are opened again by hand so that none of these objects goes on holding itself.
  a->set(1, 0);
  list->clear();
  o->remove("self");
  // A value met twice without containing itself is fine.
  auto shared = array({1});
  EXPECT_EQ(esl().serialize(array({Value(shared), Value(shared)})), "[[1],[1]]");
}

TEST_F(EslSerializer, Banners) {
  std::string sep(64, '-');
  EXPECT_EQ(syslib::serializers::esl::info(), "esl v0.1");
  // The serializer writes itself as its banner, and the indent passed in makes no difference.
  EXPECT_EQ(esl().toSource(3), "esl v0.1");
  EXPECT_EQ(syslib::serializers::esl::info(true),
            sep + "\nesl: ECMAScript serialized literals v0.1\n" + sep);
  // The banner is expected to embed the configuration exactly as the shared serializer writes it.
  std::string settings = esl().serialize(Value(&config()));
  EXPECT_EQ(syslib::serializers::esl::info(false, true),
            "esl v0.1\nconfig:" + settings + "\n" + sep);
  EXPECT_TRUE(
      settings.starts_with("{compress:true,copyObjectByValue:false,strictMode:true,"
                           "undefineable:undefined,verbose:false,security:true,"
                           "authorized:[\"Array.*\",\"Boolean\",\"Date\","))
      << settings;
}

TEST_F(EslSerializer, ConfigurationDefaultsAndAuthorizedPaths) {
  auto& c = config();
  EXPECT_TRUE(c.compress() && c.strictMode() && c.security() && c.allowFunctionCall());
  EXPECT_FALSE(c.copyObjectByValue() || c.verbose() || c.autoAddScopePath() ||
               c.arrayIndexAsBracket());
  EXPECT_TRUE(c.undefineable().isUndefined());
  EXPECT_EQ(c.authorized()->join(","),
            "Array.*,Boolean,Date,Error,Math.*,Number.*,Object,String,Infinity");
  Value paths[] = {"Date", "a.b", "c", "a.b"};
  // Paths already listed are not added twice: nine defaults plus "a.b" and "c" make 11, since Date
  // is present and "a.b" is repeated.
  c.addAuthorized(std::span<const Value>(paths, 4));
  EXPECT_EQ(c.authorized()->length(), 11u);
  c.removeAuthorized(std::span<const Value>(paths + 1, 1));
  EXPECT_EQ(c.authorized()->indexOf("a.b"), -1);
  // Arrays among the arguments are opened and unknown paths ignored, so from 10 entries "c" and
  // "Infinity" go and 8 remain.
  Value fromSerializer[] = {array({"c", "Infinity"}), "absent"};
  esl().removeAuthorized(fromSerializer);
  EXPECT_EQ(c.authorized()->length(), 8u);
  // Without a list, adding raises an error with its own message, whereas removing meets the plain
  // null reference error.
  c.setAuthorized(nullptr);
  EXPECT_TRUE(testkit::messageOf([&] { esl().addAuthorized(paths); })
                  .ends_with(" addAuthorized failed with a null 'authorized' Array to "
                             "configurate the esl parser."));
  EXPECT_EQ(testkit::messageOf([&] { esl().removeAuthorized(paths); }),
            "Cannot access a property or method of a null object reference.");
}

TEST_F(EslSerializer, CompressMeansCompactText) {
  // Compression is the reverse of pretty printing, and setting it acts on the shared serializer at
  // once.
  config().setCompress(false);
  EXPECT_TRUE(esl().prettyPrinting());
  config().setCompress(true);
  EXPECT_FALSE(esl().prettyPrinting());
  EXPECT_EQ(esl().serialize(array({1, 2})), "[1,2]");
}

TEST_F(EslSerializer, ConfiguratorsWriteThroughTheSharedSerializer) {
  auto c = make<syslib::Configurator>(Value(runtime::vars({{"a", array({1})}})));
  // The indent of 2 is there to be disturbed: toSource(1) must write from level 1, four spaces in,
  // and then put the 2 back.
  esl().setPrettyIndent(2);
  esl().setPrettyPrinting(true);
  EXPECT_EQ(c->toSource(1), "\n    {\n    a:\n        [\n        1\n        ]\n    }");
  EXPECT_EQ(esl().prettyIndent(), 2);
  auto& system = syslib::config();
  system.setSerializer(runtime::null);
  EXPECT_EQ(testkit::messageOf([&] { c->toString(); }),
            "Cannot access a property or method of a null object reference.");
  // The system configuration is shared and the fixture does not restore it, so the serializer has
  // to be put back here.
  system.setSerializer(Value(&esl()));
  EXPECT_EQ(system.serializer(), &esl());
}

TEST_F(EslSerializer, RoundTrips) {
  // Reading back the list and the map calls their constructors, which security refuses until their
  // paths are authorized.
  Value paths[] = {"system.data.*"};
  config().addAuthorized(paths);
  auto list = make<syslib::data::lists::ArrayList>();
  list->add(array({1, "x"}));
  Value values[] = {
      array({1, array({2, array({3, array({})})}), "a\"'\\\n\t\xE2\x80\xA8\xE3\x80\x80"}),
      runtime::vars({{"b", 1}, {"a", runtime::vars({{"c", array({true, false, runtime::null})}})}}),
      -0.125,
      1e-7,
      make<runtime::Date>(2013, 4, 17, 10, 30, 5, 7),
      list,
      map({"k", 2}, {runtime::vars({{"v", 1}}), "two"}),
  };
  for (bool pretty : {false, true}) {
    for (const Value& v : values) {
      // Set anew for each value, because the end of the loop body switches it off.
      esl().setPrettyPrinting(pretty);
      std::string text = esl().serialize(v);
      Value back = esl().deserialize(text);
      EXPECT_EQ(esl().serialize(back), text);
      esl().setPrettyPrinting(false);
      // Equal text alone could hide a change of type, so the class paths are compared as well.
      EXPECT_EQ(syslib::Reflection::getClassPath(back), syslib::Reflection::getClassPath(v))
          << text;
    }
  }
}
