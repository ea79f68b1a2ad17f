/*
 * Draws a shared BitmapData through cairo and reports its bounds, hits and changes to the display
 * code. Each draw records the version of the pixels it used, and contentChanged() compares that
 * with the current one. A missing or disposed picture draws nothing, has no extents and is never
 * hit.
 */
#include "platform/display/Bitmap.h"

namespace platform::display {

Bitmap::Bitmap(runtime::Ref<BitmapData> bitmapData, std::string pixelSnapping, bool smoothing)
    : bitmapData_(std::move(bitmapData)),
      pixelSnapping_(std::move(pixelSnapping)),
      smoothing_(smoothing) {}

void Bitmap::setBitmapData(runtime::Ref<BitmapData> data) {
  bitmapData_ = std::move(data);
  // The new picture may differ in size as well as in pixels.
  invalidate();
}

void Bitmap::setSmoothing(bool v) {
  smoothing_ = v;
  invalidate();
}

void Bitmap::renderContent(cairo_t* cr) const {
  if (!usable()) return;
  // Recorded in a const method, which is why the field is mutable.
  drawnVersion_ = bitmapData_->version();
  cairo_set_source_surface(cr, bitmapData_->surface(), 0, 0);
  // The filter belongs to the source pattern, so it must be set after the source.
  cairo_pattern_set_filter(cairo_get_source(cr),
                           smoothing_ ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
  cairo_rectangle(cr, 0, 0, bitmapData_->width(), bitmapData_->height());
  cairo_fill(cr);
}

bool Bitmap::contentExtents(double& x0, double& y0, double& x1, double& y1) const {
  if (!usable()) return false;
  x0 = y0 = 0;
  x1 = bitmapData_->width();
  y1 = bitmapData_->height();
  return true;
}

bool Bitmap::contentContains(double x, double y, bool) const {
  // The whole rectangle counts, transparent pixels too, as on the platform.
  return usable() && x >= 0 && y >= 0 && x < bitmapData_->width() && y < bitmapData_->height();
}

bool Bitmap::contentChanged() const {
  // Catches writes made directly to the shared BitmapData, which do not call invalidate() here.
  return usable() && bitmapData_->version() != drawnVersion_;
}

RUNTIME_DEFINE_CLASS(Bitmap, "platform.display::Bitmap",
                     c.base<DisplayObject>()
                         .factory<runtime::Ref<BitmapData>, std::string, bool>()
                         .accessor("bitmapData", &Bitmap::bitmapData, &Bitmap::setBitmapData)
                         .accessor("smoothing", &Bitmap::smoothing, &Bitmap::setSmoothing)
                         .accessor("pixelSnapping", &Bitmap::pixelSnapping,
                                   &Bitmap::setPixelSnapping))

}  // namespace platform::display
