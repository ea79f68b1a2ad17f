/*
 * Checks the converters that turn one value into text and back: numbers, booleans, strings, dates
 * and null. Tables feed texts through `fromString` and values through `toString`, where a missing
 * text is an empty optional and not an empty string. Bad number and boolean text must give a
 * default value and a warning on the error stream, so those tests capture that stream around the
 * call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "runtime/core/Date.h"
#include "runtime/core/Error.h"
#include "runtime/core/Reflect.h"
#include "xmlmapper/BooleanConverter.h"
#include "xmlmapper/DateConverter.h"
#include "xmlmapper/NullConverter.h"
#include "xmlmapper/NumberConverter.h"
#include "xmlmapper/StringConverter.h"

using runtime::make;
using runtime::Value;

namespace {

// Gives an empty text when nothing was thrown, so a missing error fails the comparison with the
// expected message. Exceptions of other types pass through to the test framework.
std::string errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const runtime::Exception& e) {
    return e.error()->toString();
  }
  return "";
}

}  // namespace

TEST(SingleValueConverters, NumbersAndBooleansFromText) {
  auto number = make<xmlmapper::NumberConverter>();
  struct Case {
    std::string text;
    double value;
  } numbers[] = {{"12.5", 12.5}, {" 7 ", 7}, {"", 0}, {"0x10", 16}, {"-1e3", -1000}, {"abc", 0}};
  // Blanks around the number are ignored and a hexadecimal prefix is understood: "0x10" gives 16.
  // Empty text and "abc" both give 0.
  for (const auto& c : numbers) EXPECT_EQ(number->fromString(c.text).toNumber(), c.value) << c.text;
  EXPECT_EQ(number->toString(Value(3)), "3");
  EXPECT_EQ(number->toString(Value(0.5)), "0.5");
  EXPECT_EQ(number->toString(Value(1e21)), "1e+21");
  // NaN has no text form here and is treated like null.
  EXPECT_EQ(number->toString(Value(std::numeric_limits<double>::quiet_NaN())), std::nullopt);
  EXPECT_EQ(number->toString(runtime::null), std::nullopt);

  auto boolean = make<xmlmapper::BooleanConverter>();
  EXPECT_EQ(boolean->fromString("true").asBoolean(), true);
  EXPECT_EQ(boolean->fromString("false").asBoolean(), false);
  // Only the exact lower-case "true" reads as true; other spellings give false without an error.
  for (const char* bad : {"True", "1", "yes", ""})
    EXPECT_EQ(boolean->fromString(bad).asBoolean(), false) << bad;
  EXPECT_EQ(make<xmlmapper::StringConverter>()->fromString("").asString(), "");
}

// Bad text reads as the converter's empty value and leaves one warning naming it in the log.
TEST(SingleValueConverters, BadTextIsLoggedNotRaised) {
  // The read is kept as a function so that it runs after the capture has started; a value made in
  // the table would log too early.
  struct Case {
    std::function<Value()> read;
    std::string warning;
  } cases[] = {
      {[] { return make<xmlmapper::NumberConverter>()->fromString("many"); },
       "[xmlmapper] Warning: \"many\" is no Number; read as 0.\n"},
      {[] { return make<xmlmapper::BooleanConverter>()->fromString("yes"); },
       "[xmlmapper] Warning: \"yes\" is no Boolean; read as false.\n"},
      {[] { return make<xmlmapper::NumberConverter>()->fromString(std::string(5000, 'x')); },
       "[xmlmapper] Warning: \"" + std::string(64, 'x') + "...\" is no Number; read as 0.\n"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    Value v = c.read();
    // The whole output is compared, so a second warning would fail too. The text of 5000 letters
    // shows that a long value is cut to 64 characters and "..." in the message.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.warning);
    // The defaults 0 and false both convert to false, so one check covers both converters.
    EXPECT_FALSE(v.toBoolean()) << c.warning;
  }
  // Empty number text also gives 0, but unlike "many" it counts as good and leaves no warning.
  testing::internal::CaptureStderr();
  make<xmlmapper::BooleanConverter>()->fromString("false");
  make<xmlmapper::NumberConverter>()->fromString("");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "good text is read without a word";
}

TEST(SingleValueConverters, DatesInLocalTime) {
  auto date = make<xmlmapper::DateConverter>();
  EXPECT_EQ(xmlmapper::DateConverter::addLeadingZero(0), "00");
  EXPECT_EQ(xmlmapper::DateConverter::addLeadingZero(7), "07");
  EXPECT_EQ(xmlmapper::DateConverter::addLeadingZero(12), "12");
  struct Case {
    runtime::Ref<runtime::Date> date;
    std::string text;
  } cases[] = {
      {make<runtime::Date>(2013, 4, 4, 9, 5, 3, 7), "2013-05-04 09:05:03.7"},
      {make<runtime::Date>(2013, 4, 4, 9, 5, 3, 120), "2013-05-04 09:05:03.120"},
      {make<runtime::Date>(1999, 11, 31, 23, 59, 59, 999), "1999-12-31 23:59:59.999"},
  };
  // Months count from 0 in the constructor and from 1 in the text, so 4 is written as "05".
  // Milliseconds are not padded: 7 is written ".7" and must read back as 7 ms, not 700, which the
  // comparison of times checks.
  for (const auto& c : cases) {
    EXPECT_EQ(date->toString(Value(c.date)), c.text);
    EXPECT_EQ(date->fromString(c.text).as<runtime::Date>()->getTime(), c.date->getTime()) << c.text;
  }
  // Fields out of range roll over: month 13 is January, day 0 the last of the month before.
  EXPECT_EQ(date->toString(date->fromString("2013-13-00 24:00:00.0")), "2014-01-01 00:00:00.0");
  // One wrong character in the year spoils the whole date; the result is still a date object, but
  // its time is NaN.
  EXPECT_TRUE(std::isnan(date->fromString("20x3-01-01").as<runtime::Date>()->getTime()));
  EXPECT_EQ(date->toString(runtime::null), std::nullopt);
  // A value that is not a date raises the null reference error, while null itself, checked just
  // above, simply has no text.
  EXPECT_EQ(
      errorOf([&] { date->toString(Value(5)); }),
      "TypeError: Error #1009: Cannot access a property or method of a null object reference.");
}

TEST(SingleValueConverters, TypeTests) {
  auto number = make<xmlmapper::NumberConverter>();
  auto string = make<xmlmapper::StringConverter>();
  EXPECT_TRUE(number->canConvert(&runtime::intClass()));
  EXPECT_TRUE(number->canConvert(&runtime::numberClass()));
  EXPECT_FALSE(string->canConvert(&runtime::intClass()));
  EXPECT_TRUE(make<xmlmapper::DateConverter>()->canConvert(&runtime::Date::staticClassInfo()));
  // The null class belongs to this converter alone among those asked here.
  EXPECT_TRUE(make<xmlmapper::NullConverter>()->canConvert(nullptr));
  EXPECT_FALSE(make<xmlmapper::NullConverter>()->canConvert(&runtime::stringClass()));
  auto boolean = make<xmlmapper::BooleanConverter>();
  // The other converters do not answer false for a null class: they throw, so a caller has to deal
  // with null before asking them.
  for (xmlmapper::ISingleValueConverter* c :
       std::initializer_list<xmlmapper::ISingleValueConverter*>{number.get(), string.get(),
                                                                boolean.get()})
    EXPECT_EQ(errorOf([&] { c->canConvert(nullptr); }),
              "TypeError: Error #1007: Instantiation attempted on a non-constructor.");
}
