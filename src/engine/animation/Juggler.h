#pragma once

#include <vector>

#include "engine/animation/DelayedCall.h"
#include "engine/animation/IAnimatable.h"
#include "engine/animation/Tween.h"
#include "runtime/core/DynamicObject.h"

namespace engine::animation {

// Advances a list of animatables by the same step, in the order they were added. The list may
// change during a walk: removals only empty slots, additions wait for the next walk, and the
// holes are closed at the end of a walk. Objects that dispatch "removeFromJuggler" are dropped.
class Juggler : public runtime::Object, public IAnimatable {
  RUNTIME_CLASS
 public:
  Juggler();

  // Ignores null and objects already held.
  virtual void add(const runtime::Ref<IAnimatable>& object);
  virtual bool contains(const IAnimatable* object) const;
  // The objects held (tests watch it for leaks).
  size_t size() const {
    size_t n = 0;
    for (const auto& o : objects_) n += o ? 1 : 0;
    return n;
  }
  virtual void remove(IAnimatable* object);
  // Drops every tween of `target` without completing or pooling it.
  virtual void removeTweens(const runtime::Value& target);
  virtual bool containsTweens(const runtime::Value& target) const;
  // Empties every slot; purged objects are not told.
  virtual void purge();
  // Null, and nothing added, when `call` is null.
  virtual runtime::Ref<DelayedCall> delayCall(const runtime::Ref<runtime::Function>& call,
                                              double delay, std::vector<runtime::Value> args = {});
  // A pooled tween configured from `properties`: names of the tween's own properties set them,
  // other names animate the target's property towards the value (0 when not a number).
  // ArgumentError "Invalid property: <name>" for a name neither has.
  virtual void tween(const runtime::Value& target, double time,
                     const runtime::Ref<runtime::DynamicObject>& properties);
  void advanceTime(double time) override;
  double elapsedTime() const { return elapsedTime_; }

 protected:
  virtual void onPooledTweenComplete(events::Event* event);
  virtual void onRemove(events::Event* event);

 private:
  // The slot holding `object`, or -1.
  int indexOf(const IAnimatable* object) const;
  void closeHoles(size_t walked, size_t current);
  void forget(IAnimatable& object);

  std::vector<runtime::Ref<IAnimatable>> objects_;
  double elapsedTime_ = 0;
  // Held weakly by the objects, so a dropped juggler is not kept alive by what it held.
  runtime::Ref<runtime::Function> onRemoveListener_;
  runtime::Ref<runtime::Function> onPooledTweenCompleteListener_;
};

}  // namespace engine::animation
