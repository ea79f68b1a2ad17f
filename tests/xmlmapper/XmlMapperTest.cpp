/*
 * Runs whole documents through the mapper: markup to values, objects to markup and back, and the
 * choice of converter behind both. Most tests use the shared facade through `decode` or `toXML`;
 * those that add converters build their own engine or lookup. Two small converters help: one logs
 * each question to reveal the order of asking, the other throws on bad numbers to show how an
 * error gains text on its way out. Tests with the sample class register it first, because the
 * mapper refuses classes it does not know.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "xmlmapper/MapperTestSupport.h"

#include "runtime/core/Conversions.h"
#include "runtime/core/Date.h"
#include "runtime/core/Error.h"
#include "runtime/core/Reflect.h"
#include "runtime/formats/XML.h"
#include "xmlmapper/ConversionException.h"
#include "xmlmapper/DefaultConverterLookup.h"
#include "xmlmapper/DefaultMapper.h"
#include "xmlmapper/NullConverter.h"
#include "xmlmapper/XmlMapper.h"

using runtime::make;
using runtime::Value;
using runtime::XML;
using xmlmapper::XmlMapper;
using xmlmapper_test::Card;

namespace {

// Falls back to the exception's own text when it carries no error object, and gives an empty text
// when nothing was thrown.
std::string errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const runtime::Exception& e) {
    return e.error() ? e.error()->toString() : e.what();
  }
  return "";
}

// Parses first, so malformed markup would fail in the parser before the mapper sees it.
Value decode(const std::string& markup) {
  return XmlMapper::instance().fromXML(XML::parse(markup));
}

// Takes the classes it is told to and records every question.
class Picky : public xmlmapper::NullConverter {
 public:
  // The list is held by reference and shared by several converters, so it must outlive them all.
  Picky(std::string name, std::vector<std::string>& asked, xmlmapper::Class takes)
      : _name(std::move(name)), _asked(asked), _takes(takes) {}
  bool canConvert(xmlmapper::Class type) override {
    // The question is recorded before the answer, so refusals show up in the list as well.
    _asked.push_back(_name);
    return type == _takes;
  }

 private:
  std::string _name;
  std::vector<std::string>& _asked;
  xmlmapper::Class _takes;
};

// Refuses number text that is no number, as a stricter converter of a program might.
class StrictNumbers : public xmlmapper::NullConverter {
 public:
  bool canConvert(xmlmapper::Class type) override { return type == &runtime::numberClass(); }
  Value unmarshal(xmlmapper::IHierarchicalStreamReader& reader,
                  xmlmapper::IUnmarshallingContext&) override {
    std::string text = reader.getValue();
    // Text that does not convert gives NaN, which is the only sign of failure here: "many" throws,
    // "2.5" is returned as 2.5.
    if (std::isnan(runtime::toNumber(text)))
      throw runtime::Exception(Value(
          make<xmlmapper::ConversionException>("Cannot convert \"" + text + "\" to Number.", 0)));
    return runtime::toNumber(text);
  }
};

}  // namespace

TEST(XmlMapper, OneFacadeForTheProcess) {
  EXPECT_EQ(&XmlMapper::instance(), &XmlMapper::instance());
  auto& engine = XmlMapper::instance().engine();
  // Two aliases lead to the same list class.
  EXPECT_EQ(engine.mapper().realClass("list"), engine.mapper().realClass("ArrayCollection"));
  // Only the facade configures an engine; any other is empty and refuses to work.
  auto other = make<xmlmapper::MapperEngine>(nullptr, nullptr, nullptr);
  // This engine was made without a facade, so its chain has no link that could take an alias.
  // Reading fails too, but with a null reference error.
  EXPECT_EQ(errorOf([&] { other->alias("x", &runtime::stringClass()); }),
            "InitializationException: No [class ClassAliasingMapper] available");
  EXPECT_EQ(
      errorOf([&] { other->fromXML(XML::parse("<a/>")); }),
      "TypeError: Error #1009: Cannot access a property or method of a null object reference.");
}

TEST(XmlMapper, DecodesSettingsByClassAttributeOrName) {
  struct Case {
    std::string markup;
    std::string value;  // type and text of the value
  } cases[] = {
      {"<x class=\"string\">yes</x>", "string yes"},
      {"<x class=\"int\">7</x>", "number 7"},
      {"<x class=\"double\"> 2.5 </x>", "number 2.5"},
      {"<x class=\"boolean\">true</x>", "boolean true"},
      {"<boolean>false</boolean>", "boolean false"},
      {"<x class=\"int\">seven</x>", "number 0"},
      {"<x class=\"boolean\">yes</x>", "boolean false"},
      {"<Array><string>a</string><nothing>b</nothing><int>3</int></Array>", "object a,3"},
  };
  // The capture has to surround the loop, because the rows with "seven" and "yes" write warnings
  // while they are decoded.
  testing::internal::CaptureStderr();
  for (const auto& c : cases) {
    Value v = decode(c.markup);
    // Type and text are joined so that one comparison checks both. In the array row the element
    // `nothing` names no class and is skipped, which leaves "a,3"; the same kind of element at the
    // root is refused further down.
    EXPECT_EQ(runtime::typeOf(v) + " " + v.toString(), c.value) << c.markup;
  }
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("\"seven\" is no Number"), std::string::npos) << log;
  EXPECT_NE(log.find("\"yes\" is no Boolean"), std::string::npos) << log;
  // An element that names no class, by attribute or by name (every plain setting), is refused.
  for (const char* untyped :
       {"<x class=\"\">plain</x>", "<more_apps>http://example.com/apps</more_apps>",
        "<x class=\"system.data.lists.ArrayList\">not a class here</x>", "<null/>"})
    EXPECT_EQ(errorOf([&] { decode(untyped); }),
              "TypeError: Error #1007: Instantiation attempted on a non-constructor.")
        << untyped;
}

// The reader lists an element's children once per visit (it used to list them again for every
// child it stepped into), so a long list decodes in one pass.
TEST(XmlMapper, DecodesLongListsInOnePass) {
  // The count is large enough that work growing with the square of the length would be plainly
  // slow; no time limit is checked.
  constexpr int kItems = 30000;
  std::string markup = "<Array>";
  for (int i = 0; i < kItems; ++i) markup += "<int>" + std::to_string(i) + "</int>";
  auto array = decode(markup + "<string>end</string></Array>").asRef<runtime::Array>();
  ASSERT_TRUE(array);
  // One more than the count, for the closing string, which also proves that the reader got to the
  // end of the list.
  ASSERT_EQ(array->length(), kItems + 1u);
  EXPECT_EQ(array->get(12345).toNumber(), 12345);
  EXPECT_EQ(array->get(kItems).toString(), "end");
}

TEST(XmlMapper, RoundTripsARegisteredClass) {
  Card::use();
  auto card = make<Card>();
  card->name = "Ann";
  card->count = 2.5;
  // The three kinds of entry show how list items are written: text, whole number and null each get
  // an element named for their type.
  card->tags = make<runtime::Array>(std::initializer_list<Value>{"a", 1, runtime::null});
  card->extras = make<syslib::data::maps::HashMap>();
  card->extras->put("k", 5);
  // Month 4 is May, hence "2013-05-17" in the expected markup.
  card->extras->put("when", make<runtime::Date>(2013, 4, 17, 10, 30));
  card->setLevel(3);
  auto xml = XmlMapper::instance().toXML(Value(card));
  // Members with a declared type need no class attribute. The unset `anything` and the getter-only
  // `id` do not appear.
  EXPECT_TRUE(xml->equals(*XML::parse(
      "<xmlmapper.test.Card><name>Ann</name><count>2.5</count>"
      "<tags><string>a</string><int>1</int><null/></tags>"
      "<extras><entry><string>k</string><int>5</int></entry>"
      "<entry><string>when</string><sql-timestamp>2013-05-17 10:30:00.0</sql-timestamp></entry>"
      "</extras><level>3</level></xmlmapper.test.Card>")))
      << xml->toXMLString();
  auto back = XmlMapper::instance().fromXML(xml).asRef<Card>();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->name, "Ann");
  EXPECT_EQ(back->count, 2.5);
  // The null entry is written as an element but not read back: three tags go out, two return.
  EXPECT_EQ(back->tags->join(","), "a,1");
  EXPECT_EQ(back->extras->get("k").toNumber(), 5);
  EXPECT_EQ(back->extras->get("when").as<runtime::Date>()->getTime(),
            card->extras->get("when").as<runtime::Date>()->getTime());
  EXPECT_EQ(back->level(), 3);
  // Children apply in document order; unknown ones are skipped; an untyped member is refused.
  auto partial = decode(
      "<xmlmapper.test.Card><level>1</level><bogus><x/></bogus><level>4</level>"
      "</xmlmapper.test.Card>");
  // The later `level` wins over the earlier 1, and the unknown element between them does not stop
  // the reading.
  EXPECT_EQ(partial.as<Card>()->level(), 4);
  // `anything` has no declared class and the element names none either, so there is nothing to
  // choose a converter by.
  EXPECT_EQ(errorOf([] {
              decode("<xmlmapper.test.Card><anything>free</anything></xmlmapper.test.Card>");
            }),
            "TypeError: Error #1007: Instantiation attempted on a non-constructor.");
  // `id` can be read but has no setter, so an element for it is an error and is not skipped like
  // an unknown name.
  EXPECT_THROW(decode("<xmlmapper.test.Card><id>x</id></xmlmapper.test.Card>"), runtime::Exception);
}

// The standard converters report no bad text; a registered one may, and every walker level it
// passes names its class.
TEST(XmlMapper, NestedErrorsNameTheirClasses) {
  Card::use();
  // A separate engine keeps the strict converter out of the shared facade, where it would change
  // the results of other tests.
  auto engine = make<xmlmapper::MapperEngine>(&XmlMapper::instance(), nullptr, nullptr);
  // The high priority puts it ahead of the standard number converter, which would accept "many" as
  // 0.
  engine->registerConverter(make<StrictNumbers>(), xmlmapper::MapperEngine::PRIORITY_VERY_HIGH);
  // The message grows from the inside out: first the class and required type for `count`, then a
  // second pair for the enclosing object. That second pair names the sample class but still says
  // Number as the required type.
  EXPECT_EQ(errorOf([&] {
              engine->fromXML(
                  XML::parse("<xmlmapper.test.Card><count>many</count></xmlmapper.test.Card>"));
            }),
            "ConversionException: Cannot convert \"many\" to Number. class:Number "
            "required-type:Number class:xmlmapper.test::Card required-type:Number");
}

TEST(XmlMapper, WritesNullAndForcedTypes) {
  auto& mapper = XmlMapper::instance();
  EXPECT_TRUE(mapper.toXML(runtime::null)->equals(*XML::parse("<null/>")));
  // The second argument replaces the element name the class would give, so the text is wrapped in
  // `greeting` and not `string`.
  EXPECT_TRUE(mapper.toXML(Value("hi"), std::string("greeting"))
                  ->equals(*XML::parse("<greeting>hi</greeting>")));
  EXPECT_TRUE(mapper.toXML(Value(true))->equals(*XML::parse("<boolean>true</boolean>")));
  // Objects of classes not registered for the mapper are refused.
  EXPECT_EQ(errorOf([&] { mapper.toXML(Value(make<xmlmapper::DefaultMapper>())); }),
            "TypeError: Error #1007: Instantiation attempted on a non-constructor.");
}

TEST(ConverterLookup, OrderByPriorityAndCache) {
  std::vector<std::string> asked;
  xmlmapper::Class date = &runtime::Date::staticClassInfo();
  xmlmapper::Class string = &runtime::stringClass();
  auto lookup = make<xmlmapper::DefaultConverterLookup>(make<xmlmapper::DefaultMapper>());
  auto low = make<Picky>("low", asked, date);
  lookup->registerConverter(low, -20);
  // A converter made with a null class refuses both classes looked up below and only leaves its
  // name in the list.
  lookup->registerConverter(make<Picky>("lower", asked, nullptr), -10);
  lookup->registerConverter(make<Picky>("normal", asked, nullptr), 0);
  lookup->registerConverter(make<Picky>("high", asked, nullptr), 10000);
  EXPECT_EQ(lookup->lookupConverterForType(date), low.get());
  // The expected order has -20 ahead of -10: `low` takes the class before `lower` is asked, so
  // `lower` is missing from the list.
  EXPECT_EQ(asked, (std::vector<std::string>{"high", "normal", "low"}));
  asked.clear();
  // The second lookup is answered from the cache without asking anyone.
  EXPECT_EQ(lookup->lookupConverterForType(date), low.get());
  EXPECT_TRUE(asked.empty());
  // A new converter that takes a cached class makes the next lookup choose again.
  auto front = make<Picky>("front", asked, date);
  lookup->registerConverter(front, 0);
  // Cleared after the registration, so that only questions from the next lookup are counted.
  asked.clear();
  EXPECT_EQ(lookup->lookupConverterForType(date), front.get());
  // `front` is asked first although its priority 0 is below the 10000 of `high`, and as it takes
  // the class the search ends there.
  EXPECT_EQ(asked, (std::vector<std::string>{"front"}));
  // Nobody takes it: nothing is cached.
  asked.clear();
  EXPECT_EQ(lookup->lookupConverterForType(string), nullptr);
  EXPECT_EQ(lookup->lookupConverterForType(string), nullptr);
  // Two lookups ask five converters each; a remembered miss would leave only 5 questions.
  EXPECT_EQ(asked.size(), 10u);
}
