/*
 * Builds dates from local fields, from a time value and by class name, and reads them back through
 * the getters. Local fields are compared only with local getters, so the results do not depend on
 * the machine's time zone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/core/Date.h"

using namespace runtime;

TEST(Date, LocalFieldsRoundTripAndCarryOver) {
  Date d(2013, 4, 17, 10, 30, 0, 5);
  EXPECT_EQ(d.getFullYear(), 2013);
  EXPECT_EQ(d.getMonth(), 4);
  EXPECT_EQ(d.getDate(), 17);
  EXPECT_EQ(d.getHours(), 10);
  EXPECT_EQ(d.getMinutes(), 30);
  EXPECT_EQ(d.getMilliseconds(), 5);
  EXPECT_EQ(d.getDay(), 5);   // a Friday
  Date carried(2000, 12, 1);  // month 12 is January of the next year
  EXPECT_EQ(carried.getFullYear(), 2001);
  EXPECT_EQ(carried.getMonth(), 0);
  EXPECT_EQ(Date(d.getTime()).getTime(), d.getTime());
}

TEST(Date, InvalidDatesGiveNaN) {
  // Each entry is invalid in its own way: a NaN time, a NaN month, and 9e15 milliseconds, which
  // exceeds the ECMAScript limit of 8.64e15.
  for (auto d : {make<Date>(std::nan("")), make<Date>(2000, std::nan(""), 1), make<Date>(9e15)}) {
    EXPECT_TRUE(std::isnan(d->getTime()));
    EXPECT_TRUE(std::isnan(d->getFullYear()));
    EXPECT_TRUE(std::isnan(d->getMilliseconds()));
    EXPECT_EQ(d->toString(), "Invalid Date");
  }
}

TEST(Date, ConstructedByNameWithFields) {
  Value args[] = {2000, 0, 1};
  Ref<Object> made = ClassInfo::forName("Date")->construct(args);
  // The factory returns a plain Object reference, so the cast proves which class was built.
  auto* d = dynamic_cast<Date*>(made.get());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->getFullYear(), 2000);
  EXPECT_EQ(d->getHours(), 0);
}
