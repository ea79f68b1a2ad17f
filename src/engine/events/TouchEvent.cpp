/*
 * Answers listeners' questions about the touches of one pass and delivers the event along their
 * bubble chains. The queries go through `forEachTouchOf`, which picks touches by target and phase
 * in list order until its callback returns false. `dispatch` takes one chain per call;
 * `visitedObjects_` carries over between calls and is not cleared, so an event object serves one
 * pass only.
 */
#include "engine/events/TouchEvent.h"

#include <algorithm>

#include "engine/display/DisplayObject.h"
#include "engine/events/TouchPhase.h"

namespace engine::events {

using runtime::Ref;

RUNTIME_DEFINE_CLASS(TouchEvent, "engine.events::TouchEvent",
                     c.base<Event>()
                         .accessor("timestamp", &TouchEvent::timestamp)
                         .accessor("shiftKey", &TouchEvent::shiftKey)
                         .accessor("ctrlKey", &TouchEvent::ctrlKey))

TouchEvent::TouchEvent(std::string type, std::shared_ptr<const TouchList> touches, bool shiftKey,
                       bool ctrlKey, bool bubbles)
    : Event(std::move(type), bubbles),
      touches_(touches ? std::move(touches) : std::make_shared<const TouchList>()),
      shiftKey_(shiftKey),
      ctrlKey_(ctrlKey) {
  // A touch without a time yet holds NAN. With the running value as first argument `std::max`
  // keeps it; swapped, NAN would win.
  for (const auto& touch : *touches_) timestamp_ = std::max(timestamp_, touch->timestamp());
}

template <class F>
void TouchEvent::forEachTouchOf(const display::DisplayObject* target, Phase phase, F f) const {
  for (const auto& touch : *touches_) {
    if (touch->isTouching(target) && (!phase || touch->phase() == *phase) && !f(touch)) return;
  }
}

TouchEvent::TouchList TouchEvent::getTouches(const display::DisplayObject* target,
                                             Phase phase) const {
  TouchList result;
  return getTouches(target, phase, result);
}

TouchEvent::TouchList& TouchEvent::getTouches(const display::DisplayObject* target, Phase phase,
                                              TouchList& result) const {
  forEachTouchOf(target, phase, [&](const Ref<Touch>& touch) {
    result.push_back(touch);
    return true;
  });
  return result;
}

Touch* TouchEvent::getTouch(const display::DisplayObject* target, Phase phase, int id) const {
  Touch* found = nullptr;
  forEachTouchOf(target, phase, [&](const Ref<Touch>& touch) {
    if (id < 0 || touch->id() == id) found = touch.get();
    return !found;
  });
  return found;
}

bool TouchEvent::interactsWith(const display::DisplayObject* target) const {
  bool interacts = false;
  forEachTouchOf(target, std::nullopt, [&](const Ref<Touch>& touch) {
    // An ended touch does not finish the walk, since a later one may still be active.
    interacts = touch->phase() != TouchPhase::ENDED;
    return !interacts;
  });
  return interacts;
}

void TouchEvent::dispatch(const Touch::BubbleChain& chain) {
  if (chain.empty()) return;
  // Without bubbling just the first element of the chain is reached.
  const size_t count = bubbles() ? chain.size() : 1;
  Ref<EventDispatcher> previousTarget(target());
  setTarget(chain[0].get());
  // By index and with a held reference: listeners may change the tree and so the chain.
  for (size_t i = 0; i < count && i < chain.size(); ++i) {
    Ref<EventDispatcher> element = chain[i];
    if (std::find(visitedObjects_.begin(), visitedObjects_.end(), element) !=
        visitedObjects_.end()) {
      // Skips rather than stops: an element met on an earlier chain may have ancestors that were
      // not reached then.
      continue;
    }
    const bool stop = element->invokeEvent(*this);
    visitedObjects_.push_back(element);
    // Ends this chain only. The elements after it stay unrecorded, so another chain can still
    // deliver to them.
    if (stop) break;
  }
  setTarget(previousTarget.get());
}

}  // namespace engine::events
