/*
 * Tests name lookup, class lookup and construction by reflection, along with the XML-like type
 * description and the Enum base class. The naming functions accept an instance or its class and
 * give short, "::" and dotted forms. Names can be turned back into class info, and class info into
 * new objects. Enum stands apart and is checked for its value, label and source text.
 */
#include <gtest/gtest.h>

#include "runtime/core/Array.h"
#include "runtime/core/Error.h"
#include "runtime/formats/XMLList.h"
#include "syslib/Enum.h"
#include "syslib/Reflection.h"
#include "syslib/data/lists/ArrayList.h"
#include "syslib/data/maps/HashMap.h"
#include "syslib/reflection/TypeDescription.h"

using runtime::make;
using runtime::Value;
using syslib::Reflection;
using syslib::data::lists::ArrayList;
using syslib::data::maps::HashMap;

TEST(Reflection, ClassNamesOfInstanceAndClass) {
  // The same assertions run for an instance and for its class, since both must resolve to one set
  // of names.
  for (Value v : {Value(make<HashMap>()), Value(HashMap::staticClassInfo())}) {
    EXPECT_EQ(Reflection::getClassName(v), "HashMap");
    EXPECT_EQ(Reflection::getClassName(v, true), "system.data.maps::HashMap");
    EXPECT_EQ(Reflection::getClassPath(v), "system.data.maps.HashMap");
    EXPECT_EQ(Reflection::getClassPackage(v), "system.data.maps");
  }
  auto list = Value(make<ArrayList>());
  EXPECT_EQ(Reflection::getSuperClassName(list), "ArrayCollection");
  EXPECT_EQ(Reflection::getSuperClassPath(list), "system.data.collections.ArrayCollection");
  EXPECT_EQ(Reflection::getSuperClassPackage(list), "system.data.collections");
  EXPECT_EQ(Reflection::getClassPath(runtime::make<runtime::Array>()), "Array");
  // A top-level class has no package, which is reported as nullopt and not as an empty string.
  EXPECT_EQ(Reflection::getClassPackage(runtime::make<runtime::Array>()), std::nullopt);
  // Object is the root of the chain, so asking for its parent's name throws.
  EXPECT_THROW(Reflection::getSuperClassName(Value(runtime::Object::staticClassInfo())),
               runtime::Exception);
}

TEST(Reflection, LookupInBothNotations) {
  // The result is a pointer to the registered class info, so comparing addresses proves that it is
  // the very same class and not a copy.
  EXPECT_EQ(Reflection::getClassByName("system.data.maps::HashMap"), &HashMap::staticClassInfo());
  EXPECT_EQ(Reflection::getClassByName("system.data.maps.HashMap"), &HashMap::staticClassInfo());
  // An unknown name throws here, so callers that are unsure should ask hasClassByName() first,
  // which returns false.
  EXPECT_THROW(Reflection::getClassByName("no.such::Thing"), runtime::Exception);
  EXPECT_FALSE(Reflection::hasClassByName("no.such::Thing"));
  EXPECT_TRUE(Reflection::hasClassByName("system.data.lists.ArrayList"));
}

TEST(Reflection, InvokeClassUpTo32Arguments) {
  const auto& list = ArrayList::staticClassInfo();
  EXPECT_TRUE(Reflection::invokeClass(list).as<ArrayList>());
  EXPECT_TRUE(Reflection::invokeClass(list, make<runtime::Array>()).as<ArrayList>());
  auto args = make<runtime::Array>();
  // Setting the length alone makes an array of 32 undefined items, the largest argument count
  // accepted. The push that follows makes it 33 and must be refused.
  args->setLength(32);
  EXPECT_TRUE(Reflection::invokeClass(list, args).as<ArrayList>());
  args->push(1);
  try {
    Reflection::invokeClass(list, args);
    FAIL();
  } catch (const runtime::Exception& e) {
    // The kind of error is checked as well as its text, since runtime::Exception carries every
    // sort of runtime error used here.
    EXPECT_EQ(e.error()->name(), "ArgumentError");
    EXPECT_EQ(e.error()->message(),
              "Reflection.invokeClass() method failed : arguments limit exceeded, you can pass a "
              "maximum of 32 "
              "arguments.");
  }
}

TEST(Reflection, TypeDescriptionOfInstanceAndClass) {
  auto instance = syslib::reflection::TypeDescription::of(Value(make<ArrayList>()));
  EXPECT_EQ(instance->attribute("name"), "system.data.lists::ArrayList");
  EXPECT_EQ(instance->attribute("isStatic"), "false");
  auto extends = instance->elements("extendsClass");
  // ASSERT stops the test when the list is too short, so that the access to the first entry below
  // stays in range. The direct parent comes first.
  ASSERT_GE(extends->length(), 2u);
  EXPECT_EQ(extends->at(0)->attribute("type"), "system.data.collections::ArrayCollection");
  bool hasList = false;
  auto interfaces = instance->elements("implementsInterface");
  // All interfaces are scanned and the matches collected, so the test does not depend on their
  // order.
  for (const auto& i : interfaces->items()) hasList |= i->attribute("type") == "system.data::List";
  EXPECT_TRUE(hasList);
  auto cls = syslib::reflection::TypeDescription::of(Value(ArrayList::staticClassInfo()));
  // A class is described as an object of type Class, and what its instances look like sits in a
  // single nested factory element.
  EXPECT_EQ(cls->attribute("base"), "Class");
  EXPECT_EQ(cls->elements("factory")->length(), 1u);
}

TEST(Reflection, ClassMethodsOwnOrInherited) {
  // Registered methods of the runtime's own classes stand in: the library registers none.
  Value error = Value(make<runtime::RangeError>("x"));
  auto own = Reflection::getClassMethods(error);
  auto all = Reflection::getClassMethods(error, true);
  // Inherited methods can add to the list but never shorten it; equality is allowed because a
  // class may inherit none.
  EXPECT_LE(own->length(), all->length());
  for (const auto& name : own->items())
    EXPECT_TRUE(Reflection::getMethodByName(error, name.toString()));
  EXPECT_FALSE(Reflection::getMethodByName(error, "noSuchMethod"));
}

TEST(Enum, ValueNameAndSource) {
  auto e = make<syslib::Enum>(3, "Unknown");
  EXPECT_EQ(e->toString(), "Unknown");
  EXPECT_EQ(e->valueOf().toNumber(), 3);
  // The source form appends the name to the class path; without a name, as below, just the path
  // remains.
  EXPECT_EQ(e->toSource(), "system.Enum.Unknown");
  EXPECT_EQ(make<syslib::Enum>()->toSource(), "system.Enum");
}
