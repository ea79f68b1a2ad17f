/*
 * Adds up the margins of filters side by side, and registers the abstract base that concrete
 * filters name as theirs.
 */
#include "platform/filters/BitmapFilter.h"

namespace platform::filters {

BitmapFilter::Margins& BitmapFilter::Margins::operator+=(const Margins& o) {
  left += o.left, top += o.top, right += o.right, bottom += o.bottom;
  return *this;
}

RUNTIME_DEFINE_CLASS(BitmapFilter, "platform.filters::BitmapFilter",
                     c.base<runtime::Object>().method("clone", &BitmapFilter::clone))

}  // namespace platform::filters
