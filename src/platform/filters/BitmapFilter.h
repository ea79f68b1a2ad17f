#pragma once

#include <cairo.h>

#include "runtime/core/ClassInfo.h"

namespace platform::filters {

// An effect applied to the picture of a display object as it is drawn: the object is drawn into
// a premultiplied ARGB image with room around it, and each filter of its list changes that image
// in turn.
class BitmapFilter : public runtime::Object {
  RUNTIME_CLASS
 public:
  // How many pixels the effect reaches past the drawn content on each side.
  struct Margins {
    int left = 0, top = 0, right = 0, bottom = 0;
    Margins& operator+=(const Margins& o);
  };

  virtual runtime::Ref<BitmapFilter> clone() const = 0;
  virtual Margins margins() const = 0;
  // Filters `image` (a premultiplied ARGB32 image surface) in place.
  virtual void apply(cairo_surface_t* image) const = 0;
};

}  // namespace platform::filters
