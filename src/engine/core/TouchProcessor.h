#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/Touch.h"
#include "platform/geom/Point.h"

namespace engine::display {
class DisplayObject;
class Stage;
}  // namespace engine::display
namespace engine::events {
class KeyboardEvent;
}
namespace platform::events {
class Event;
}

namespace engine::core {

class TouchMarker;

// Turns the native input the engine queues between frames into touches and "touch" events.
// Everything happens in `advanceTime`, in arrival order, in passes that hold at most one record
// per touch ID: touches are updated or created, taps counted, targets of beginning and hovering
// touches found by hit testing the root, and one TouchEvent is delivered per pass. Ended
// touches are then forgotten. The application going to the background ends every touch that is
// down; Ctrl (or Command) and Shift simulate a second finger (ID 1) shown by a TouchMarker.
// Touch ID 0 is the mouse.
class TouchProcessor : public runtime::Object {
  RUNTIME_CLASS
 public:
  using TouchList = std::vector<runtime::Ref<events::Touch>>;

  explicit TouchProcessor(display::Stage* stage);

  // Stops watching the application and the keyboard, disposes the marker (left on the stage).
  virtual void dispose();
  virtual void advanceTime(double passedTime);
  // Queues one native sample in stage coordinates for the next `advanceTime`.
  virtual void enqueue(int touchID, const std::string& phase, double globalX, double globalY,
                       double pressure = 1.0, double width = 1.0, double height = 1.0);
  // When the mouse hovers, queues a hover just outside the nearest stage edge so that it ends.
  virtual void enqueueMouseLeftStage();

  bool simulateMultitouch() const;
  // Creates the marker (invisible, on top of the stage; needs a GPU context) or removes and
  // disposes it.
  void setSimulateMultitouch(bool value);
  double multitapTime() const { return multitapTime_; }
  void setMultitapTime(double value) { multitapTime_ = value; }
  double multitapDistance() const { return multitapDistance_; }
  void setMultitapDistance(double value) { multitapDistance_ = value; }
  display::DisplayObject* root() const { return root_.get(); }
  void setRoot(display::DisplayObject* value);
  display::Stage* stage() const { return stage_.get(); }
  TouchMarker* touchMarker() const { return touchMarker_.get(); }

 protected:
  // One native sample: touch ID, phase, stage position, pressure and contact size.
  struct TouchData {
    int id;
    std::string phase;
    double globalX, globalY, pressure, width, height;
  };

  // Delivers one pass: hit tests, then the objects a hovering mouse left, then the chains of
  // `touches`.
  virtual void processTouches(const TouchList& touches, bool shiftDown, bool ctrlDown);

  // Newest first: records are added at the front and taken from the back.
  std::deque<TouchData> queue_;
  // In order of creation; every event of a pass shares this list.
  std::shared_ptr<TouchList> currentTouches_;

 private:
  // A hovering touch with its target and bubble chain from before the pass's hit test.
  struct HoverData {
    runtime::Ref<events::Touch> touch;
    runtime::Ref<display::DisplayObject> target;
    events::Touch::BubbleChain bubbleChain;
  };

  runtime::Ref<events::Touch> createOrUpdateTouch(const TouchData& data);
  void updateTapCount(events::Touch& touch);
  void addCurrentTouch(const runtime::Ref<events::Touch>& touch);
  events::Touch* getCurrentTouch(int touchID) const;
  static bool containsTouchWithID(const TouchList& touches, int touchID);
  void dropOldTaps();
  void onKey(events::KeyboardEvent* event);
  void onCtrlChanged(bool wasDown);
  void monitorInterruptions(bool enable);
  void onInterruption(const runtime::Ref<platform::events::Event>& event);

  runtime::Ref<display::Stage> stage_;
  runtime::Ref<display::DisplayObject> root_;
  double elapsedTime_ = 0.0;
  runtime::Ref<TouchMarker> touchMarker_;
  TouchList lastTaps_;
  bool shiftDown_ = false;
  bool ctrlDown_ = false;
  double multitapTime_ = 0.3;
  double multitapDistance_ = 25;
  // Scratch of one pass, emptied and refilled.
  TouchList updatedTouches_;
  std::vector<HoverData> hoveringTouchData_;
  platform::geom::Point helperPoint_;
};

}  // namespace engine::core
