/*
 * Checks single-character classification, code conversion and constant tables in Char, and the
 * small forward scanner GenericParser. Char is used both through static tests, which take a text
 * and an index, and through objects whose value or code can be replaced. Each test builds its own
 * objects, so the order of the tests does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "syslib/Char.h"
#include "syslib/text/parser/GenericParser.h"

using syslib::Char;
using syslib::text::parser::GenericParser;

TEST(Char, Classification) {
  EXPECT_TRUE(Char::isSymbol(" ") && Char::isWhiteSpace(" "));
  EXPECT_TRUE(Char::isControl("\t") && Char::isWhiteSpace("\t"));
  // With the extended flag the range stops at 0xFE, while the parser's own isASCII accepts 0xFF,
  // so the two are not interchangeable.
  EXPECT_FALSE(Char::isASCII("\u00FF", 0, true));
  EXPECT_TRUE(Char::isASCII("\u00FE", 0, true));
  EXPECT_FALSE(Char::isASCII("\u0080", 0));
  EXPECT_TRUE(GenericParser::isASCII("\u00FF"));
  EXPECT_FALSE(Char::isLetter("\u00E9"));
  EXPECT_TRUE(Char::isUnicode("\u0100"));
  EXPECT_FALSE(Char::isUnicode("\u00FF"));
  EXPECT_TRUE(Char::isDigit("a5", 1));
  EXPECT_FALSE(Char::isDigit("5", 3));
  EXPECT_TRUE(Char::isHexDigit("f"));
  EXPECT_FALSE(Char::isHexDigit("g"));
  EXPECT_TRUE(Char::isContained("b", 0, "abc"));
  EXPECT_FALSE(Char("b").isContained(""));
  EXPECT_TRUE(Char::isWhiteSpace("\u3000"));
}

TEST(Char, CodesAndConversions) {
  EXPECT_EQ(Char("A").toHexadecimal(), "41");
  EXPECT_EQ(Char("\t").toHexadecimal(), "09");
  EXPECT_EQ(Char("\u3000").toHexadecimal(), "3000");
  EXPECT_EQ(Char("\t").toOctal(), "011");
  EXPECT_EQ(Char("A").toOctal(), "101");
  EXPECT_EQ(Char("").toHexadecimal(), "NaN");
  // Index 5 lies past the end of "abc", so there is no character and the code is NaN, which needs
  // isnan because NaN never equals itself.
  EXPECT_TRUE(std::isnan(Char("abc", 5).code()));
  runtime::Ref<Char> upper = runtime::adopt(Char("abc", 1).toUpper());
  EXPECT_EQ(upper->value(), "B");
  Char c;
  // Just the low 16 bits count: 0x10041 becomes 0x41, which is "A".
  c.setCode(0x10041);
  EXPECT_EQ(c.value(), "A");
  c.setValue("xyz");
  EXPECT_EQ(c.value(), "x");
}

TEST(Char, ConstantsAndAlphabets) {
  EXPECT_EQ(Char::controls()->length(), 33u);
  EXPECT_EQ(Char::symbols()->length(), 33u);
  EXPECT_EQ(Char::DEL()->code(), 0x7F);
  EXPECT_EQ(Char::tilde()->value(), "~");
  EXPECT_EQ(Char::alphabetics()->length(), 26u);
  EXPECT_EQ(Char::alphabeticsUpper()->get(25).toString(), "Z");
  EXPECT_EQ(Char::alphabetics().get(), Char::alphabetics().get());
}

TEST(GenericParser, ScansForward) {
  GenericParser p("ab");
  EXPECT_EQ(p.next(), "a");
  EXPECT_TRUE(p.hasMoreChar());
  EXPECT_EQ(p.next(), "b");
  EXPECT_FALSE(p.hasMoreChar());
  // Reading past the end yields an empty string yet still advances pos, so three calls on two
  // characters leave it at 3.
  EXPECT_EQ(p.next(), "");
  EXPECT_EQ(p.pos, 3u);
  GenericParser empty("");
  EXPECT_FALSE(empty.hasMoreChar());
  EXPECT_EQ(empty.next(), "");
  EXPECT_TRUE(GenericParser::isAlpha("q") && !GenericParser::isAlpha("") &&
              !GenericParser::isDigit("a"));
}
