/*
 * Tweens the 20 numbers of a filter's colour matrix. _onInitTween obtains the filter through
 * _initFilter and copies its matrix, and endMatrix builds the goal by multiplying one effect after
 * another onto a base matrix. An EndArrayPlugin interpolates the copy in place, and setRatio
 * assigns it to the filter before the base class takes its turn.
 */
#include "tween/plugins/ColorMatrixFilterPlugin.h"

#include <cmath>
#include <numbers>

#include "runtime/core/Conversions.h"
#include "runtime/core/Reflect.h"
#include "runtime/core/Trace.h"

namespace tween::plugins {

using runtime::Array;
using runtime::Value;

namespace {

ColorMatrixFilterPlugin::Matrix matrixOf(const std::vector<double>& values) {
  auto m = runtime::make<Array>();
  for (double v : values) m->push(v);
  return m;
}

ColorMatrixFilterPlugin::Matrix copyOf(const ColorMatrixFilterPlugin::Matrix& m) {
  return runtime::make<Array>(m->items());
}

}  // namespace

const std::vector<std::string>& ColorMatrixFilterPlugin::_propNames() {
  // Stays empty because the matrix is tweened by _matrixTween and not by name through the base
  // class.
  static const std::vector<std::string> names;
  return names;
}

const std::vector<double>& ColorMatrixFilterPlugin::_idMatrix() {
  static const std::vector<double> identity{1, 0, 0, 0, 0, 0, 1, 0, 0, 0,
                                            0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
  return identity;
}

ColorMatrixFilterPlugin::ColorMatrixFilterPlugin() : FilterPlugin("colorMatrixFilter") {}

bool ColorMatrixFilterPlugin::_onInitTween(const Value& target, const Value& value,
                                           BasicTween& tween) {
  // Passes on just the placement settings; the colour settings are read later by endMatrix.
  auto placement = runtime::vars({{"remove", runtime::getProperty(value, "remove")},
                                  {"index", runtime::getProperty(value, "index")},
                                  {"addFilter", runtime::getProperty(value, "addFilter")}});
  const runtime::ClassInfo& type = filterClass("platform.filters::ColorMatrixFilter");
  // A new filter starts from the identity matrix, which leaves colours unchanged.
  _initFilter(target, placement, tween, type, makeFilter(type, {{"matrix", matrixOf(_idMatrix())}}),
              _propNames());
  if (!_filter) {
    runtime::trace("FILTER NULL! ");
    return true;
  }
  _matrix = _filter->getProperty("matrix").asRef<Array>();
  if (!_matrix) runtime::throwNullReference();
  // The tween writes into this copy, so the array obtained from the filter is left as it was.
  _matrix = copyOf(_matrix);
  _matrixTween = runtime::make<EndArrayPlugin>();
  // _matrix must be set by now, since a relative goal is built on it. The goal array is needed for
  // this call only, because start and change are stored as numbers.
  _matrixTween->_init(_matrix, *endMatrix(value));
  return true;
}

ColorMatrixFilterPlugin::Matrix ColorMatrixFilterPlugin::endMatrix(const Value& value) const {
  auto number = [&value](std::string_view name) {
    return runtime::getProperty(value, name).toNumber();
  };
  // A matrix given outright wins, and the other colour settings are ignored.
  if (auto given = runtime::getProperty(value, "matrix").asRef<Array>()) return given;
  Matrix end = runtime::getProperty(value, "relative").looseEquals(true) ? copyOf(_matrix)
                                                                         : matrixOf(_idMatrix());
  // The order matters, as each effect works on the result of those before it. Brightness 1.1
  // (offset 10) followed by contrast 1.99 (factor 2, offset -128) gives an offset of -108; the
  // reverse order would give -118.
  end = setBrightness(end, number("brightness"));
  end = setContrast(end, number("contrast"));
  end = setHue(end, number("hue"));
  end = setSaturation(end, number("saturation"));
  end = setThreshold(end, number("threshold"));
  if (!std::isnan(number("colorize"))) end = colorize(end, number("colorize"), number("amount"));
  return end;
}

void ColorMatrixFilterPlugin::setRatio(double v) {
  if (!_filter) return;  // nothing was placed, so nothing is tweened
  if (_matrixTween) {
    _matrixTween->setRatio(v);
    // Needed because the interpolation changed the copy and not the filter itself.
    _filter->setProperty("matrix", _matrix);
  }
  FilterPlugin::setRatio(v);
}

ColorMatrixFilterPlugin::Matrix ColorMatrixFilterPlugin::applyMatrix(const Matrix& m,
                                                                     const Matrix& m2) {
  if (!m || !m2) return m2;
  auto at = [](const Matrix& a, uint32_t i) { return a->get(i).toNumber(); };
  auto result = runtime::make<Array>();
  for (uint32_t r = 0; r < 4; ++r) {
    for (uint32_t c = 0; c < 5; ++c) {
      // Multiplies as if both matrices had a fifth row of 0, 0, 0, 0, 1. That row would carry the
      // offset of m into the last column, so it is added there separately: an offset of 10.9 adds
      // 10.
      double v = at(m, 5 * r) * at(m2, c) + at(m, 5 * r + 1) * at(m2, c + 5) +
                 at(m, 5 * r + 2) * at(m2, c + 10) + at(m, 5 * r + 3) * at(m2, c + 15);
      if (c == 4) v += runtime::toInt32(at(m, 5 * r + 4));
      result->push(v);
    }
  }
  return result;
}

ColorMatrixFilterPlugin::Matrix ColorMatrixFilterPlugin::colorize(const Matrix& m, double color,
                                                                  double amount) {
  if (std::isnan(color)) return m;
  if (std::isnan(amount)) amount = 1;
  uint32_t rgb = runtime::toUint32(color);
  // Splits the packed colour into fractions: 0xFF8000 gives r = 1, g = about 0.502 and b = 0.
  double r = ((rgb >> 16) & 0xFF) / 255.0, g = ((rgb >> 8) & 0xFF) / 255.0,
         b = (rgb & 0xFF) / 255.0, inv = 1 - amount;
  double R = _lumR, G = _lumG, B = _lumB;
  // Blends the identity, weighted by inv, with a matrix that paints the pixel's luminance in the
  // colour. Amount 0 changes nothing; amount 1 turns white into the colour itself, as the three
  // luminance weights add up to 1.
  return applyMatrix(matrixOf({inv + amount * r * R,
                               amount * r * G,
                               amount * r * B,
                               0,
                               0,
                               amount * g * R,
                               inv + amount * g * G,
                               amount * g * B,
                               0,
                               0,
                               amount * b * R,
                               amount * b * G,
                               inv + amount * b * B,
                               0,
                               0,
                               0,
                               0,
                               0,
                               1,
                               0}),
                     m);
}

ColorMatrixFilterPlugin::Matrix ColorMatrixFilterPlugin::setBrightness(const Matrix& m, double n) {
  if (std::isnan(n)) return m;
  // 1 is neutral; 1.5 adds 50 to each colour channel and 0.5 takes 50 away.
  double k = n * 100 - 100;
  return applyMatrix(matrixOf({1, 0, 0, 0, k, 0, 1, 0, 0, k, 0, 0, 1, 0, k, 0, 0, 0, 1, 0}), m);
}

ColorMatrixFilterPlugin::Matrix ColorMatrixFilterPlugin::setContrast(const Matrix& m, double n) {
  if (std::isnan(n)) return m;
  // The offset keeps mid-grey 128 in place while other levels move away from it or towards it. For
  // n = 1.99, s is 2 and o is -128, so 192 becomes 256 and 128 stays.
  double s = n + 0.01, o = 128 * (1 - s);
  return applyMatrix(matrixOf({s, 0, 0, 0, o, 0, s, 0, 0, o, 0, 0, s, 0, o, 0, 0, 0, 1, 0}), m);
}

ColorMatrixFilterPlugin::Matrix ColorMatrixFilterPlugin::setHue(const Matrix& m, double n) {
  if (std::isnan(n)) return m;
  // The angle is in degrees. At 0 the cosine is 1 and the sine 0, which reduces the matrix below
  // to the identity. Each colour row adds up to 1 at any angle, so greys keep their level.
  double c = std::cos(n * std::numbers::pi / 180), s = std::sin(n * std::numbers::pi / 180);
  double R = _lumR, G = _lumG, B = _lumB;
  return applyMatrix(matrixOf({R + c * (1 - R) - s * R,
                               G - c * G - s * G,
                               B - c * B + s * (1 - B),
                               0,
                               0,
                               R - c * R + 0.143 * s,
                               G + c * (1 - G) + 0.14 * s,
                               B - c * B - 0.283 * s,
                               0,
                               0,
                               R - c * R - s * (1 - R),
                               G - c * G + s * G,
                               B + c * (1 - B) + s * B,
                               0,
                               0,
                               0,
                               0,
                               0,
                               1,
                               0}),
                     m);
}

ColorMatrixFilterPlugin::Matrix ColorMatrixFilterPlugin::setSaturation(const Matrix& m, double n) {
  if (std::isnan(n)) return m;
  // 1 gives the identity and 0 gives three equal luminance rows, hence grey. Values above 1 push
  // channels further from grey, and rows still add up to 1.
  double i = 1 - n, r = i * _lumR, g = i * _lumG, b = i * _lumB;
  return applyMatrix(
      matrixOf({r + n, g, b, 0, 0, r, g + n, b, 0, 0, r, g, b + n, 0, 0, 0, 0, 0, 1, 0}), m);
}

ColorMatrixFilterPlugin::Matrix ColorMatrixFilterPlugin::setThreshold(const Matrix& m, double n) {
  if (std::isnan(n)) return m;
  // Each colour channel becomes 256 times the luminance minus n, with n in 0..255 units. For n =
  // 128, luminance 128 gives 0 and 129 gives 256, past the top of the range, so the picture splits
  // into black and white.
  double r = 256 * _lumR, g = 256 * _lumG, b = 256 * _lumB, o = -256 * n;
  return applyMatrix(matrixOf({r, g, b, 0, o, r, g, b, 0, o, r, g, b, 0, o, 0, 0, 0, 1, 0}), m);
}

}  // namespace tween::plugins
