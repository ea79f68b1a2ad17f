/*
 * Pins the printed and packed forms of a version and the edge cases of the numeric helpers.
 * Versions are built from separate fields, one packed number, text or a double, then compared
 * mostly by the text they print, with toString(4) where trailing zero fields must show. The
 * numeric tests call static functions directly and dwell on NaN, reversed bounds, halves and
 * signs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/core/DynamicObject.h"
#include "runtime/core/Error.h"
#include "syslib/Version.h"
#include "syslib/numeric/Mathematics.h"

using runtime::make;
using runtime::Value;
using syslib::Version;
using syslib::numeric::Mathematics;

TEST(Version, PackedConstruction) {
  // The hex digits split into 4, 4, 8 and 16 bits: 1, 2, 0x34 = 52 and 0x5678 = 22136.
  auto v = make<Version>(0x12345678u);
  EXPECT_EQ(v->toString(), "1.2.52.22136");
  EXPECT_EQ(v->packed(), 0x12345678u);
  // A lone argument of 16 is taken as a packed number and lands in the revision, while 15, the
  // most a four-bit field holds, is taken as the major number.
  EXPECT_EQ(make<Version>(16u)->toString(4), "0.0.0.16");
  EXPECT_EQ(make<Version>(15u)->toString(), "15");
  EXPECT_EQ(make<Version>(20u, 1u)->toString(), "15.1");
}

TEST(Version, FromString) {
  // Fields too large for their bits stop at the maximum, so 17, 300 and 70000 become 15, 255 and
  // 65535, and -1 also ends at 15. A fifth field is ignored.
  struct Case {
    Value text;
    std::string separator, expected;
  } cases[] = {{"", ".", "0"},        {runtime::null, ".", "0"},
               {"a.b", ".", "0"},     {"1.2.3.4.5", ".", "1.2.3.4"},
               {"7", ".", "7"},       {"1,2", ",", "1.2"},
               {"1.-1", ".", "1.15"}, {"3.17.300.70000", ".", "3.15.255.65535"},
               {"2b.1", ".", "2.1"}};
  for (const auto& c : cases)
    EXPECT_EQ(Version::fromString(c.text, c.separator)->toString(), c.expected)
        << c.text.toString();
}

TEST(Version, FromNumberFieldsAndEquality) {
  for (double bad : {-5.0, std::numeric_limits<double>::infinity(), std::nan("")})
    EXPECT_EQ(Version::fromNumber(bad)->toString(4), "0.0.0.0");
  EXPECT_EQ(Version::fromNumber(1.9)->toString(4), "0.0.0.1");
  auto v = make<Version>(1u, 2u, 3u, 4u);
  EXPECT_TRUE(v->equals(Value(make<Version>(1u, 2u, 3u, 4u))));
  // Equal fields are not enough; an object that is no Version compares unequal.
  EXPECT_FALSE(
      v->equals(Value(runtime::vars({{"major", 1}, {"minor", 2}, {"build", 3}, {"revision", 4}}))));
  EXPECT_FALSE(v->equals(runtime::null));
  EXPECT_EQ(v->toString(2), "1.2");
  for (int fields : {0, 5, -1}) EXPECT_EQ(v->toString(fields), "1.2.3.4");
  EXPECT_EQ(make<Version>(1u, 0u, 3u)->toString(), "1.0.3");
  EXPECT_LT(make<Version>(1u, 2u)->valueOf().toNumber(),
            make<Version>(1u, 3u)->valueOf().toNumber());
}

TEST(Mathematics, ClampAndRounding) {
  // A NaN bound counts as absent, so here just the upper bound 3 applies.
  EXPECT_EQ(Mathematics::clamp(5, NAN, 3), 3);
  EXPECT_EQ(Mathematics::clamp(7, NAN, NAN), 7);
  EXPECT_TRUE(std::isnan(Mathematics::clamp(NAN, 0, 1)));
  EXPECT_EQ(Mathematics::clamp(0, 5, 3), 5);
  // The double nearest 1.005 lies slightly below it, so the second decimal rounds down.
  EXPECT_EQ(Mathematics::round(1.005, 2), 1);
  EXPECT_EQ(Mathematics::round(2.345, 0), 2);
  EXPECT_EQ(Mathematics::round(2.5, 0), 3);
  // Halves go towards positive infinity: 2.5 gives 3 but -2.5 gives -2.
  EXPECT_EQ(Mathematics::round(-2.5, 0), -2);
  EXPECT_DOUBLE_EQ(Mathematics::floor(-1.25, 1), -1.3);
  EXPECT_DOUBLE_EQ(Mathematics::ceil(1.21, 2.5), 1.21);
  EXPECT_DOUBLE_EQ(Mathematics::ceil(1.2345, 2), 1.24);
}

TEST(Mathematics, GcdSignPercentageRanges) {
  struct Case {
    // The sign follows the remainders of Euclid's steps: (4, -6), (-6, 4), (4, -2), then remainder
    // 0 leaves -2.
    int a, b, gcd;
  } cases[] = {{4, -6, -2}, {-4, 6, 2}, {-7, -7, -7}, {0, 0, 0}, {0, 5, 5}, {12, 18, 6}};
  for (const auto& c : cases) EXPECT_EQ(Mathematics::gcd(c.a, c.b), c.gcd) << c.a << "," << c.b;
  EXPECT_EQ(Mathematics::sign(0), 1);
  EXPECT_EQ(Mathematics::sign(-0.5), -1);
  EXPECT_THROW(Mathematics::sign(NAN), runtime::Exception);
  EXPECT_TRUE(std::isnan(Mathematics::percentage(1, 0)));
  EXPECT_EQ(Mathematics::percentage(1, 4), 25);
  EXPECT_EQ(Mathematics::interpolate(0.5, 10, 20), 15);
  EXPECT_EQ(Mathematics::normalize(15, 10, 20), 0.5);
  EXPECT_EQ(Mathematics::map(15, 10, 20, 0, 100), 50);
}
