/*
 * Declares the display object that shows a BitmapData, holding a counted reference to it together
 * with the smoothing and snapping settings. Its overrides supply drawing, bounds, hit testing and
 * change detection.
 */
#pragma once

#include <string>

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"

namespace platform::display {

// Shows a BitmapData; several bitmaps may share one. Never an event target itself.
class Bitmap : public DisplayObject {
  RUNTIME_CLASS
 public:
  explicit Bitmap(runtime::Ref<BitmapData> bitmapData = nullptr, std::string pixelSnapping = "auto",
                  bool smoothing = false);

  const runtime::Ref<BitmapData>& bitmapData() const { return bitmapData_; }
  void setBitmapData(runtime::Ref<BitmapData> data);
  bool smoothing() const { return smoothing_; }
  void setSmoothing(bool v);
  const std::string& pixelSnapping() const { return pixelSnapping_; }
  void setPixelSnapping(std::string v) { pixelSnapping_ = std::move(v); }

  void renderContent(cairo_t* cr) const override;
  bool contentExtents(double& x0, double& y0, double& x1, double& y1) const override;
  bool contentContains(double x, double y, bool shapeFlag) const override;
  bool contentChanged() const override;

 private:
  // Checked before the picture's size is read, since width() and height() raise an error on a
  // disposed BitmapData.
  bool usable() const { return bitmapData_ && !bitmapData_->disposed(); }

  runtime::Ref<BitmapData> bitmapData_;
  std::string pixelSnapping_;
  bool smoothing_;
  // Real versions start at 1, so 0 marks a picture that has not been drawn yet.
  mutable uint64_t drawnVersion_ = 0;
};

}  // namespace platform::display
