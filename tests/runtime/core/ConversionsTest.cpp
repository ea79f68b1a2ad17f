/*
 * Checks number and string conversions first as free functions, then through Value, whose equality
 * and kind-dependent conversions depend on similar rules. Most tests walk a local table of inputs
 * and expected results, and print the input or the expected text on a mismatch, so one bad row
 * does not hide the rows after it. The expected results follow ECMAScript rules, including NaN,
 * signed zero and wrapping to 32 bits. The tests share only two constants and one comparison
 * helper, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/core/Conversions.h"
#include "runtime/core/Value.h"

using namespace runtime;

namespace {
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// NaN is unequal to itself, so an expected NaN needs its own branch. The other branch uses ==,
// which treats 0.0 and -0.0 as equal, so this helper cannot check the sign of a zero.
void expectSameNumber(double expected, double actual, const std::string& what) {
  if (std::isnan(expected))
    EXPECT_TRUE(std::isnan(actual)) << what;
  else
    EXPECT_EQ(expected, actual) << what;
}
}  // namespace

// The rows sit on both sides of the switch to exponent form: 1e20 is written out in full while
// 1e21 is not, and 0.000001 stays decimal while 1.5e-7 does not. Negative zero loses its sign.
TEST(Conversions, NumberToStringPrintsTheShortestRoundTrip) {
  struct Case {
    double in;
    const char* out;
  } cases[] = {
      {1, "1"},
      {-1, "-1"},
      {0.1, "0.1"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1e21, "1e+21"},
      {1e20, "100000000000000000000"},
      {123.456, "123.456"},
      {1.5e-7, "1.5e-7"},
      {0.000001, "0.000001"},
      {-0.0, "0"},
      {NaN, "NaN"},
      {Inf, "Infinity"},
      {-Inf, "-Infinity"},
      {4294967295.0, "4294967295"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {5e-324, "5e-324"},
  };
  for (auto& c : cases) EXPECT_EQ(numberToString(c.in), c.out) << c.out;
}

// The text must be a number from end to end once the surrounding whitespace is dropped, so "12px"
// gives NaN. An empty string gives 0, but a bare "0x" or an exponent without digits gives NaN.
TEST(Conversions, ToNumberReadsWholeStrings) {
  struct Case {
    const char* in;
    double out;
  } cases[] = {
      {"", 0},      {"  42  ", 42}, {"0x1F", 31},  {"-Infinity", -Inf}, {"1e3", 1000},
      {".5", 0.5},  {"5.", 5},      {"12px", NaN}, {"abc", NaN},        {"+7", 7},
      {"\t\n3", 3}, {"1e", NaN},    {"0x", NaN},   {"- 1", NaN},
  };
  for (auto& c : cases) expectSameNumber(c.out, toNumber(c.in), c.in);
}

// Here a numeric prefix is enough. Radix 0 lets the text decide: "0x10" is read as hexadecimal 16,
// while "-08" stays decimal. "9" has no valid digit in radix 8 and gives NaN.
TEST(Conversions, LeadingNumberParses) {
  struct Case {
    const char* in;
    int radix;
    double out;
  } ints[] = {{"12px", 0, 12}, {"0x10", 0, 16}, {"ff", 16, 255}, {"-08", 0, -8},
              {"z", 36, 35},   {"", 0, NaN},    {"9", 8, NaN},   {"3.9", 0, 3}};
  for (auto& c : ints) expectSameNumber(c.out, parseInt(c.in, c.radix), c.in);
  expectSameNumber(3.14, parseFloat("3.14abc"), "3.14abc");
  expectSameNumber(-0.5, parseFloat("  -.5e0x"), "-.5e0x");
  expectSameNumber(Inf, parseFloat("Infinityx"), "Infinityx");
  expectSameNumber(NaN, parseFloat("e5"), "e5");
}

// The fraction is cut towards zero, then the value is taken modulo 2^32: -2.7 becomes -2, which is
// 4294967294 unsigned. NaN and infinity give 0. The lowest int32 is spelled -2147483647 - 1
// because 2147483648 does not fit an int.
TEST(Conversions, IntegerWrapAround) {
  struct Case {
    double in;
    int32_t i;
    uint32_t u;
  } cases[] = {{NaN, 0, 0},
               {Inf, 0, 0},
               {-1, -1, 4294967295u},
               {4294967296.0 + 5, 5, 5},
               {2147483648.0, -2147483647 - 1, 2147483648u},
               {-2.7, -2, 4294967294u},
               {1e20, 1661992960, 1661992960u}};
  for (auto& c : cases) {
    EXPECT_EQ(toInt32(c.in), c.i) << c.in;
    EXPECT_EQ(toUint32(c.in), c.u) << c.in;
  }
}

TEST(Conversions, MaxAndMinPropagateNaN) {
  EXPECT_TRUE(std::isnan(jsMax(1, NaN)));
  EXPECT_TRUE(std::isnan(jsMin(NaN, 1)));
  EXPECT_EQ(jsMax(-1, 2), 2);
  // The sign bit is tested because == cannot tell the two zeros apart.
  EXPECT_FALSE(std::signbit(jsMax(-0.0, 0.0)));
  EXPECT_TRUE(std::signbit(jsMin(0.0, -0.0)));
}

TEST(Conversions, Utf16LengthsCountCodeUnits) {
  EXPECT_EQ(utf16Length("abc"), 3u);
  EXPECT_EQ(utf16Length("\xC3\xA9"), 1u);          // é
  EXPECT_EQ(utf16Length("\xF0\x9F\x98\x80"), 2u);  // an emoji: a surrogate pair
  EXPECT_EQ(toUtf8(toUtf16("a\xF0\x9F\x98\x80z")), "a\xF0\x9F\x98\x80z");
}

TEST(Value, EqualityTable) {
  auto obj = make<Object>();
  struct Case {
    Value a, b;
    bool loose, strict;
  } cases[] = {
      {Value(), Value(null), true, false},
      {Value(1), Value("1"), true, false},
      {Value(true), Value(1), true, false},
      {Value(false), Value(""), true, false},
      {Value("0"), Value(false), true, false},
      {Value(NaN), Value(NaN), false, false},
      {Value(null), Value(0), false, false},
      {Value(), Value(0), false, false},
      {Value(obj), Value(obj), true, true},
      {Value(obj), Value(make<Object>()), false, false},
      {Value(obj), Value("[object Object]"), true, false},
      {Value("a"), Value("a"), true, true},
      {Value(0.0), Value(-0.0), true, true},
  };
  // Loose equality is tried in both directions because each operand may be the one that gets
  // converted.
  for (auto& c : cases) {
    EXPECT_EQ(c.a.looseEquals(c.b), c.loose) << c.a.toString() << " == " << c.b.toString();
    EXPECT_EQ(c.b.looseEquals(c.a), c.loose) << c.b.toString() << " == " << c.a.toString();
    EXPECT_EQ(c.a.strictEquals(c.b), c.strict) << c.a.toString() << " === " << c.b.toString();
  }
}

TEST(Value, ConversionsOfEachKind) {
  EXPECT_TRUE(std::isnan(Value().toNumber()));
  // Null converts to 0 here, yet the table above expects null and 0 to be loosely unequal, so
  // equality must not simply compare the converted numbers.
  EXPECT_EQ(Value(null).toNumber(), 0);
  EXPECT_EQ(Value("  8 ").toNumber(), 8);
  EXPECT_FALSE(Value(NaN).toBoolean());
  EXPECT_TRUE(Value("0").toBoolean());
  EXPECT_EQ(Value(3.0).toString(), "3");
  EXPECT_EQ(Value().toString(), "undefined");
  EXPECT_EQ(Value(-1).toUint32(), 4294967295u);
  EXPECT_EQ(typeOf(Value(null)), "object");
}
