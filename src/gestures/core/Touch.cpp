/*
 * Stores where and when a contact began, where it was before its last move and where it is now.
 * setLocation starts the record and updateLocation shifts it along, reusing the same points.
 * Readers receive copies, or null before the first location.
 */
#include "gestures/core/Touch.h"

#include <cmath>

namespace gestures::core {

using platform::geom::Point;
using runtime::Ref;

namespace {

Ref<Point> copyOf(const Ref<Point>& p) {
  return p ? p->clone() : nullptr;
}

}  // namespace

// NaN marks size and pressure as not yet set, which a zero could not.
Touch::Touch(uint32_t id) : id(id), sizeX(NAN), sizeY(NAN), pressure(NAN) {}

Ref<Point> Touch::location() const {
  return copyOf(location_);
}
Ref<Point> Touch::previousLocation() const {
  return copyOf(previousLocation_);
}
Ref<Point> Touch::beginLocation() const {
  return copyOf(beginLocation_);
}

// Needs a location to have been set. From (10, 20) to (13, 18) the result is (3, -2).
Ref<Point> Touch::locationOffset() const {
  return location_->subtract(beginLocation_);
}

void Touch::setLocation(double x, double y, uint32_t time) {
  location_ = runtime::make<Point>(x, y);
  // Three separate points are needed because updateLocation overwrites coordinates in place; a
  // shared point would move the begin location too.
  beginLocation_ = location_->clone();
  previousLocation_ = location_->clone();
  time_ = beginTime_ = time;
}

void Touch::updateLocation(double x, double y, uint32_t time) {
  if (!location_) return setLocation(x, y, time);
  // The old position must be saved before it is overwritten.
  previousLocation_->x = location_->x;
  previousLocation_->y = location_->y;
  location_->x = x;
  location_->y = y;
  time_ = time;
}

Ref<Touch> Touch::clone() const {
  auto copy = runtime::make<Touch>(id);
  copy->target = target;
  copy->sizeX = sizeX;
  copy->sizeY = sizeY;
  copy->pressure = pressure;
  copy->time_ = time_;
  copy->beginTime_ = beginTime_;
  copy->location_ = location_;
  copy->beginLocation_ = beginLocation_;
  return copy;
}

std::string Touch::toString() const {
  return "Touch [id: " + std::to_string(id) +
         ", location: " + (location_ ? location_->toString() : "null") + ", ...]";
}

RUNTIME_DEFINE_CLASS(Touch, "gestures.core::Touch", c.base<runtime::Object>().factory<uint32_t>())

}  // namespace gestures::core
