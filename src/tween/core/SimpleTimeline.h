#pragma once

#include <vector>

#include "tween/core/Animation.h"

namespace tween::core {

// The smallest timeline: children in a doubly linked list by start time, rendered at their own
// times. The two roots are instances; the list owns its children through `_next`.
class SimpleTimeline : public Animation {
  RUNTIME_CLASS
 public:
  explicit SimpleTimeline(runtime::Ref<runtime::DynamicObject> vars = nullptr);
  ~SimpleTimeline() override;

  void render(double time, bool suppressEvents = false, bool force = false) override;
  // Links an animation at `time` (plus its delay), taking it out of any other timeline.
  virtual SimpleTimeline& insert(const runtime::Value& value, const runtime::Value& time = 0.0);
  SimpleTimeline& _remove(Animation& tween, bool skipDisable = false);
  virtual double rawTime() { return _totalTime; }

  runtime::Ref<Animation> _first;
  bool autoRemoveChildren = true;
  Animation* _last = nullptr;
  bool smoothChildTiming = true;
  bool _sortChildren = false;

 protected:
  // Renders one child at the parent time `time`, turning it around when the child is reversed.
  static void renderChild(Animation& child, double time, bool suppressEvents) {
    if (child._reversed) [[unlikely]]
      return renderReversed(child, time, suppressEvents);
    child.render((time - child._startTime) * child._timeScale, suppressEvents, false);
  }

 private:
  static void renderReversed(Animation& child, double time, bool suppressEvents);
  void releaseRemoved();

  int walking_ = 0;                               // renders of this timeline under way
  std::vector<runtime::Ref<Animation>> removed_;  // children taken out during them
};

}  // namespace tween::core
