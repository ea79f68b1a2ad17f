/*
 * Walks a list of animatables and hands them the same time step, while the objects and their
 * callbacks may change that list. add() stores an object and, if it is an event dispatcher,
 * listens for its removal event; onRemove() then empties the slot and starts a completed tween's
 * successor. tween() configures a pooled Tween and delayCall() a DelayedCall, and both go through
 * add(). Removal writes null into the slot, so indexes stay valid until advanceTime() compacts the
 * list.
 */
#include "engine/animation/Juggler.h"

#include "runtime/core/Error.h"
#include "runtime/core/Reflect.h"

namespace engine::animation {

using events::Event;
using events::EventDispatcher;
using runtime::Ref;
using runtime::Value;

RUNTIME_DEFINE_CLASS(Juggler, "engine.animation::Juggler",
                     c.base<runtime::Object>().implements<IAnimatable>().factory<>().accessor(
                         "elapsedTime", &Juggler::elapsedTime))

Juggler::Juggler()
    : onRemoveListener_(runtime::method(this, &Juggler::onRemove)->weakBinding()),
      onPooledTweenCompleteListener_(
          runtime::method(this, &Juggler::onPooledTweenComplete)->weakBinding()) {}

// Callers rule out null first, since a null pointer would match an emptied slot.
int Juggler::indexOf(const IAnimatable* object) const {
  for (size_t i = 0; i < objects_.size(); ++i) {
    if (objects_[i].get() == object) return static_cast<int>(i);
  }
  return -1;
}

void Juggler::add(const Ref<IAnimatable>& object) {
  if (!object || indexOf(object.get()) >= 0) return;
  objects_.push_back(object);
  if (auto* dispatcher = dynamic_cast<EventDispatcher*>(object.get()))
    dispatcher->addEventListener(Event::REMOVE_FROM_JUGGLER, onRemoveListener_);
}

bool Juggler::contains(const IAnimatable* object) const {
  return object && indexOf(object) >= 0;
}

void Juggler::forget(IAnimatable& object) {
  if (auto* dispatcher = dynamic_cast<EventDispatcher*>(&object))
    dispatcher->removeEventListener(Event::REMOVE_FROM_JUGGLER, onRemoveListener_);
}

void Juggler::remove(IAnimatable* object) {
  if (!object) return;
  forget(*object);
  const int index = indexOf(object);
  // The slot is emptied, not erased: erasing would shift later objects under a running walk and
  // make it skip one.
  if (index >= 0) objects_[static_cast<size_t>(index)] = nullptr;
}

void Juggler::removeTweens(const Value& target) {
  if (target.isNullish()) return;
  for (size_t i = objects_.size(); i-- > 0;) {
    auto* tween = dynamic_cast<Tween*>(objects_[i].get());
    if (tween && tween->target().strictEquals(target)) {
      forget(*tween);
      objects_[i] = nullptr;
    }
  }
}

bool Juggler::containsTweens(const Value& target) const {
  if (target.isNullish()) return false;
  for (size_t i = objects_.size(); i-- > 0;) {
    auto* tween = dynamic_cast<Tween*>(objects_[i].get());
    if (tween && tween->target().strictEquals(target)) return true;
  }
  return false;
}

void Juggler::purge() {
  for (size_t i = objects_.size(); i-- > 0;) {
    if (objects_[i]) forget(*objects_[i]);
    objects_[i] = nullptr;
  }
}

Ref<DelayedCall> Juggler::delayCall(const Ref<runtime::Function>& call, double delay,
                                    std::vector<Value> args) {
  if (!call) return nullptr;
  auto delayedCall =
      runtime::make<DelayedCall>(call, delay, runtime::make<runtime::Array>(std::move(args)));
  add(delayedCall);
  return delayedCall;
}

void Juggler::tween(const Value& target, double time,
                    const Ref<runtime::DynamicObject>& properties) {
  Ref<Tween> tween = Tween::fromPool(target, time);
  const size_t count = properties ? properties->entries().size() : 0;
  for (size_t i = 0; i < count; ++i) {
    const auto& [name, value] = properties->entries()[i];
    // The tween's own names win: `delay` sets the tween's delay even if the target has a property
    // of that name.
    if (tween->hasProperty(name))
      tween->setProperty(name, value.isUndefined() ? Value(nullptr) : value);
    else if (runtime::hasProperty(target, name))
      tween->animate(name, value.isNumber() ? value.asNumber() : 0.0);
    else
      runtime::raise<runtime::ArgumentError>("Invalid property: " + name);
  }
  tween->addEventListener(Event::REMOVE_FROM_JUGGLER, onPooledTweenCompleteListener_);
  add(tween);
}

void Juggler::onPooledTweenComplete(Event* event) {
  Tween::toPool(Ref<Tween>(dynamic_cast<Tween*>(event->target())));
}

void Juggler::onRemove(Event* event) {
  auto* object = dynamic_cast<IAnimatable*>(event->target());
  remove(object);
  auto* tween = dynamic_cast<Tween*>(object);
  // A tween that asks to be dropped before it is complete does not start its successor; add()
  // ignores a null one.
  if (tween && tween->isComplete()) add(tween->nextTween());
}

void Juggler::advanceTime(double time) {
  const size_t length = objects_.size();
  // Counted before the objects run, so their callbacks read a time that includes this step; an
  // empty list counts too.
  elapsedTime_ += time;
  if (length == 0) return;
  size_t current = 0;
  for (size_t i = 0; i < length; ++i) {
    // This reference keeps the object alive if its own step empties its slot.
    Ref<IAnimatable> object = objects_[i];
    if (!object) continue;
    // The object moves down before its step, so that a removal during the step finds it in the new
    // slot. With [A, null, C], C moves to slot 1, `current` ends at 2 and the list is cut to two.
    if (current != i) {
      objects_[current] = object;
      objects_[i] = nullptr;
    }
    object->advanceTime(time);
    // The slot counts even if the object removed itself during the step; the next walk closes that
    // hole.
    ++current;
  }
  if (current != length) closeHoles(length, current);
}

// Moves the objects added during the walk down behind the survivors and cuts the list there.
void Juggler::closeHoles(size_t walked, size_t current) {
  for (size_t i = walked; i < objects_.size(); ++i) objects_[current++] = std::move(objects_[i]);
  objects_.resize(current);
}

}  // namespace engine::animation
