#pragma once

namespace syslib::numeric {

// Numeric helpers of the library (static only).
class Mathematics {
 public:
  static double interpolate(double value, double minimum, double maximum);
  static double map(double value, double minimum1, double maximum1, double minimum2,
                    double maximum2);
  // -1 below 0, else 1; NaN raises IllegalOperationError.
  static double sign(double n);
  static double ceil(double n, double floatCount);
  static int gcd(int i1, int i2);
  // NaN when the quotient is NaN or infinite.
  static double percentage(double value, double maximum);
  // `value` limited to [min, max]; a NaN bound means no bound on that side, NaN stays NaN.
  static double clamp(double value, double min, double max);
  static double floor(double n, double floatCount);
  static double normalize(double value, double minimum, double maximum);
  // Halves round toward positive infinity.
  static double round(double n, double floatCount);

 private:
  static double factor(double floatCount);
};

}  // namespace syslib::numeric
