/*
 * Checks the named easing curves, functions that map a progress ratio to an eased value, and the
 * static registry that holds them. One table samples the built-in curves at five points, while
 * single tests cover exact end values and custom registration. The registry is shared by the
 * tests, so whoever changes it has to restore the defaults.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/animation/Transitions.h"

namespace {

using engine::animation::Transitions;
using runtime::fn;
using runtime::Value;

// The name must be registered, since the looked-up function is called without a check; an unknown
// name yields null.
double at(const std::string& name, double ratio) {
  return (*Transitions::getTransition(name))(ratio).toNumber();
}

// Values may leave the range 0 to 1 between the ends, as the back and elastic curves do. Combined
// curves join two half-size ones: easeInOut at 0.25 is half of easeIn at 0.5, 0.125 / 2 = 0.0625.
struct CurveCase {
  const char* name;
  std::array<double, 5> values;  // at 0, 0.25, 0.5, 0.75, 1
};

class TransitionValuesTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(TransitionValuesTest, EndPointsAndInnerPoints) {
  const CurveCase& c = GetParam();
  ASSERT_TRUE(Transitions::getTransition(c.name)) << c.name;
  for (size_t i = 0; i < c.values.size(); ++i)
    EXPECT_NEAR(at(c.name, 0.25 * static_cast<double>(i)), c.values[i], 1e-6) << c.name << " " << i;
}

INSTANTIATE_TEST_SUITE_P(
    BuiltIn, TransitionValuesTest,
    ::testing::Values(CurveCase{"linear", {0, 0.25, 0.5, 0.75, 1}},
                      CurveCase{"easeIn", {0, 0.015625, 0.125, 0.421875, 1}},
                      CurveCase{"easeOut", {0, 0.578125, 0.875, 0.984375, 1}},
                      CurveCase{"easeInOut", {0, 0.0625, 0.5, 0.9375, 1}},
                      CurveCase{"easeOutIn", {0, 0.4375, 0.5, 0.5625, 1}},
                      CurveCase{"easeInBack", {0, -0.064137, -0.087698, 0.182590, 1}},
                      CurveCase{"easeOutBack", {0, 0.817410, 1.087697, 1.064137, 1}},
                      CurveCase{"easeInOutBack", {0, -0.043849, 0.5, 1.043849, 1}},
                      CurveCase{"easeOutInBack", {0, 0.543849, 0.5, 0.456151, 1}},
                      CurveCase{"easeInElastic", {0, -0.005524, -0.015625, 0.088388, 1}},
                      CurveCase{"easeOutElastic", {0, 0.911612, 1.015625, 1.005524, 1}},
                      CurveCase{"easeInOutElastic", {0, -0.007813, 0.5, 1.007812, 1}},
                      CurveCase{"easeOutInElastic", {0, 0.507812, 0.5, 0.492188, 1}},
                      CurveCase{"easeInBounce", {0, 0.027344, 0.234375, 0.527344, 1}},
                      CurveCase{"easeOutBounce", {0, 0.472656, 0.765625, 0.972656, 1}},
                      CurveCase{"easeInOutBounce", {0, 0.117188, 0.5, 0.882812, 1}},
                      CurveCase{"easeOutInBounce", {0, 0.382812, 0.5, 0.617188, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// Compares exactly, unlike the table, whose tolerance of 1e-6 would hide these rounding
// remainders. Code that relies on a curve ending at precisely 0 or 1 cannot do so with these two.
TEST(TransitionsTest, BackCurvesMissTheirEndsByAHair) {
  EXPECT_EQ(at(Transitions::EASE_IN_BACK, 1), 0.9999999999999998);
  EXPECT_EQ(at(Transitions::EASE_OUT_BACK, 0), 2.220446049250313e-16);
}

// Starts from the defaults so that earlier registrations cannot interfere. A built-in name can be
// overridden, and restoring the defaults both undoes that and drops added names, which also leaves
// the registry ready for other tests.
TEST(TransitionsTest, CustomRegistrationKeepsTheBuiltInsUntilDefaultsAreRestored) {
  Transitions::registerDefaults();
  EXPECT_FALSE(Transitions::getTransition("custom"));
  Transitions::registerTransition(Transitions::LINEAR, fn([](double) { return 0.5; }));
  Transitions::registerTransition("custom", fn([](double r) { return r * 2; }));
  EXPECT_EQ(at(Transitions::LINEAR, 1), 0.5);
  EXPECT_EQ(at("custom", 0.25), 0.5);
  EXPECT_TRUE(Transitions::getTransition(Transitions::EASE_OUT_IN_BOUNCE));
  Transitions::registerDefaults();
  EXPECT_EQ(at(Transitions::LINEAR, 1), 1);
  EXPECT_FALSE(Transitions::getTransition("custom"));
}

}  // namespace
