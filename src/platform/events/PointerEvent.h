#pragma once

#include <cmath>

#include "platform/events/Event.h"

namespace platform::events {

// What mouse and touch events share: the position under the pointer and the modifier keys.
// Positions are filled in by whoever dispatches the event.
class PointerEvent : public Event {
  RUNTIME_CLASS
 public:
  double localX() const { return localX_; }
  void setLocalX(double v) { localX_ = v; }
  double localY() const { return localY_; }
  void setLocalY(double v) { localY_ = v; }
  double stageX() const { return stageX_; }
  void setStageX(double v) { stageX_ = v; }
  double stageY() const { return stageY_; }
  void setStageY(double v) { stageY_ = v; }
  bool ctrlKey() const { return ctrlKey_; }
  void setCtrlKey(bool v) { ctrlKey_ = v; }
  bool altKey() const { return altKey_; }
  void setAltKey(bool v) { altKey_ = v; }
  bool shiftKey() const { return shiftKey_; }
  void setShiftKey(bool v) { shiftKey_ = v; }

 protected:
  PointerEvent(std::string type, bool bubbles, bool cancelable, double localX, double localY)
      : Event(std::move(type), bubbles, cancelable), localX_(localX), localY_(localY) {}
  // Copies the fields of this class into a clone.
  void copyPointerTo(PointerEvent& copy) const;

 private:
  double localX_, localY_;
  double stageX_ = NAN, stageY_ = NAN;
  bool ctrlKey_ = false, altKey_ = false, shiftKey_ = false;
};

}  // namespace platform::events
