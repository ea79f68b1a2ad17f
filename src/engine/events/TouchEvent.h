#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/Event.h"
#include "engine/events/Touch.h"

namespace engine::display {
class DisplayObject;
}

namespace engine::events {

// The "touch" event of one touch-processing pass. It shows the processor's own list of current
// touches (shared, not copied) and is delivered along the bubble chains of the touches that
// changed in the pass; every dispatcher receives it at most once, however many chains it is on.
// Listeners ask it which touches concern them. `data` stays null: the list is `touchList`.
class TouchEvent : public Event {
  RUNTIME_CLASS
 public:
  static constexpr const char* TOUCH = "touch";

  using TouchList = std::vector<runtime::Ref<Touch>>;
  using Phase = std::optional<std::string_view>;

  // A null list counts as empty.
  TouchEvent(std::string type, std::shared_ptr<const TouchList> touches, bool shiftKey = false,
             bool ctrlKey = false, bool bubbles = true);

  // The touches, in list order, whose target is `target` or inside it, in `phase` when given.
  TouchList getTouches(const display::DisplayObject* target, Phase phase = std::nullopt) const;
  // Appends to `result`, keeping what is in it; returns it.
  TouchList& getTouches(const display::DisplayObject* target, Phase phase, TouchList& result) const;
  // The first such touch, or the first with `id` when it is not negative; null when none.
  Touch* getTouch(const display::DisplayObject* target, Phase phase = std::nullopt,
                  int id = -1) const;
  // Whether a touch of `target` is not "ended" (hovering counts).
  bool interactsWith(const display::DisplayObject* target) const;
  // Event-package internal: delivers along one chain, skipping dispatchers already reached.
  void dispatch(const Touch::BubbleChain& chain);

  // The largest touch timestamp at creation, -1 without touches.
  double timestamp() const { return timestamp_; }
  // A new list with the touches.
  TouchList touches() const { return *touches_; }
  // The shared list itself.
  const TouchList& touchList() const { return *touches_; }
  bool shiftKey() const { return shiftKey_; }
  bool ctrlKey() const { return ctrlKey_; }

 private:
  template <class F>
  void forEachTouchOf(const display::DisplayObject* target, Phase phase, F f) const;

  std::shared_ptr<const TouchList> touches_;
  bool shiftKey_;
  bool ctrlKey_;
  double timestamp_ = -1.0;
  std::vector<runtime::Ref<EventDispatcher>> visitedObjects_;
};

}  // namespace engine::events
