#pragma once

#include <string>

#include "runtime/core/ClassInfo.h"

namespace runtime {

// The script's Date: a point in time in milliseconds since 1970 (UTC), read in local time.
// An invalid date holds NaN and gives NaN from every getter.
class Date : public Object {
  RUNTIME_CLASS
 public:
  // Now.
  Date();
  explicit Date(double time) : time_(timeClip(time)) {}
  // Local time fields; months count from 0 and out-of-range fields carry over, as in the script.
  Date(double year, double month, double day = 1, double hours = 0, double minutes = 0,
       double seconds = 0, double milliseconds = 0);

  double getTime() const { return time_; }
  void setTime(double time) { time_ = timeClip(time); }
  double getFullYear() const { return field(Field::Year); }
  double getMonth() const { return field(Field::Month); }
  double getDate() const { return field(Field::Day); }
  double getDay() const { return field(Field::Weekday); }
  double getHours() const { return field(Field::Hours); }
  double getMinutes() const { return field(Field::Minutes); }
  double getSeconds() const { return field(Field::Seconds); }
  double getMilliseconds() const { return field(Field::Milliseconds); }

  // "Fri May 17 10:30:00 GMT+0200 2013", or "Invalid Date".
  std::string toString() const override;
  Value valueOf() const override { return time_; }

 private:
  enum class Field { Year, Month, Day, Weekday, Hours, Minutes, Seconds, Milliseconds };
  static double timeClip(double t);
  double field(Field f) const;

  double time_;
};

}  // namespace runtime
