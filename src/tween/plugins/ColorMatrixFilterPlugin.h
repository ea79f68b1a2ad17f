#pragma once

#include "runtime/core/Array.h"
#include "tween/plugins/EndArrayPlugin.h"
#include "tween/plugins/FilterPlugin.h"

namespace tween::plugins {

// "colorMatrixFilter": tweens the matrix of a display object's colour-matrix filter towards one
// built from brightness, contrast, hue, saturation, threshold and colorize settings (or given
// outright). A matrix is 20 numbers, four rows (red, green, blue, alpha) of four factors and an
// offset in 0..255 units.
class ColorMatrixFilterPlugin : public FilterPlugin {
 public:
  using Matrix = runtime::Ref<runtime::Array>;
  static constexpr double API = 2;
  static constexpr double _lumR = 0.212671;
  static constexpr double _lumG = 0.71516;
  static constexpr double _lumB = 0.072169;
  static const std::vector<std::string>& _propNames();
  static const std::vector<double>& _idMatrix();

  ColorMatrixFilterPlugin();

  bool _onInitTween(const runtime::Value& target, const runtime::Value& value,
                    BasicTween& tween) override;
  void setRatio(double v) override;

  // `m2` first, then `m`; `m2` unchanged when either is missing. Offsets of `m` count only with
  // their integer part.
  static Matrix applyMatrix(const Matrix& m, const Matrix& m2);
  // Each returns `m` itself when its number is NaN.
  static Matrix colorize(const Matrix& m, double color, double amount = 1);
  static Matrix setBrightness(const Matrix& m, double n);
  static Matrix setContrast(const Matrix& m, double n);
  static Matrix setHue(const Matrix& m, double n);
  static Matrix setSaturation(const Matrix& m, double n);
  static Matrix setThreshold(const Matrix& m, double n);

  Matrix _matrix;
  runtime::Ref<EndArrayPlugin> _matrixTween;

 private:
  Matrix endMatrix(const runtime::Value& value) const;
};

}  // namespace tween::plugins
