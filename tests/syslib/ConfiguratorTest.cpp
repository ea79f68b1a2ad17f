/*
 * Verifies configuration objects that copy members in from a dynamic object and print themselves
 * as text. Loading merges: later values replace earlier ones, and members not named keep theirs.
 * The system and reflection settings are shared objects, so changes last beyond a test.
 */
#include <gtest/gtest.h>

#include "runtime/core/DynamicObject.h"
#include "syslib/SystemConfigurator.h"
#include "syslib/reflection/ReflectionConfigurator.h"

using runtime::make;
using runtime::Value;
using syslib::Configurator;
using syslib::SystemConfigurator;

TEST(Configurator, LoadCopiesMembersIn) {
  auto c = make<Configurator>(runtime::null);
  EXPECT_EQ(c->toString(), "{}");
  // Loading null changes nothing. Afterwards "a" goes from 1 to 2, while "b" survives the second
  // load.
  c->load(runtime::null);
  c->load(Value(runtime::vars({{"a", 1}, {"b", "x"}})));
  c->load(Value(runtime::vars({{"a", 2}})));
  EXPECT_EQ(c->toSource(4), "{a:2,b:\"x\"}");
}

TEST(Configurator, SystemSettings) {
  EXPECT_FALSE(make<SystemConfigurator>(Value(runtime::vars({})))->verbose());
  auto& config = syslib::config();
  config.load(Value(runtime::vars({{"verbose", true}})));
  EXPECT_TRUE(config.verbose());
  config.setVerbose(false);
  EXPECT_EQ(config.toString(), "{verbose:false,serializer:esl v0.1}");
  EXPECT_EQ(syslib::reflection::config().toString(),
            "{normalizePath:true,useTraitInfo:true,usePrototypeInfo:false}");
}
