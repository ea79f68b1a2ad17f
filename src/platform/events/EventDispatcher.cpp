/*
 * Keeps listeners per event type, sorted by priority, and runs them for an event. `dispatchEvent`
 * fixes the route through the ancestors first, then walks it down, at the target and back up, with
 * `invokeListeners` doing the calls at each stop. Listeners may add, remove or release things
 * while they run, so dispatch works on copies and strong references, and removal marks the shared
 * `Listener` records that those copies still hold. Changes to the map end in `trackEnterFrame`,
 * which keeps the broadcaster's membership in step.
 */
#include "platform/events/EventDispatcher.h"

#include "runtime/core/ScratchVector.h"

#include <algorithm>
#include <utility>

#include "platform/events/EnterFrameBroadcaster.h"
#include "platform/events/EventPhase.h"
#include "runtime/core/Error.h"

namespace platform::events {

using runtime::Function;
using runtime::Ref;
using runtime::Value;

// A registration. Weak ones hold a plain function weakly, or a bound method that holds its
// object weakly; either way the listener is dead once what it calls is gone.
struct EventDispatcher::Listener {
  Ref<Function> strong;
  runtime::WeakRef<Function> weak;
  bool weakBinding = false;
  bool capture = false;
  int priority = 0;
  bool removed = false;

  // Gives a strong reference to call through, or null once the listener is dead. A weakly bound
  // method needs the extra check because its function object is still held here after its object
  // has gone.
  Ref<Function> function() const {
    if (!strong) return weak.lock();
    if (weakBinding && !strong->boundObject()) return nullptr;
    return strong;
  }
};

EventDispatcher::EventDispatcher(runtime::Object* target) : target_(target) {}

EventDispatcher::~EventDispatcher() {
  if (inEnterFrameBroadcast_) EnterFrameBroadcaster::remove(*this);
  // As in removeAllEventListeners: owners dying with their listeners may still call in here.
  auto dying = std::exchange(listeners_, {});
}

void EventDispatcher::addEventListener(const std::string& type, const Ref<Function>& listener,
                                       bool useCapture, int priority, bool useWeakReference) {
  if (!listener) runtime::raise<runtime::TypeError>("Parameter listener must be non-null.", 2007);
  ListenerList& list = listeners_[type];
  // Dead entries go before the duplicate search, so that search compares live functions.
  std::erase_if(list, [&](const std::shared_ptr<Listener>& l) {
    Ref<Function> f = l->function();
    if (f) return false;
    l->removed = true;  // dead weak listeners go on every change of the list
    return true;
  });
  for (const auto& l : list) {
    // A repeated registration returns here and keeps its old priority and strength, whatever the
    // new arguments say.
    if (l->capture == useCapture && runtime::sameFunction(l->function(), listener)) return;
  }
  auto entry = std::make_shared<Listener>();
  entry->capture = useCapture;
  entry->priority = priority;
  if (!useWeakReference) {
    entry->strong = listener;
  } else if (Ref<Function> bound = listener->weakBinding()) {
    // The bound function itself is held strongly, as this entry may be its only owner; its object
    // is what stays weak.
    entry->strong = bound;
    entry->weakBinding = true;
  } else {
    entry->weak = listener;
  }
  // Finds the first entry of strictly lower priority, so equals keep their order. With priorities
  // 5, 0, 0, a new 3 goes before the first 0 and a new 0 goes to the end.
  auto at = std::find_if(list.begin(), list.end(), [&](const std::shared_ptr<Listener>& l) {
    return l->priority < priority;
  });
  list.insert(at, std::move(entry));
  trackEnterFrame(type);
}

void EventDispatcher::removeEventListener(const std::string& type, const Ref<Function>& listener,
                                          bool useCapture) {
  auto it = listeners_.find(type);
  if (it == listeners_.end()) return;
  std::erase_if(it->second, [&](const std::shared_ptr<Listener>& l) {
    Ref<Function> f = l->function();
    bool gone = !f || (l->capture == useCapture && runtime::sameFunction(f, listener));
    if (gone) l->removed = true;  // a dispatch in progress skips it from now on
    return gone;
  });
  // An empty list must leave the map, because `trackEnterFrame` takes the presence of the key to
  // mean that someone is listening.
  if (it->second.empty()) listeners_.erase(it);
  trackEnterFrame(type);
}

void EventDispatcher::removeAllEventListeners() {
  // The listeners die after the map is empty: what they hold may remove listeners as it dies.
  auto removed = std::exchange(listeners_, {});
  // A dispatch in progress has its own copy of these records, and the flag is what makes it skip
  // them.
  for (auto& [type, list] : removed) {
    for (auto& l : list) l->removed = true;
  }
  trackEnterFrame(Event::ENTER_FRAME);
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
  auto it = listeners_.find(type);
  if (it == listeners_.end()) return false;
  // A list can still hold weak listeners whose function has died, so its being non-empty proves
  // nothing.
  return std::any_of(it->second.begin(), it->second.end(),
                     [](const std::shared_ptr<Listener>& l) { return bool(l->function()); });
}

bool EventDispatcher::willTrigger(const std::string& type) const {
  for (const EventDispatcher* d = this; d; d = d->eventParent()) {
    if (d->hasEventListener(type)) return true;
  }
  return false;
}

bool EventDispatcher::dispatchEvent(const Ref<Event>& event) {
  if (!event) runtime::raise<runtime::TypeError>("Parameter event must be non-null.", 2007);
  // A target left from an earlier or still running dispatch forces a clone. The result below is
  // then the clone's, and the caller's event does not show a prevented default.
  Ref<Event> e = event->target() ? event->clone() : event;
  // A listener may drop the last outside reference to this dispatcher.
  Ref<EventDispatcher> keepAlive(this);
  std::vector<Ref<EventDispatcher>> ancestors;
  // The route is fixed and held before any listener runs, so moving objects in the tree does not
  // alter it. It runs from the parent up to the root: for parent P under root R it is P, R, which
  // capturing walks backwards as R, P and bubbling forwards.
  for (EventDispatcher* p = eventParent(); p; p = p->eventParent()) ancestors.emplace_back(p);
  e->beginDispatch(Ref<runtime::Object>(eventTarget()));

  for (auto it = ancestors.rbegin(); it != ancestors.rend() && !e->isPropagationStopped(); ++it) {
    e->enter((*it)->eventTarget(), EventPhase::CAPTURING_PHASE);
    (*it)->invokeListeners(*e, true);
  }
  if (!e->isPropagationStopped()) {
    e->enter(eventTarget(), EventPhase::AT_TARGET);
    // With `capture` false, capture listeners registered on the target itself are not run by this
    // dispatch.
    invokeListeners(*e, false);
  }
  if (e->bubbles()) {
    for (auto it = ancestors.begin(); it != ancestors.end() && !e->isPropagationStopped(); ++it) {
      e->enter((*it)->eventTarget(), EventPhase::BUBBLING_PHASE);
      (*it)->invokeListeners(*e, false);
    }
  }
  // The target and phase stay readable after the dispatch.
  e->currentTarget_.reset();
  return !e->isDefaultPrevented();
}

bool EventDispatcher::dispatchAtTarget(const Ref<Event>& event) {
  if (!event) runtime::raise<runtime::TypeError>("Parameter event must be non-null.", 2007);
  Ref<EventDispatcher> keepAlive(this);
  // The event is reused without cloning, so a broadcast can pass one event to many dispatchers.
  // Each call sets a new target and clears the stop flags, so a stop in one dispatcher does not
  // silence the next.
  event->beginDispatch(Ref<runtime::Object>(eventTarget()));
  event->enter(eventTarget(), EventPhase::AT_TARGET);
  invokeListeners(*event, false);
  event->currentTarget_.reset();
  return !event->isDefaultPrevented();
}

void EventDispatcher::invokeListeners(Event& event, bool capture) {
  auto it = listeners_.find(event.type());
  if (it == listeners_.end()) return;
  // Listeners added from here on wait for the next dispatch; removed ones are flagged.
  runtime::ScratchVector<std::shared_ptr<Listener>> snapshot;
  snapshot->assign(it->second.begin(), it->second.end());
  Value arg[] = {Value(Ref<Event>(&event))};
  for (const auto& l : *snapshot) {
    if (l->removed || l->capture != capture) continue;
    // Locked just before the call, since an earlier listener may have released this one; the
    // reference also keeps the function alive if it removes itself.
    Ref<Function> f = l->function();
    if (!f) continue;
    f->call(arg);
    if (event.isImmediatePropagationStopped()) break;
  }
}

void EventDispatcher::trackEnterFrame(const std::string& type) {
  if (type != Event::ENTER_FRAME) return;
  bool listening = listeners_.count(type) != 0;
  // Acts on a change of state alone: the broadcaster does not check for duplicates, and a second
  // `add` would deliver each frame twice.
  if (listening == inEnterFrameBroadcast_) return;
  inEnterFrameBroadcast_ = listening;
  if (listening)
    EnterFrameBroadcaster::add(*this);
  else
    EnterFrameBroadcaster::remove(*this);
}

RUNTIME_DEFINE_CLASS(EventDispatcher, "platform.events::EventDispatcher",
                     c.base<runtime::Object>()
                         .factory<runtime::Object*>()
                         .method("addEventListener", &EventDispatcher::addEventListener)
                         .method("removeEventListener", &EventDispatcher::removeEventListener)
                         .method("hasEventListener", &EventDispatcher::hasEventListener)
                         .method("willTrigger", &EventDispatcher::willTrigger)
                         .method("dispatchEvent", &EventDispatcher::dispatchEvent))

}  // namespace platform::events
