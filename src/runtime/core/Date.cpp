/*
 * Keeps a script date as one count of milliseconds and works out calendar fields from it on
 * demand, in the local time zone. Times given as a number or as fields pass through timeClip,
 * which makes NaN of what is out of range. The getters and toString go through localFields, where
 * NaN is caught before any calendar call. The class definition at the end exposes construction and
 * the getters to scripts.
 */
#include "runtime/core/Date.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace runtime {

namespace {

constexpr double kMaxTime = 8.64e15;  // the script's range of valid times, in ms either side of 1970

bool localFields(double time, std::tm& out) {
  if (std::isnan(time)) return false;
  // Rounds down, not toward zero, so that times before 1970 fall in the right second: -1 ms
  // belongs to second -1.
  std::time_t seconds = static_cast<std::time_t>(std::floor(time / 1000));
  return localtime_r(&seconds, &out) != nullptr;
}

}  // namespace

Date::Date()
    : time_(static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::system_clock::now().time_since_epoch())
                                    .count())) {}

Date::Date(double year, double month, double day, double hours, double minutes, double seconds,
           double milliseconds) {
  double fields[] = {year, month, day, hours, minutes, seconds, milliseconds};
  for (double f : fields) {
    // One bad field makes the whole date invalid. The limit also keeps the casts to int below
    // within range.
    if (!std::isfinite(f) || std::fabs(f) > 1e9) {
      time_ = std::nan("");
      return;
    }
  }
  std::tm tm{};
  tm.tm_year = static_cast<int>(std::trunc(year)) - 1900;
  tm.tm_mon = static_cast<int>(std::trunc(month));
  tm.tm_mday = static_cast<int>(std::trunc(day));
  tm.tm_hour = static_cast<int>(std::trunc(hours));
  tm.tm_min = static_cast<int>(std::trunc(minutes));
  tm.tm_sec = static_cast<int>(std::trunc(seconds));
  tm.tm_isdst = -1;  // let the zone rules decide
  // mktime carries out-of-range fields over: month 12 of 2013 becomes January 2014.
  std::time_t t = std::mktime(&tm);
  // std::tm has no milliseconds, so they are added afterwards; values above 999 or below 0 simply
  // shift the time.
  time_ = timeClip(static_cast<double>(t) * 1000 + std::trunc(milliseconds));
}

double Date::timeClip(double t) {
  if (!std::isfinite(t) || std::fabs(t) > kMaxTime) return std::nan("");
  return std::trunc(t) + 0.0;  // +0.0 turns -0 into 0
}

double Date::field(Field f) const {
  std::tm tm{};
  if (!localFields(time_, tm)) return std::nan("");
  switch (f) {
    case Field::Year:
      return tm.tm_year + 1900.0;
    case Field::Month:
      return tm.tm_mon;
    case Field::Day:
      return tm.tm_mday;
    case Field::Weekday:
      return tm.tm_wday;
    case Field::Hours:
      return tm.tm_hour;
    case Field::Minutes:
      return tm.tm_min;
    case Field::Seconds:
      return tm.tm_sec;
    case Field::Milliseconds:
      // Matches the rounding down in localFields, so the result is not negative before 1970: -1
      // gives -1 + 1000 = 999.
      return time_ - std::floor(time_ / 1000) * 1000;
  }
  return std::nan("");
}

std::string Date::toString() const {
  std::tm tm{};
  if (!localFields(time_, tm)) return "Invalid Date";
  char text[64];
  std::strftime(text, sizeof text, "%a %b %e %H:%M:%S GMT%z %Y", &tm);
  return text;
}

RUNTIME_DEFINE_CLASS(Date, "Date",
                     c.base<Object>()
                         .factoryFn([](std::span<const Value> args) -> Ref<Object> {
                           if (args.empty()) return make<Date>();
                           if (args.size() == 1) return make<Date>(args[0].toNumber());
                           // From two arguments on, they are fields. Missing ones keep these
                           // defaults, where the day is 1 because days count from 1; arguments
                           // after the seventh are ignored.
                           double f[7] = {0, 0, 1, 0, 0, 0, 0};
                           for (size_t i = 0; i < args.size() && i < 7; ++i) f[i] = args[i].toNumber();
                           return make<Date>(f[0], f[1], f[2], f[3], f[4], f[5], f[6]);
                         })
                         .accessor("time", &Date::getTime, &Date::setTime)
                         .method("getTime", &Date::getTime)
                         .method("getFullYear", &Date::getFullYear)
                         .method("getMonth", &Date::getMonth)
                         .method("getDate", &Date::getDate)
                         .method("getDay", &Date::getDay)
                         .method("getHours", &Date::getHours)
                         .method("getMinutes", &Date::getMinutes)
                         .method("getSeconds", &Date::getSeconds)
                         .method("getMilliseconds", &Date::getMilliseconds))

}  // namespace runtime
