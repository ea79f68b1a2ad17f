/*
 * Finds the value a global name stands for and, in reverse, the path a value is known by. Two
 * tables are built on first use and then shared: the built-ins, with Math and Number as read-only
 * objects, and a filter made from the built-in names and the registered class names. A lookup
 * passes the filter first, then tries the built-ins, then the runtime's class registry. `root`
 * repeats that lookup on ever longer leading parts of a dotted path until one is found. The filter
 * is a snapshot, so it knows just the classes registered before the first lookup.
 */
#include "syslib/serializers/esl/GlobalScope.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "runtime/core/Conversions.h"
#include "runtime/core/Date.h"
#include "runtime/core/Error.h"
#include "runtime/core/Random.h"
#include "runtime/core/Reflect.h"
#include "syslib/Reflection.h"
#include "syslib/serializers/esl/GlobalFunctions.h"
#include "syslib/serializers/esl/GlobalObject.h"

namespace syslib::serializers::esl {

using runtime::Value;

namespace {

// A missing argument reads as NaN, as undefined does when converted to a number, so `Math.abs()`
// gives NaN and `isFinite()` gives false.
double arg(std::span<const Value> args, size_t i) {
  return i < args.size() ? args[i].toNumber() : std::numeric_limits<double>::quiet_NaN();
}

Value unary(double (*f)(double)) {
  return runtime::restFn(1, [f](std::span<const Value> args) { return Value(f(arg(args, 0))); });
}

Value binary(double (*f)(double, double)) {
  return runtime::restFn(
      2, [f](std::span<const Value> args) { return Value(f(arg(args, 0), arg(args, 1))); });
}

// The start value is the result of a call without arguments: `Math.max()` gives -Infinity and
// `Math.min()` gives Infinity. For max of 3 and 7, `r` goes from -Infinity to 3 to 7.
Value fold(double start, double (*f)(double, double)) {
  return runtime::restFn(2, [start, f](std::span<const Value> args) {
    double r = start;
    for (const Value& v : args) r = f(r, v.toNumber());
    return Value(r);
  });
}

// Halves go towards positive infinity, as in ECMAScript: 2.5 gives 3 and -2.5 gives -2, where
// std::round would give -3.
double roundHalfUp(double d) {
  return std::floor(d + 0.5);
}
double jsMax(double a, double b) {
  return runtime::jsMax(a, b);
}
double jsMin(double a, double b) {
  return runtime::jsMin(a, b);
}

Value makeMath() {
  return runtime::make<GlobalObject>(
      "Math",
      std::initializer_list<runtime::DynamicObject::Entry>{
          {"E", M_E},
          {"LN10", M_LN10},
          {"LN2", M_LN2},
          {"LOG10E", M_LOG10E},
          {"LOG2E", M_LOG2E},
          {"PI", M_PI},
          {"SQRT1_2", M_SQRT1_2},
          {"SQRT2", M_SQRT2},
          {"abs", unary([](double d) { return std::fabs(d); })},
          {"acos", unary([](double d) { return std::acos(d); })},
          {"asin", unary([](double d) { return std::asin(d); })},
          {"atan", unary([](double d) { return std::atan(d); })},
          {"atan2", binary([](double y, double x) { return std::atan2(y, x); })},
          {"ceil", unary([](double d) { return std::ceil(d); })},
          {"cos", unary([](double d) { return std::cos(d); })},
          {"exp", unary([](double d) { return std::exp(d); })},
          {"floor", unary([](double d) { return std::floor(d); })},
          {"log", unary([](double d) { return std::log(d); })},
          {"max", fold(-std::numeric_limits<double>::infinity(), jsMax)},
          {"min", fold(std::numeric_limits<double>::infinity(), jsMin)},
          {"pow", binary([](double b, double e) { return std::pow(b, e); })},
          {"random", runtime::restFn(
                         0, [](std::span<const Value>) { return Value(runtime::Random::next()); })},
          {"round", unary(roundHalfUp)},
          {"sin", unary([](double d) { return std::sin(d); })},
          {"sqrt", unary([](double d) { return std::sqrt(d); })},
          {"tan", unary([](double d) { return std::tan(d); })},
      });
}

// MIN_VALUE is the smallest positive double, hence denorm_min(); min() would give the smallest
// normal one. The most negative finite number is -MAX_VALUE.
Value makeNumber() {
  return runtime::make<GlobalObject>(
      "Number", std::initializer_list<runtime::DynamicObject::Entry>{
                    {"MAX_VALUE", std::numeric_limits<double>::max()},
                    {"MIN_VALUE", std::numeric_limits<double>::denorm_min()},
                    {"NaN", std::numeric_limits<double>::quiet_NaN()},
                    {"NEGATIVE_INFINITY", -std::numeric_limits<double>::infinity()},
                    {"POSITIVE_INFINITY", std::numeric_limits<double>::infinity()},
                });
}

Value predicate(bool (*f)(double)) {
  return runtime::restFn(1, [f](std::span<const Value> args) { return Value(f(arg(args, 0))); });
}

// An absent radix is passed on as 0, and an absent text as "undefined", the text that undefined
// converts to.
Value parseIntFunction() {
  return runtime::restFn(2, [](std::span<const Value> args) {
    std::string s = args.empty() ? "undefined" : args[0].toString();
    return Value(runtime::parseInt(s, args.size() > 1 ? args[1].toInt32() : 0));
  });
}

// A call without arguments works on the text "undefined", so `escape()` returns "undefined".
Value textFunction(std::string (*f)(const std::string&)) {
  return runtime::restFn(1, [f](std::span<const Value> args) {
    return Value(f(args.empty() ? "undefined" : args[0].toString()));
  });
}

Value parseFloatFunction() {
  return runtime::restFn(1, [](std::span<const Value> args) {
    return Value(runtime::parseFloat(args.empty() ? "undefined" : args[0].toString()));
  });
}

// Built on the first call and kept from then on, so repeated lookups of `Math` give the same
// object. The members of Math and Number are not entries here; they are reached through their
// object.
const runtime::DynamicObject& builtins() {
  static runtime::Ref<runtime::DynamicObject> table = runtime::vars({
      {"Array", Value(runtime::Array::staticClassInfo())},
      {"Boolean", Value(runtime::booleanClass())},
      {"Date", Value(runtime::Date::staticClassInfo())},
      {"Error", Value(runtime::Error::staticClassInfo())},
      {"Math", makeMath()},
      {"Number", makeNumber()},
      {"Object", Value(runtime::Object::staticClassInfo())},
      {"String", Value(runtime::stringClass())},
      {"Infinity", std::numeric_limits<double>::infinity()},
      {"isNaN", predicate([](double d) { return std::isnan(d); })},
      {"isFinite", predicate([](double d) { return std::isfinite(d); })},
      {"parseInt", parseIntFunction()},
      {"parseFloat", parseFloatFunction()},
      {"decodeURI", textFunction(GlobalFunctions::decodeURI)},
      {"decodeURIComponent", textFunction(GlobalFunctions::decodeURIComponent)},
      {"encodeURI", textFunction(GlobalFunctions::encodeURI)},
      {"encodeURIComponent", textFunction(GlobalFunctions::encodeURIComponent)},
      {"escape", textFunction(GlobalFunctions::escape)},
      {"unescape", textFunction(GlobalFunctions::unescape)},
      {"isXMLName", runtime::restFn(1,
                                    [](std::span<const Value> args) {
                                      return Value(GlobalFunctions::isXMLName(
                                          args.empty() ? Value() : args[0]));
                                    })},
  });
  return *table;
}

// What every known name starts with (up to its first '.' or ':'), and the longest known name:
// a path that starts otherwise or is longer names nothing, and costs one look-up to say so.
struct KnownNames {
  // Being transparent, the hash lets `contains` take a string_view without building a std::string.
  // That needs equal hashes for equal text in both types, which the standard library guarantees.
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  std::unordered_set<std::string, Hash, std::equal_to<>> firstSegments;
  size_t longest = 0;

  // "system.text.parser::GenericParser" adds "system". A name with neither mark, such as "Math",
  // is added whole, because substr reads npos as the rest of the text.
  void add(std::string_view name) {
    firstSegments.emplace(name.substr(0, name.find_first_of(".:")));
    longest = std::max(longest, name.size());
  }
  // True only means maybe: a short enough path that starts with "system" passes even if nothing
  // has that name, so the caller must still look it up. False is final.
  bool mayName(std::string_view path) const {
    return path.size() <= longest &&
           firstSegments.contains(path.substr(0, path.find_first_of(".:")));
  }
};

const KnownNames& knownNames() {
  static const KnownNames known = [] {
    KnownNames k;
    for (const runtime::ClassInfo* c : runtime::ClassInfo::allClasses()) k.add(c->qualifiedName());
    for (const auto& [name, value] : builtins().entries()) k.add(name);
    return k;
  }();
  return known;
}

}  // namespace

Value GlobalScope::definition(std::string_view path) {
  if (!knownNames().mayName(path)) return Value();
  // Built-ins are tried first, so they win over a registered class of the same name.
  if (Value v = builtins().get(path); !v.isUndefined()) return v;
  // A lookup that finds nothing raises no error, so an unknown name costs no more than a known.
  const runtime::ClassInfo* c = runtime::ClassInfo::forName(
      path.find(':') == std::string_view::npos ? std::string(path)
                                               : Reflection::formatPath(std::string(path)));
  return c ? Value(*c) : Value();
}

GlobalScope::Root GlobalScope::root(std::string_view path) {
  // Later leading parts share this first segment, so one failed check here rules them all out.
  if (!knownNames().mayName(path.substr(0, path.find('.')))) return {};
  for (size_t end = path.find('.');; end = path.find('.', end + 1)) {
    // At the last part `end` is npos, which min turns into the whole length. "Math.PI" is settled
    // in the first round with length 4, leaving ".PI" to the caller.
    size_t length = std::min(end, path.size());
    // Leading parts only grow from here, so once one is too long no later one can match.
    if (length > knownNames().longest) return {};
    if (Value v = definition(path.substr(0, length)); !v.isUndefined()) return {length, v};
    if (end == std::string_view::npos) return {};
  }
}

// A built-in function such as `parseInt` gives the empty text, although `definition` finds it by
// name.
std::string GlobalScope::pathOf(const Value& value) {
  if (auto* c = value.as<runtime::ClassInfo>()) return Reflection::formatPath(c->qualifiedName());
  if (auto* o = value.as<GlobalObject>()) return o->name();
  return "";
}

}  // namespace syslib::serializers::esl
