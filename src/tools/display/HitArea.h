#pragma once

#include <string>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace tools::display {

// An invisible circular touch zone: points hit it when they lie closer to its position than
// image_size / 2 × scaleX, in its parent's coordinates.
class HitArea : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  using Point = platform::geom::Point;

  explicit HitArea(std::string title = "") : title(std::move(title)) {}

  // Shows the zone's picture, centred and scaled with the area; once.
  void show();
  // Strict: a point exactly on the rim misses.
  bool hit(const Point& point) const;
  // `point` in stage coordinates; the area needs a parent.
  bool globalHit(const Point& point);
  double distance(const Point& point) const;
  // The value last given; setting it scales the area so that its hit radius becomes `value`.
  double radius() const { return _radius; }
  void setRadius(double value);

  int image_size = 100;
  runtime::Ref<engine::display::Image> image;
  std::string title;

 private:
  double _radius = 100;
};

}  // namespace tools::display
