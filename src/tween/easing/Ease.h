#pragma once

#include <cmath>
#include <limits>
#include <span>
#include <vector>

#include "runtime/core/Array.h"
#include "runtime/core/ClassInfo.h"
#include "runtime/core/Function.h"

namespace tween::easing {

// Maps a tween's linear progress to the ratio it blends by. Polynomial eases are described by a
// type (1 out, 2 in, 3 in-out) and a power so that a tween can evaluate them inline; subclasses
// override `getRatio`, and a plain function can be wrapped.
class Ease : public runtime::Object {
  RUNTIME_CLASS
 public:
  explicit Ease(runtime::Ref<runtime::Function> func = nullptr,
                runtime::Ref<runtime::Array> extraParams = nullptr, double type = 0,
                double power = 0);

  virtual double getRatio(double p);
  // A new ease of the same kind built from `args`; only the Back and Elastic eases have it.
  virtual runtime::Ref<Ease> config(std::span<const runtime::Value> args);

  // The closed polynomial form, shared with the tween's inline evaluation.
  static double polynomial(int type, int power, double p) {
    double r = type == 1 ? 1 - p : type == 2 ? p : p < 0.5 ? p * 2 : (1 - p) * 2;
    switch (power) {
      case 1:
        r *= r;
        break;
      case 2:
        r *= r * r;
        break;
      case 3:
        r *= r * r * r;
        break;
      case 4:
        r *= r * r * r * r;
        break;
      default:
        break;
    }
    return type == 1 ? 1 - r : type == 2 ? r : p < 0.5 ? r / 2 : 1 - r / 2;
  }
  using RatioFunction = double (*)(Ease&, double);
  // `getRatio` as a plain function.
  static double callGetRatio(Ease& ease, double p) { return ease.getRatio(p); }
  // This ease's ratio as a plain function: for a polynomial ease its closed form for the type and
  // power, which decides on neither per call; `callGetRatio` for any other.
  RatioFunction ratioFunction() const;

  int _power;
  bool _calcEnd = false;
  int _type;

 protected:
  static constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  double _p1 = kNaN;
  double _p2 = kNaN;
  double _p3 = kNaN;
  runtime::Ref<runtime::Function> _func;

  // The Elastic eases' settings: amplitude, period and the phase that makes the curve meet its
  // start (out) or end (in).
  static constexpr double _2PI = 6.283185307179586;
  void initElastic(double amplitude, double period, double defaultPeriod);
  double wave(double x) const { return std::sin((x - _p3) * _2PI / _p2); }

 private:
  // Wrapped functions without extra parameters share one argument list, written in place.
  static std::vector<runtime::Value>& _baseParams();
  std::vector<runtime::Value> ownParams_;
  bool sharedParams_;
};

// The first argument as a number, or `fallback` when it is absent.
double easeArg(std::span<const runtime::Value> args, size_t i, double fallback);

}  // namespace tween::easing
