#pragma once

#include <cstdint>
#include <string>

#include "platform/geom/Point.h"
#include "runtime/core/ClassInfo.h"

namespace gestures::core {

// The framework's record of one contact, in native stage coordinates.
class Touch : public runtime::Object {
  RUNTIME_CLASS
 public:
  explicit Touch(uint32_t id = 0);

  uint32_t id;
  // The display object the contact began on; null again once it ended or was cancelled.
  runtime::Ref<runtime::Object> target;
  double sizeX;
  double sizeY;
  double pressure;

  // Copies: changing a returned point leaves the touch alone.
  runtime::Ref<platform::geom::Point> location() const;
  runtime::Ref<platform::geom::Point> previousLocation() const;
  runtime::Ref<platform::geom::Point> beginLocation() const;
  // Current location minus begin location.
  runtime::Ref<platform::geom::Point> locationOffset() const;
  uint32_t time() const { return time_; }
  uint32_t beginTime() const { return beginTime_; }

  // The begin of the contact: location, begin and previous location and both times.
  void setLocation(double x, double y, uint32_t time);
  // A move, in place so that it allocates nothing.
  void updateLocation(double x, double y, uint32_t time);
  void setTime(uint32_t value) { time_ = value; }
  void setBeginTime(uint32_t value) { beginTime_ = value; }

  // Shares the location and begin location points with this touch; no previous location.
  runtime::Ref<Touch> clone() const;
  std::string toString() const override;

 private:
  runtime::Ref<platform::geom::Point> location_;
  runtime::Ref<platform::geom::Point> previousLocation_;
  runtime::Ref<platform::geom::Point> beginLocation_;
  uint32_t time_ = 0;
  uint32_t beginTime_ = 0;
};

}  // namespace gestures::core
