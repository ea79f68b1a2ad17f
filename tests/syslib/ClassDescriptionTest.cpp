/*
 * Exercises class descriptions obtained from Reflection: naming, superclass and interface queries,
 * and member lists narrowed by a FilterType. A value or a class goes into getClassInfo, optionally
 * with a span of filters, and the returned description answers the queries. Names also depend on
 * the shared reflection configuration, so a test that changes it has to put it back.
 */
#include <gtest/gtest.h>

#include "runtime/core/DynamicObject.h"
#include "runtime/core/Error.h"
#include "runtime/core/Function.h"
#include "runtime/core/Reflect.h"
#include "syslib/Reflection.h"
#include "syslib/data/Map.h"
#include "syslib/data/maps/HashMap.h"
#include "syslib/reflection/FilterType.h"
#include "syslib/reflection/ReflectionConfigurator.h"

using syslib::Reflection;
using syslib::data::maps::HashMap;
using namespace syslib::reflection;
using runtime::make;
using runtime::Value;

namespace {

// Gives each test a fresh HashMap instance, as opposed to its class, which is passed as
// staticClassInfo().
Value hashMap() {
  return Value(make<HashMap>());
}

}  // namespace

TEST(ClassDescription, NameFollowsNormalizePath) {
  auto info = Reflection::getClassInfo(hashMap());
  EXPECT_EQ(info->name(), "system.data.maps.HashMap");
  // The name is worked out from the shared setting at the time of the call, so the same
  // description changes its answer. The setting is restored below because later tests in this
  // process would otherwise see the "::" form.
  config().setNormalizePath(false);
  EXPECT_EQ(info->name(), "system.data.maps::HashMap");
  config().setNormalizePath(true);
}

TEST(ClassDescription, InstanceClassAndSuperclassChain) {
  auto instance = Reflection::getClassInfo(hashMap());
  auto cls = Reflection::getClassInfo(Value(HashMap::staticClassInfo()));
  EXPECT_TRUE(instance->isInstance());
  EXPECT_FALSE(cls->isInstance());
  EXPECT_TRUE(cls->isStatic());
  // An instance and its class must lead to the same parent. The parent is itself described as a
  // class, and the chain ends at Object with an empty result.
  for (const auto& info : {instance, cls}) {
    auto super = info->superClass();
    ASSERT_TRUE(super);
    EXPECT_EQ(super->name(), "Object");
    EXPECT_FALSE(super->isInstance());
    EXPECT_FALSE(super->superClass());
  }
}

TEST(ClassDescription, InheritanceAndInterfaces) {
  auto info = Reflection::getClassInfo(hashMap());
  // An empty list of candidates matches nothing, so the answer is false and not vacuously true.
  EXPECT_FALSE(info->inheritFrom({}));
  Value object(runtime::Object::staticClassInfo());
  Value objectName("Object");
  // The arguments are a span, so a single value is passed as its address with a count of 1. A
  // class may be given as class info or by name.
  EXPECT_TRUE(info->inheritFrom({&object, 1}));
  EXPECT_TRUE(info->inheritFrom({&objectName, 1}));
  Value qualified("system.data::Map"), dotted("system.data.Map"),
      mapClass(syslib::data::Map::staticClassInfo());
  EXPECT_TRUE(info->hasInterface({&qualified, 1}));
  // Interface names are matched in the "::" form; the dotted spelling of the same interface is not
  // recognised.
  EXPECT_FALSE(info->hasInterface({&dotted, 1}));
  EXPECT_TRUE(info->hasInterface({&mapClass, 1}));
}

TEST(ClassDescription, FiltersCombine) {
  EXPECT_EQ(Reflection::getClassInfo(hashMap())->filter(), FilterType::none());
  // A plain number is accepted in place of a FilterType, and 0 resolves to the same shared none()
  // object.
  Value none(FilterType::none()), zero(0);
  EXPECT_EQ(Reflection::getClassInfo(hashMap(), {&none, 1})->filter(), FilterType::none());
  EXPECT_EQ(Reflection::getClassInfo(hashMap(), {&zero, 1})->filter(), FilterType::none());
  Value both[] = {Value(FilterType::declaredOnly()), Value(FilterType::traitOnly())};
  // Several filters are merged bit by bit: 16 for declaredOnly and 2 for traitOnly give 18.
  EXPECT_EQ(Reflection::getClassInfo(hashMap(), both)->filter()->value(), 18);
}

TEST(ClassDescription, FilterFlags) {
  // Each row pairs a raw filter value with the four answers expected from it. Value 1 turns trait
  // information off and 2 turns prototype information off; when both bits are set, as in 3, the
  // result is the same as for 2.
  struct Case {
    int value;
    bool trait, prototype, inherited, statics;
  } cases[] = {{0, true, true, true, false},   {1, false, true, true, false},
               {2, true, false, true, false},  {3, true, false, true, false},
               {16, true, true, false, false}, {256, true, true, true, true}};
  for (const auto& c : cases) {
    FilterType f(c.value);
    EXPECT_EQ(f.useTraitInfo(), c.trait) << c.value;
    EXPECT_EQ(f.usePrototypeInfo(), c.prototype) << c.value;
    EXPECT_EQ(f.showInherited(), c.inherited) << c.value;
    EXPECT_EQ(f.showStatic(), c.statics) << c.value;
  }
}

TEST(ClassDescription, MemberListsAndPrototypeSource) {
  // Members of a dynamic object are sorted by what they hold: the function counts as a method, the
  // number as a property.
  auto dynamic = runtime::vars({{"x", 1}, {"f", runtime::fn([] {})}});
  auto info = Reflection::getClassInfo(Value(dynamic));
  EXPECT_EQ(info->methods()->join(), "f");
  EXPECT_EQ(info->properties()->join(), "x");
  // Value 3 leaves prototype information out, and the dynamic function "f" is found through that
  // source, so the method list comes back empty.
  Value traitsOnly(3);
  EXPECT_EQ(Reflection::getClassInfo(Value(dynamic), {&traitsOnly, 1})->methods()->length(), 0u);
  EXPECT_FALSE(info->members());
  // The filter can be cleared after construction, but a later member query then throws instead of
  // falling back to none().
  info->setFilter(nullptr);
  EXPECT_THROW(info->variables(), runtime::Exception);
}

TEST(ClassDescription, DeclaredOnlyHidesInheritedAccessors) {
  // Error declares accessors that RangeError inherits.
  Value rangeError(make<runtime::RangeError>("x"));
  // With the inherited accessors hidden, RangeError has none of its own. The check on the
  // unfiltered list proves that there was something to hide.
  Value declared(FilterType::declaredOnly());
  auto all = Reflection::getClassInfo(rangeError)->accessors();
  auto own = Reflection::getClassInfo(rangeError, {&declared, 1})->accessors();
  EXPECT_GT(all->length(), 0u);
  EXPECT_EQ(own->length(), 0u);
}

TEST(ClassDescription, TextForms) {
  EXPECT_EQ(runtime::toValue(Reflection::getTypeInfo(1)).toString(), "[TypeInfo]");
  EXPECT_EQ(runtime::toValue(Reflection::getClassInfo(1)).toString(), "[ClassInfo]");
  EXPECT_TRUE(Reflection::getTypeInfo(Value(make<HashMap>()))
                  ->isSubtypeOf(syslib::data::Map::staticClassInfo()));
  EXPECT_FALSE(Reflection::getTypeInfo("a")->canConvertTo(runtime::numberClass()));
  EXPECT_EQ(FilterType::includeStatic()->toSource(), "system.reflection.FilterType.includeStatic");
}
