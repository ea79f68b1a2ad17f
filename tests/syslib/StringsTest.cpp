/*
 * Covers the text helpers in Strings and the StringComparator. Formatting takes a pattern and a
 * list of values, either through the fmt helper or straight from a table, and the other helpers
 * are called directly with short inputs. Many cases sit on the edges: empty text, null, negative
 * widths and positions beyond the end. The results of the search and compare functions need care,
 * since similar calls report different things.
 */
#include <gtest/gtest.h>

#include "syslib/SyslibTestSupport.h"

#include "runtime/core/Array.h"
#include "runtime/core/DynamicObject.h"
#include "runtime/core/Error.h"
#include "syslib/Strings.h"
#include "syslib/comparators/StringComparator.h"

using runtime::Array;
using runtime::make;
using runtime::Value;
using syslib::Strings;

namespace {

// Lets a test write its values as a braced list. The span just points into that list, which is
// sound because the list lives until the call has returned.
std::string fmt(const std::string& f, std::initializer_list<Value> values) {
  return Strings::format(f, std::span<const Value>(values.begin(), values.size()));
}

}  // namespace

TEST(StringsFormat, Tokens) {
  // Each row gives a pattern, its values and the expected text. Without values the pattern comes
  // back unchanged, doubled braces included; with values "{{" and "}}" become single braces, so
  // "{{{0}}}" with 7 gives "{7}". A number after the comma is a minimum width, negative for left
  // alignment, and a character after the colon is the filler: "{0,5:*}" with "ab" gives "***ab".
  // An array as first value is spread out before the values that follow it.
  struct Case {
    std::string format;
    std::vector<Value> values;
    std::string expected;
  } cases[] = {
      {"", {}, ""},
      {"{0}", {}, "{0}"},
      {"a {{b}}", {}, "a {{b}}"},
      {"{0} {1}", {"a"}, "a undefined"},
      {"{0}", {runtime::null}, "null"},
      {"{{{0}}}", {7}, "{7}"},
      {"{{0}}", {7}, "{0}"},
      {"{0,5}", {"ab"}, "   ab"},
      {"{0,-5}", {"ab"}, "ab   "},
      {"{0,5:*}", {"ab"}, "***ab"},
      {"{0,1}", {"ab"}, "ab"},
      {"{0}{1}", {Value(syslib_test::array({"a"})), "b"}, "ab"},
      {"{name}!", {Value(runtime::vars({{"name", "x"}}))}, "x!"},
      {"x{0", {1}, "x{0"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Strings::format(c.format, c.values), c.expected) << c.format;
}

TEST(StringsFormat, Failures) {
  try {
    // The filler is allowed just after a width, so a colon with no comma before it throws.
    fmt("{0:x}", {1});
    FAIL();
  } catch (const runtime::Exception& e) {
    EXPECT_EQ(e.error()->message(), "malformed format, could not find [,] before [:].");
  }
}

TEST(Strings, TrimPadCenterRepeatInsert) {
  EXPECT_EQ(Strings::trim("\u00A0 ab\u3000"), "ab");
  EXPECT_EQ(Strings::trim("xyx", syslib_test::array({"x"})), "y");
  EXPECT_EQ(Strings::trimStart("  a  "), "a  ");
  EXPECT_EQ(Strings::trimEnd("  a  "), "  a");
  // One character of the filler text is used, so the three missing places are all "*" and not
  // "*-*".
  EXPECT_EQ(Strings::padLeft("ab", 5, "*-"), "***ab");
  // A negative width pads on the opposite side, here to five characters in total.
  EXPECT_EQ(Strings::padLeft("ab", -5), "ab   ");
  EXPECT_EQ(Strings::padRight("abcdef", 3), "abcdef");
  EXPECT_EQ(Strings::padRight("ab", 4, ""), "ab");
  EXPECT_EQ(Strings::center("ab", 6), "  ab  ");
  // Three spaces are missing: one goes to the left and two to the right, as the odd one is put at
  // the end.
  EXPECT_EQ(Strings::center("ab", 5), " ab  ");
  EXPECT_EQ(Strings::center("ab", 3), "ab ");
  EXPECT_EQ(Strings::center("abc", 2), "abc");
  EXPECT_EQ(Strings::repeat("ab", 3), "ababab");
  // A count of 0 still returns the text once, not an empty string.
  EXPECT_EQ(Strings::repeat("ab", 0), "ab");
  // A negative position counts from the end: 6 - 2 = 4, so "X" goes in before "e". Positions
  // beyond the end append.
  EXPECT_EQ(Strings::insert("abcdef", -2, "X"), "abcdXef");
  EXPECT_EQ(Strings::insert("abcdef", 6, "X"), "abcdefX");
  EXPECT_EQ(Strings::insert("abcdef", 0, "X"), "Xabcdef");
  EXPECT_EQ(Strings::insert("abcdef", 10, "X"), "abcdefX");
}

TEST(Strings, Searches) {
  // The result is the index in the array of the first entry that occurs in the text, here "l" at
  // 1, not a position in "hello".
  EXPECT_EQ(Strings::indexOfAny("hello", syslib_test::array({"z", "l", "h"})), 1);
  EXPECT_EQ(Strings::indexOfAny("", syslib_test::array({"a"})), -1);
  // This one does return a text position: "b" is tried first and last occurs at 4, although "c"
  // occurs later, at 5.
  EXPECT_EQ(Strings::lastIndexOfAny("abcabc", syslib_test::array({"b", "c"})), 4);
  EXPECT_EQ(Strings::lastIndexOfAny("abcabc", syslib_test::array({})), -1);
  // A null array throws, while a null text just gives -1.
  EXPECT_THROW(Strings::lastIndexOfAny("abc", nullptr), runtime::Exception);
  EXPECT_EQ(Strings::lastIndexOfAny(runtime::null, syslib_test::array({"a"})), -1);
}

TEST(Strings, PrefixSuffixAndCompare) {
  EXPECT_TRUE(Strings::endsWith("Hello", "LO"));
  EXPECT_FALSE(Strings::startsWith("Hello", "he"));
  EXPECT_TRUE(Strings::startsWith("Hello", "HELLO"));
  EXPECT_TRUE(Strings::startsWith("x", ""));
  EXPECT_FALSE(Strings::startsWith(runtime::null, "a"));
  EXPECT_FALSE(Strings::endsWith("a", runtime::null));
  syslib::comparators::StringComparator c;
  // For equal lengths the text that sorts first gives 1, the reverse of the usual sign; a shorter
  // text gives -1.
  EXPECT_EQ(c.compare("abc", "abd"), 1);
  EXPECT_EQ(c.compare("abd", "abc"), -1);
  EXPECT_EQ(c.compare("ab", "abc"), -1);
  EXPECT_EQ(c.compare("ABC", "abc", true), 0);
  EXPECT_TRUE(c.ignoreCase);
  EXPECT_EQ(Strings::compare("ABC", "abc"), 0);
  // The flag has the opposite sense to the comparator's: true there ignores case, while true here
  // makes case count.
  EXPECT_NE(Strings::compare("ABC", "abc", true), 0);
}
