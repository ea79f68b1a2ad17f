#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "platform/geom/Point.h"

namespace engine::display {
class DisplayObject;
}

namespace engine::events {

class TouchEvent;

// One finger, or the mouse, as the touch processor keeps it from frame to frame: stage position
// and the one before the last change, phase, tap count, time of the last update, pressure and
// contact size, and the target found when it began (or last hovered) with the target's
// ancestry at that moment (its bubble chain). The touch keeps its target alive.
class Touch : public runtime::Object {
  RUNTIME_CLASS
 public:
  using Point = platform::geom::Point;
  using BubbleChain = std::vector<runtime::Ref<EventDispatcher>>;

  explicit Touch(int id);

  // The position in `space`'s coordinates, mapped from the coordinates of its topmost ancestor.
  runtime::Ref<Point> getLocation(display::DisplayObject* space,
                                  runtime::Ref<Point> resultPoint = nullptr) const;
  runtime::Ref<Point> getPreviousLocation(display::DisplayObject* space,
                                          runtime::Ref<Point> resultPoint = nullptr) const;
  // Location minus previous location, in `space`'s coordinates.
  runtime::Ref<Point> getMovement(display::DisplayObject* space,
                                  runtime::Ref<Point> resultPoint = nullptr) const;
  // Whether `target` is the target or one of its ancestors at the time the target was set.
  bool isTouching(const display::DisplayObject* target) const;
  // "Touch 1: globalX=10, globalY=20, phase=began"
  std::string toString() const override;
  // A copy whose bubble chain is built anew from the target's present ancestry.
  runtime::Ref<Touch> clone() const;

  int id() const { return id_; }
  double previousGlobalX() const { return previousGlobalX_; }
  double previousGlobalY() const { return previousGlobalY_; }
  double globalX() const { return globalX_; }
  // The old value becomes the previous one (the new one as well the first time).
  void setGlobalX(double value);
  double globalY() const { return globalY_; }
  void setGlobalY(double value);
  int tapCount() const { return tapCount_; }
  void setTapCount(int value) { tapCount_ = value; }
  const std::string& phase() const { return phase_; }
  void setPhase(const std::string& value) { phase_ = value; }
  display::DisplayObject* target() const { return target_.get(); }
  // Rebuilds the bubble chain only when the target changes.
  void setTarget(display::DisplayObject* value);
  double timestamp() const { return timestamp_; }
  void setTimestamp(double value) { timestamp_ = value; }
  double pressure() const { return pressure_; }
  void setPressure(double value) { pressure_ = value; }
  double width() const { return width_; }
  void setWidth(double value) { width_ = value; }
  double height() const { return height_; }
  void setHeight(double value) { height_ = value; }

  // Event-package internal: delivers along the bubble chain itself; nothing without target.
  void dispatchEvent(TouchEvent& event);
  // A copy of the bubble chain.
  BubbleChain bubbleChain() const { return bubbleChain_; }

 private:
  void updateBubbleChain();
  runtime::Ref<Point> locationOf(display::DisplayObject* space, double x, double y,
                                 runtime::Ref<Point> resultPoint) const;

  int id_;
  double globalX_ = NAN, globalY_ = NAN;
  double previousGlobalX_ = NAN, previousGlobalY_ = NAN;
  int tapCount_ = 0;
  std::string phase_ = "hover";
  runtime::Ref<display::DisplayObject> target_;
  double timestamp_ = NAN;
  double pressure_ = 1.0, width_ = 1.0, height_ = 1.0;
  BubbleChain bubbleChain_;
};

}  // namespace engine::events
