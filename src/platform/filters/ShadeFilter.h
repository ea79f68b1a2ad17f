#pragma once

#include <cstdint>

#include "platform/filters/BitmapFilter.h"

namespace platform::filters {

// The common ground of glows and drop shadows: a blurred copy of the picture's shape, painted in
// one colour around the picture (or, `inner`, inside its edge), optionally moved by an offset.
// `knockout` keeps only the shade; `hideObject` leaves out the picture but keeps a whole outer
// shade.
class ShadeFilter : public BitmapFilter {
 public:
  ShadeFilter(uint32_t color, double alpha, double blurX, double blurY, double strength,
              int quality, bool inner, bool knockout);

  Margins margins() const override;
  void apply(cairo_surface_t* image) const override;

  // Adds the shared properties to the description of a derived class.
  template <class T>
  static runtime::ClassBuilder<T>& describe(runtime::ClassBuilder<T>& c) {
    return c.template variable<uint32_t>("color", &T::color)
        .template variable<double>("alpha", &T::alpha)
        .template variable<double>("blurX", &T::blurX)
        .template variable<double>("blurY", &T::blurY)
        .template variable<double>("strength", &T::strength)
        .template variable<int>("quality", &T::quality)
        .template variable<bool>("inner", &T::inner)
        .template variable<bool>("knockout", &T::knockout);
  }

  uint32_t color;
  double alpha, blurX, blurY, strength;
  int quality;
  bool inner, knockout;

 protected:
  // Where the shade lies relative to the picture, in whole pixels.
  virtual void offset(int& dx, int& dy) const;
  virtual bool hidesObject() const { return false; }
};

}  // namespace platform::filters
