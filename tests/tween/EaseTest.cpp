/*
 * Compares each ease with a formula written out here, so the library is not checked against
 * itself. A table pairs an ease with its expected ends, one inner progress value and its formula;
 * further tests cover shared instances, config() and wrapped functions. The last two tests run
 * eases through a tween, whose end values must be exact even where the curve itself misses them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "TweenKit.h"
#include "runtime/core/Array.h"
#include "tween/BasicTween.h"
#include "tween/easing/Back.h"
#include "tween/easing/Cubic.h"
#include "tween/easing/Elastic.h"
#include "tween/easing/Linear.h"
#include "tween/easing/Quad.h"

using namespace tween::easing;
using runtime::Ref;
using runtime::Value;

namespace {

constexpr double kTwoPi = 6.283185307179586;

double elasticOut(double a, double period, double p) {
  // This shift makes the curve start at zero: at p = 0 the sine is -1/a, so a * (-1/a) + 1 = 0. An
  // amplitude below 1 would put asin outside its domain.
  double s = period / kTwoPi * std::asin(1 / a);
  return a * std::pow(2, -10 * p) * std::sin((p - s) * kTwoPi / period) + 1;
}
double elasticIn(double a, double period, double p) {
  // The in curve is the out curve turned around: in(p) = 1 - out(1 - p).
  double s = period / kTwoPi * std::asin(1 / a);
  double q = p - 1;
  return -(a * std::pow(2, 10 * q) * std::sin((q - s) * kTwoPi / period));
}
double elasticInOut(double a, double period, double p) {
  double s = period / kTwoPi * std::asin(1 / a);
  // Progress is stretched to -1..1. The negative half grows and the other decays, and both are
  // halved so that they share the range.
  double q = p * 2 - 1;
  double w = std::sin((q - s) * kTwoPi / period);
  return p * 2 < 1 ? a * std::pow(2, 10 * q) * w * -0.5 : a * std::pow(2, -10 * q) * w * 0.5 + 1;
}
// The caller passes s already multiplied by 1.525. Both halves give 0.5 at p = 0.5: the first as
// 0.5 * 1, the second as (-1 + 2) * 0.5.
double backInOut(double s, double p) {
  double u = p * 2;
  if (u < 1) return 0.5 * u * u * ((s + 1) * u - s);
  double v = u - 2;
  return (v * v * ((s + 1) * v + s) + 2) * 0.5;
}

struct EaseCase {
  std::string name;
  Ref<Ease> ease;
  // These are not simply 0 and 1, because the elastic curves stop slightly off. For out at 1, the
  // sine is 0.5 and 0.5 * 2^-10 = 0.00048828125 remains.
  double atZero, atOne;  // expected ends
  double mid;            // a progress value inside
  std::function<double(double)> formula;
};

}  // namespace

TEST(Easing, EveryEaseAtItsEndsAndAMidpointAgainstItsFormula) {
  const double s = 1.70158;
  std::vector<EaseCase> cases = {
      {"Linear", Linear::easeNone(), 0, 1, 0.25, [](double p) { return p; }},
      {"Quad.out", Quad::easeOut(), 0, 1, 0.5, [](double p) { return 1 - (1 - p) * (1 - p); }},
      {"Quad.in", Quad::easeIn(), 0, 1, 0.5, [](double p) { return p * p; }},
      {"Quad.inOut", Quad::easeInOut(), 0, 1, 0.25, [](double p) { return 2 * p * p; }},
      {"Cubic.out", Cubic::easeOut(), 0, 1, 0.3, [](double p) { return 1 - std::pow(1 - p, 3); }},
      {"Cubic.in", Cubic::easeIn(), 0, 1, 0.3, [](double p) { return p * p * p; }},
      {"Cubic.inOut", Cubic::easeInOut(), 0, 1, 0.75,
       [](double p) { return 1 - std::pow(2 * (1 - p), 3) / 2; }},
      {"Back.out", Back::easeOut(), 0, 1, 0.58,
       [s](double p) { return (p - 1) * (p - 1) * ((s + 1) * (p - 1) + s) + 1; }},
      {"Back.in", Back::easeIn(), 0, 1, 0.42, [s](double p) { return p * p * ((s + 1) * p - s); }},
      {"Back.inOut", Back::easeInOut(), 0, 1, 0.3,
       [s](double p) { return backInOut(s * 1.525, p); }},
      {"Elastic.out", Elastic::easeOut(), 0, 1.00048828125, 0.4,
       [](double p) { return elasticOut(1, 0.3, p); }},
      {"Elastic.in", Elastic::easeIn(), -0.00048828125, 1, 0.6,
       [](double p) { return elasticIn(1, 0.3, p); }},
      {"Elastic.inOut", Elastic::easeInOut(), elasticInOut(1, 0.45, 0), elasticInOut(1, 0.45, 1),
       0.7, [](double p) { return elasticInOut(1, 0.45, p); }},
  };
  for (const EaseCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.ease->getRatio(0), c.atZero, 1e-12);
    EXPECT_NEAR(c.ease->getRatio(1), c.atOne, 1e-12);
    // The inner point catches a wrong shape that the ends cannot show, such as in and out
    // exchanged.
    EXPECT_NEAR(c.ease->getRatio(c.mid), c.formula(c.mid), 1e-12);
  }
  EXPECT_DOUBLE_EQ(Quad::easeOut()->getRatio(0.5), 0.75);
  // In the first half the cubic is 4 * p^3, so 0.25 gives 4 * 0.015625 = 0.0625.
  EXPECT_DOUBLE_EQ(Cubic::easeInOut()->getRatio(0.25), 0.0625);
  // The two halves must meet at exactly 0.5.
  for (const auto& e : {Quad::easeInOut(), Cubic::easeInOut()}) EXPECT_EQ(e->getRatio(0.5), 0.5);
  // With period 0.45 the start is off by about 0.000085, below the limit of about 0.000244.
  EXPECT_LT(std::abs(elasticInOut(1, 0.45, 0)), 0.00048828125 / 2);
}

TEST(Easing, BackOvershootsAndDips) {
  // At 0.58 the distance to the end is -0.42: 0.1764 * (1.70158 - 2.70158 * 0.42) + 1 is about
  // 1.1. The in curve mirrors this to -0.1.
  EXPECT_NEAR(Back::easeOut()->getRatio(0.58), 1.1, 0.01);
  EXPECT_NEAR(Back::easeIn()->getRatio(0.42), -0.1, 0.01);
}

TEST(Easing, SharedInstancesAndDegenerateShapes) {
  EXPECT_EQ(Linear::ease(), Linear::easeNone());
  EXPECT_EQ(Linear::easeIn(), Linear::easeNone());
  EXPECT_EQ(Linear::easeOut(), Linear::easeNone());
  EXPECT_EQ(Linear::easeInOut(), Linear::easeNone());
  // These are two objects with the same curve, so comparing eases by reference does not tell
  // whether their shapes match.
  EXPECT_NE(Back::easeOut(), BackOut::ease());
  EXPECT_EQ(Back::easeOut()->getRatio(0.3), BackOut::ease()->getRatio(0.3));
  auto power7 = runtime::make<Ease>(nullptr, nullptr, 2, 7);
  // A last argument of 7 selects no polynomial, and progress comes back unchanged.
  EXPECT_EQ(power7->getRatio(0.3), 0.3);
  auto type0 = runtime::make<Ease>(nullptr, nullptr, 0, 1);
  // A third argument of 0 acts as in-out: with power 1, 0.25 gives 0.125.
  EXPECT_EQ(type0->getRatio(0.25), Quad::easeInOut()->getRatio(0.25));
  EXPECT_EQ(runtime::make<Ease>()->getRatio(0.4), 0.4);
}

TEST(Easing, ConfigMakesANewEaseAndLeavesTheReceiver) {
  Ref<Ease> inOut = Back::easeInOut();
  double before = inOut->getRatio(0.3);
  Value two[] = {2};
  Ref<Ease> strong = inOut->config(two);
  EXPECT_NE(strong, inOut);
  // The new overshoot is scaled as the default one is: 2 * 1.525 = 3.05.
  EXPECT_DOUBLE_EQ(strong->getRatio(0.3), backInOut(3.05, 0.3));
  // The receiver may be shared by other tweens, so config() must not change it.
  EXPECT_EQ(inOut->getRatio(0.3), before);

  Value weakAmplitude[] = {0.5, 0};
  // An amplitude of 0.5 is raised to 1 and a period of 0 means the default, so the result equals
  // the unconfigured ease.
  EXPECT_EQ(Elastic::easeOut()->config(weakAmplitude)->getRatio(0.37),
            Elastic::easeOut()->getRatio(0.37));
  Value zeroPeriod[] = {1, 0};
  EXPECT_DOUBLE_EQ(Elastic::easeInOut()->config(zeroPeriod)->getRatio(0.8),
                   elasticInOut(1, 0.45, 0.8));
  Value amplitude2[] = {2};
  EXPECT_DOUBLE_EQ(Elastic::easeOut()->config(amplitude2)->getRatio(0.2), elasticOut(2, 0.3, 0.2));
  // Polynomial eases have nothing to configure, and they throw instead of ignoring the arguments.
  EXPECT_THROW(Quad::easeIn()->config(two), runtime::Exception);
}

TEST(Easing, WrappedFunctionsGetTheBaseParametersAndTheirOwnExtras) {
  std::vector<std::vector<double>> calls;
  auto f = runtime::restFn(0, [&calls](std::span<const Value> args) {
    std::vector<double> call;
    for (const Value& a : args) call.push_back(a.toNumber());
    calls.push_back(call);
    return Value(args[0].toNumber() / 2);
  });
  auto plain = runtime::make<Ease>(f);
  auto extra =
      runtime::make<Ease>(f, runtime::make<runtime::Array>(std::initializer_list<Value>{7, 8}));
  EXPECT_EQ(plain->getRatio(0.5), 0.25);
  extra->getRatio(0.2);
  // Calling the plain ease last shows that the extras 7 and 8 did not stay in a shared argument
  // list.
  plain->getRatio(0.1);
  EXPECT_EQ(calls, (std::vector<std::vector<double>>{
                       {0.5, 0, 1, 1}, {0.2, 0, 1, 1, 7, 8}, {0.1, 0, 1, 1}}));
}

namespace tween_test {

class EaseInTween : public TweenTest {};

TEST_F(EaseInTween, TweensUseTheirEaseAndLandExactlyOnTheEnds) {
  auto target = box();
  auto t =
      tween::BasicTween::to(target, 1, runtime::vars({{"x", 100}, {"ease", Elastic::easeOut()}}));
  step(400);
  EXPECT_NEAR(target->x(), 100 * elasticOut(1, 0.3, 0.4), 1e-9);
  step(700);
  // The ease returns 1.00048828125 at its end, which would leave x near 100.05. The tween must
  // write the end value itself.
  EXPECT_EQ(target->x(), 100);
}

TEST_F(EaseInTween, EaseParamsWithAPolynomialEaseFailTheInitialisation) {
  auto t = tween::BasicTween::to(
      box(), 1,
      runtime::vars(
          {{"x", 1}, {"ease", Quad::easeIn()}, {"easeParams", runtime::make<runtime::Array>()}}));
  // Creating the tween succeeds, because the ease is configured only at the first render. Even an
  // empty parameter list counts as a request to configure.
  EXPECT_THROW(t->render(0.5), runtime::Exception);
}

}  // namespace tween_test
