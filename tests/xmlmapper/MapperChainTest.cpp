/*
 * Checks the name and class translation of the shared mapper chain, then how a chain is searched
 * for a link of a given class. The first test runs tables in both directions, since several names
 * may read as one class while each class is written under a single name.
 */
#include <gtest/gtest.h>

#include "xmlmapper/MapperTestSupport.h"

#include "runtime/core/Date.h"
#include "runtime/core/Reflect.h"
#include "xmlmapper/ClassAliasingMapper.h"
#include "xmlmapper/DefaultMapper.h"
#include "xmlmapper/ListCollection.h"
#include "xmlmapper/MapperWrapper.h"
#include "xmlmapper/XmlMapper.h"

using xmlmapper::Class;
using xmlmapper::XmlMapper;

namespace {

// This is the chain of the process-wide facade, not a fresh one for each test.
xmlmapper::IMapper& chain() {
  return XmlMapper::instance().engine().mapper();
}

}  // namespace

TEST(MapperChain, ResolvesNamesToClassesAndBack) {
  // Registration has to come first, or the names of the sample class would not resolve.
  xmlmapper_test::Card::use();
  Class card = &xmlmapper_test::Card::staticClassInfo();
  struct Case {
    std::string name;
    Class type;
  } names[] = {
      {"int", &runtime::numberClass()},
      {"big-decimal", &runtime::numberClass()},
      {"Number", &runtime::numberClass()},
      {"Date", &runtime::Date::staticClassInfo()},
      {"sql-timestamp", &runtime::Date::staticClassInfo()},
      {"list", &xmlmapper::ListCollection::staticClassInfo()},
      {"xmlmapper.test.Card", card},
      {"xmlmapper.test::Card", card},
      {"more_apps", nullptr},
      // Known to the runtime, not registered for the mapper.
      {"system.data.lists.ArrayList", nullptr},
      {"", nullptr},
  };
  // "int", "big-decimal" and "Number" all read as the number class. An unknown or empty name gives
  // null and does not throw.
  for (const auto& c : names) EXPECT_EQ(chain().realClass(c.name), c.type) << c.name;
  struct Written {
    Class type;
    std::string name;
  } classes[] = {
      {&runtime::numberClass(), "big-decimal"},
      {&runtime::intClass(), "int"},
      {&runtime::Date::staticClassInfo(), "sql-timestamp"},
      {&runtime::stringClass(), "string"},
      {&runtime::booleanClass(), "boolean"},
      {card, "xmlmapper.test.Card"},
      {nullptr, "null"},
  };
  // The way back is not symmetric: "Date" is read, but the date class is written as
  // "sql-timestamp", and the sample class is written with dots although "::" is read too.
  for (const auto& c : classes) EXPECT_EQ(chain().serializedClass(c.type), c.name) << c.name;
  EXPECT_EQ(chain().aliasForAttribute(nullptr, "class"), "class");
  EXPECT_EQ(chain().defaultImplementationOf(card), card);
}

TEST(MapperChain, FindsItsLinksByClass) {
  auto wrapper = runtime::make<xmlmapper::MapperWrapper>(runtime::make<xmlmapper::DefaultMapper>());
  EXPECT_EQ(wrapper->lookupMapperOfType(&xmlmapper::MapperWrapper::staticClassInfo()),
            wrapper.get());
  // The search finds the wrapper itself but not the plain mapper it wraps.
  EXPECT_EQ(wrapper->lookupMapperOfType(&xmlmapper::DefaultMapper::staticClassInfo()), nullptr);
  EXPECT_EQ(wrapper->lookupMapperOfType(&xmlmapper::ClassAliasingMapper::staticClassInfo()),
            nullptr);
  EXPECT_NE(chain().lookupMapperOfType(&xmlmapper::ClassAliasingMapper::staticClassInfo()),
            nullptr);
}
