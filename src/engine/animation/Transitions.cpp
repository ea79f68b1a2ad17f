/*
 * Computes easing curves as plain functions of a ratio and keeps them, wrapped as runtime
 * functions, in a map by name. Lookup and registration both pass through ensureRegistry(), which
 * fills the map with the built-in curves before its first use. The in-out and out-in variants are
 * put together at compile time from two simpler curves.
 */
#include "engine/animation/Transitions.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <unordered_map>

namespace engine::animation {

using runtime::Function;
using runtime::Ref;

namespace {

using Curve = double (*)(double);
using Registry = std::unordered_map<std::string, Ref<Function>>;

constexpr double kOvershoot = 1.70158;
// One more than the overshoot, so that the back curves land on their limits: at r = 1 easeInBack
// gives 1 * (2.70158 - 1.70158) = 1.
constexpr double kOvershootPlusOne = 2.70158;
constexpr double kPeriod = 0.3;
constexpr double kQuarterPeriod = 0.075;

// Made on first use, then kept for the program's life.
std::optional<Registry>& registry() {
  static std::optional<Registry> map;
  return map;
}

double linear(double r) {
  return r;
}

double easeIn(double r) {
  return r * r * r;
}

double easeOut(double r) {
  const double q = r - 1.0;
  return q * q * q + 1.0;
}

// Stays below 0 until r passes about 0.63 (1.70158 / 2.70158), so the value first backs away from
// its goal.
double easeInBack(double r) {
  return std::pow(r, 2) * (kOvershootPlusOne * r - kOvershoot);
}

double easeOutBack(double r) {
  const double q = r - 1.0;
  return std::pow(q, 2) * (kOvershootPlusOne * q + kOvershoot) + 1.0;
}

double twoPi() {
  return std::numbers::pi + std::numbers::pi;
}

double easeInElastic(double r) {
  // Without this the formula gives about -0.0005 at r = 0, and the start would be slightly off.
  if (r == 0 || r == 1) return r;
  const double q = r - 1.0;
  return std::pow(2.0, 10.0 * q) * std::sin((q - kQuarterPeriod) * twoPi() / -kPeriod);
}

double easeOutElastic(double r) {
  if (r == 0 || r == 1) return r;
  return std::pow(2.0, -10.0 * r) * std::sin((r - kQuarterPeriod) * twoPi() / kPeriod) + 1.0;
}

// Four arcs of one parabola, shifted so that neighbours meet at 1: at r = 1 / 2.75 the first gives
// 7.5625 / 7.5625 = 1 and the second 0.25 + 0.75 = 1.
double easeOutBounce(double r) {
  constexpr double s = 7.5625;
  constexpr double p = 2.75;
  if (r < 1.0 / p) return s * std::pow(r, 2);
  if (r < 2.0 / p) return s * std::pow(r - 1.5 / p, 2) + 0.75;
  if (r < 2.5 / p) return s * std::pow(r - 2.25 / p, 2) + 0.9375;
  return s * std::pow(r - 2.625 / p, 2) + 0.984375;
}

double easeInBounce(double r) {
  return 1.0 - easeOutBounce(1.0 - r);
}

template <Curve Start, Curve End>
double easeCombined(double ratio) {
  // Each half runs a whole curve at half height. With easeIn and easeOut, 0.25 gives 0.5 * 0.125 =
  // 0.0625 and 0.75 gives 0.5 * 0.875 + 0.5 = 0.9375.
  if (ratio < 0.5) return 0.5 * Start(ratio + ratio);
  return 0.5 * End((ratio - 0.5) * 2.0) + 0.5;
}

template <Curve C>
Ref<Function> curve() {
  return runtime::fn([](double r) { return C(r); });
}

void fill(Registry& map) {
  map[Transitions::LINEAR] = curve<linear>();
  map[Transitions::EASE_IN] = curve<easeIn>();
  map[Transitions::EASE_OUT] = curve<easeOut>();
  map[Transitions::EASE_IN_OUT] = curve<easeCombined<easeIn, easeOut>>();
  map[Transitions::EASE_OUT_IN] = curve<easeCombined<easeOut, easeIn>>();
  map[Transitions::EASE_IN_BACK] = curve<easeInBack>();
  map[Transitions::EASE_OUT_BACK] = curve<easeOutBack>();
  map[Transitions::EASE_IN_OUT_BACK] = curve<easeCombined<easeInBack, easeOutBack>>();
  map[Transitions::EASE_OUT_IN_BACK] = curve<easeCombined<easeOutBack, easeInBack>>();
  map[Transitions::EASE_IN_ELASTIC] = curve<easeInElastic>();
  map[Transitions::EASE_OUT_ELASTIC] = curve<easeOutElastic>();
  map[Transitions::EASE_IN_OUT_ELASTIC] = curve<easeCombined<easeInElastic, easeOutElastic>>();
  map[Transitions::EASE_OUT_IN_ELASTIC] = curve<easeCombined<easeOutElastic, easeInElastic>>();
  map[Transitions::EASE_IN_BOUNCE] = curve<easeInBounce>();
  map[Transitions::EASE_OUT_BOUNCE] = curve<easeOutBounce>();
  map[Transitions::EASE_IN_OUT_BOUNCE] = curve<easeCombined<easeInBounce, easeOutBounce>>();
  map[Transitions::EASE_OUT_IN_BOUNCE] = curve<easeCombined<easeOutBounce, easeInBounce>>();
}

Registry& ensureRegistry() {
  if (!registry()) Transitions::registerDefaults();
  return *registry();
}

}  // namespace

Ref<Function> Transitions::getTransition(const std::string& name) {
  Registry& map = ensureRegistry();
  auto it = map.find(name);
  return it == map.end() ? nullptr : it->second;
}

void Transitions::registerTransition(const std::string& name, const Ref<Function>& func) {
  // The defaults must be filled in first: done later, that would replace the map and lose this
  // entry.
  ensureRegistry()[name] = func;
}

void Transitions::registerDefaults() {
  // Uses registry() directly, since ensureRegistry() calls this method; emplace() discards an
  // earlier map.
  fill(registry().emplace());
}

}  // namespace engine::animation
