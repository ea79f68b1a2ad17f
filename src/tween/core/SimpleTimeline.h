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
  void linksChanged() { aheadStale_ = true; }
  // How many children ahead a walk prefetches: enough to cover a miss to main memory with the
  // renders of the children in between.
  static constexpr size_t kLookAhead = 16;

  int walking_ = 0;                               // renders of this timeline under way
  std::vector<runtime::Ref<Animation>> removed_;  // children taken out during them
  // The children in list order, recorded by a walk and kept while the list stays as it is, so
  // that a walk can ask the cache for the child a few places on: the list's own links reach only
  // the next one, and waiting for each child's memory in turn would cost a frame most of its time
  // with thousands of children. Used for nothing else; any change of the list makes it stale.
  std::vector<Animation*> ahead_;
  bool aheadStale_ = true;
};

}  // namespace tween::core
