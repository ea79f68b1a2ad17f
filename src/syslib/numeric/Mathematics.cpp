/*
 * Implements stateless numeric helpers on doubles, apart from an integer gcd. Mapping between
 * ranges is built from normalizing and interpolating, and the decimal rounding functions share one
 * power-of-ten scale.
 */
#include "syslib/numeric/Mathematics.h"

#include <cmath>

#include "runtime/core/Conversions.h"
#include "runtime/core/Error.h"

namespace syslib::numeric {

double Mathematics::interpolate(double value, double minimum, double maximum) {
  return (maximum - minimum) * value + minimum;
}

// map(5, 0, 10, 100, 200) normalizes to 0.5 and interpolates to 150. Nothing is clamped, so a
// value outside the first range lands outside the second.
double Mathematics::map(double value, double minimum1, double maximum1, double minimum2,
                        double maximum2) {
  return interpolate(normalize(value, minimum1, maximum1), minimum2, maximum2);
}

double Mathematics::sign(double n) {
  if (std::isnan(n))
    runtime::raise<runtime::IllegalOperationError>(
        "Mathematics.sign, the passed-in value not must be NaN.");
  return n < 0 ? -1 : 1;
}

// A count of 2 gives 100; zero or a negative count gives 1, and 1.5 also gives 100 because the
// loop runs for 0 and 1.
double Mathematics::factor(double floatCount) {
  double f = 1;
  for (double counter = 0; counter < floatCount; ++counter) f *= 10;
  return f;
}

double Mathematics::ceil(double n, double floatCount) {
  if (std::isnan(n)) return n;
  double f = factor(floatCount);
  return std::ceil(n * f) / f;
}

double Mathematics::floor(double n, double floatCount) {
  if (std::isnan(n)) return n;
  double f = factor(floatCount);
  return std::floor(n * f) / f;
}

double Mathematics::round(double n, double floatCount) {
  if (std::isnan(n)) return n;
  double f = factor(floatCount);
  // 1.25 with one decimal becomes floor(12.5 + 0.5) / 10, which is 1.3; -2.5 with none becomes -2.
  return std::floor(n * f + 0.5) / f;
}

int Mathematics::gcd(int i1, int i2) {
  if (i2 == 0 || i1 == i2) return i1;
  while (i2 != 0) {
    // For 12 and 18 the pairs run (18, 12), (12, 6), (6, 0), giving 6. Taking the remainder in
    // double avoids the undefined integer case of the smallest int by -1.
    int r = runtime::toInt32(std::fmod(static_cast<double>(i1), static_cast<double>(i2)));
    i1 = i2;
    i2 = r;
  }
  return i1;
}

double Mathematics::percentage(double value, double maximum) {
  double p = value / maximum * 100;
  return std::isfinite(p) ? p : NAN;
}

double Mathematics::clamp(double value, double min, double max) {
  if (std::isnan(value)) return value;
  // A NaN bound is no bound on its side (a bound equal to the value would make it a bound).
  double upper = std::isnan(max) ? INFINITY : max;
  double lower = std::isnan(min) ? -INFINITY : min;
  // The lower bound is applied last, so it wins when min exceeds max: clamp(5, 10, 0) gives 10.
  return runtime::jsMax(lower, runtime::jsMin(value, upper));
}

double Mathematics::normalize(double value, double minimum, double maximum) {
  return (value - minimum) / (maximum - minimum);
}

}  // namespace syslib::numeric
