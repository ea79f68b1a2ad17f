/*
 * Stores listeners per event type and delivers events to them. dispatchEvent sets the target, then
 * either calls this object's listeners through invokeEvent or lets bubbleEvent do so along the
 * parent chain. Listeners may add, remove or dispatch while they run, so lists are shared, chains
 * are fixed beforehand and references keep the participants alive. dispatchEventWith wraps all
 * this in a pooled event.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>

namespace engine::events {

using runtime::Ref;
using runtime::Value;

RUNTIME_DEFINE_CLASS(EventDispatcher, "engine.events::EventDispatcher",
                     c.factory<>()
                         .method("hasEventListener", &EventDispatcher::hasEventListener)
                         .method("dispatchEventWith", &EventDispatcher::dispatchEventWith))

namespace {

using Chain = std::vector<Ref<EventDispatcher>>;

std::vector<Chain>& chainPool() {
  static std::vector<Chain> chains;
  return chains;
}

// Returns a bubble chain to the pool however the dispatch ends.
struct ChainLease {
  Chain chain;
  ChainLease() {
    auto& pool = chainPool();
    if (!pool.empty()) {
      chain = std::move(pool.back());
      pool.pop_back();
    }
  }
  ~ChainLease() {
    // Clearing releases the objects but keeps the vector's capacity for the next dispatch.
    chain.clear();
    chainPool().push_back(std::move(chain));
  }
};

void callListener(runtime::Function& listener, Event& event) {
  const Value args[] = {Value(&event), event.data()};
  // The declared parameter count is clamped to the range 0 to 2: -1 gives 0, 1 stays 1 and 5 gives
  // 2.
  const size_t count = std::min<size_t>(static_cast<size_t>(std::max(listener.length(), 0)), 2);
  listener.call(std::span<const Value>(args, count));
}

}  // namespace

std::shared_ptr<EventDispatcher::ListenerList> EventDispatcher::listenersOf(
    const std::string& type) const {
  if (!listeners_) return nullptr;
  auto it = listeners_->find(type);
  return it == listeners_->end() ? nullptr : it->second;
}

void EventDispatcher::addEventListener(const std::string& type, const Listener& listener) {
  if (!listener) return;
  if (!listeners_) listeners_ = std::make_unique<decltype(listeners_)::element_type>();
  auto& list = (*listeners_)[type];
  if (!list) list = std::make_shared<ListenerList>();
  // A repeated listener is ignored and keeps its first place in the order.
  for (const auto& l : *list) {
    if (runtime::sameFunction(l, listener)) return;
  }
  list->push_back(listener);
}

void EventDispatcher::removeEventListener(const std::string& type, const Listener& listener) {
  auto list = listenersOf(type);
  if (!list) return;
  // A new list is built because a running invokeEvent may hold the old one. Removing the last
  // listener leaves an empty list under the type, hence the size checks in invokeEvent and
  // hasEventListener.
  auto remaining = std::make_shared<ListenerList>();
  for (const auto& l : *list) {
    if (!runtime::sameFunction(l, listener)) remaining->push_back(l);
  }
  (*listeners_)[type] = std::move(remaining);
}

void EventDispatcher::removeEventListeners(const std::string* type) {
  if (type && !type->empty() && listeners_)
    listeners_->erase(*type);
  else
    listeners_.reset();
}

void EventDispatcher::dispatchEvent(Event& event) {
  if (!event.bubbles() && !listenersOf(event.type())) return;
  // A listener may drop the last outside reference to the dispatcher or the event; both must
  // outlive the restore step below.
  Ref<EventDispatcher> keepAlive(this);
  Ref<Event> keepEvent(&event);
  // The previous target comes back however the dispatch ends, so an outer dispatch goes on
  // with the target it had.
  struct TargetRestore {
    Event& event;
    Ref<EventDispatcher> previous;
    ~TargetRestore() {
      if (previous) event.setTarget(previous.get());
    }
  } restore{event, Ref<EventDispatcher>(event.target())};
  event.setTarget(this);
  if (event.bubbles() && canBubble())
    bubbleEvent(event);
  else
    invokeEvent(event);
}

bool EventDispatcher::invokeEvent(Event& event) {
  auto list = listenersOf(event.type());
  const size_t n = list ? list->size() : 0;
  if (n == 0) return false;
  event.setCurrentTarget(this);
  for (size_t i = 0; i < n; ++i) {
    // The copy keeps the function alive and independent of the vector, which may reallocate when a
    // listener adds another.
    Listener listener = (*list)[i];
    callListener(*listener, event);
    if (event.stopsImmediatePropagation()) return true;
  }
  return event.stopsPropagation();
}

void EventDispatcher::bubbleEvent(Event& event) {
  ChainLease lease;
  for (EventDispatcher* d = this; d; d = d->bubbleParent()) lease.chain.emplace_back(d);
  for (const auto& member : lease.chain) {
    if (member->invokeEvent(event)) break;
  }
}

void EventDispatcher::dispatchEventWith(const std::string& type, bool bubbles, Value data) {
  // A bubbling event goes on regardless, as an object further up may be listening.
  if (!bubbles && !hasEventListener(type)) return;
  struct PoolReturn {
    Ref<Event> event;
    ~PoolReturn() { Event::toPool(std::move(event)); }
  } lease{Event::fromPool(type, bubbles, std::move(data))};
  dispatchEvent(*lease.event);
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
  auto list = listenersOf(type);
  return list && !list->empty();
}

}  // namespace engine::events
