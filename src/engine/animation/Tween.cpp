/*
 * Moves numeric properties of a target from their current values to given end values over time,
 * shaped by a transition function. animate() queues a property in four parallel vectors;
 * advanceTime() moves the clock, has updateProperties() write the interpolated values, and calls
 * endCycle() when the clock reaches the total time. Delays are a negative clock, both before the
 * start and between repeats. At the very end the tween dispatches its removal event, which lets a
 * juggler drop it and, for a pooled one, hand it to toPool(); fromPool() resets it before reuse.
 */
#include "engine/animation/Tween.h"

#include <cmath>

#include "engine/animation/Transitions.h"
#include "runtime/core/ClassInfo.h"
#include "runtime/core/Conversions.h"
#include "runtime/core/Error.h"
#include "runtime/core/Reflect.h"

namespace engine::animation {

using runtime::Ref;
using runtime::Value;

RUNTIME_DEFINE_CLASS(Tween, "engine.animation::Tween",
                     c.base<events::EventDispatcher>()
                         .implements<IAnimatable>()
                         .accessor("isComplete", &Tween::isComplete)
                         .accessor("target", &Tween::target)
                         .accessor("totalTime", &Tween::totalTime)
                         .accessor("currentTime", &Tween::currentTime)
                         .accessor("progress", &Tween::progress)
                         .accessor("transition", &Tween::transition, &Tween::setTransition)
                         .accessor("transitionFunc", &Tween::transitionFunc,
                                   &Tween::setTransitionFunc)
                         .accessor("delay", &Tween::delay, &Tween::setDelay)
                         .accessor("repeatCount", &Tween::repeatCount, &Tween::setRepeatCount)
                         .accessor("repeatDelay", &Tween::repeatDelay, &Tween::setRepeatDelay)
                         .accessor("reverse", &Tween::reverse, &Tween::setReverse)
                         .accessor("roundToInt", &Tween::roundToInt, &Tween::setRoundToInt)
                         .accessor("onStart", &Tween::onStart, &Tween::setOnStart)
                         .accessor("onUpdate", &Tween::onUpdate, &Tween::setOnUpdate)
                         .accessor("onRepeat", &Tween::onRepeat, &Tween::setOnRepeat)
                         .accessor("onComplete", &Tween::onComplete, &Tween::setOnComplete)
                         .accessor("onStartArgs", &Tween::onStartArgs, &Tween::setOnStartArgs)
                         .accessor("onUpdateArgs", &Tween::onUpdateArgs, &Tween::setOnUpdateArgs)
                         .accessor("onRepeatArgs", &Tween::onRepeatArgs, &Tween::setOnRepeatArgs)
                         .accessor("onCompleteArgs", &Tween::onCompleteArgs,
                                   &Tween::setOnCompleteArgs)
                         .accessor("nextTween", &Tween::nextTween, &Tween::setNextTween))

namespace {

std::vector<Ref<Tween>>& pool() {
  static std::vector<Ref<Tween>> tweens;
  return tweens;
}

}  // namespace

Tween::Tween(Value target, double time, const Value& transition) {
  reset(std::move(target), time, transition);
}

Tween& Tween::reset(Value target, double time, const Value& transition) {
  target_ = std::move(target);
  currentTime_ = 0;
  // The lower bound keeps updateProperties() from dividing by zero and gives a zero-length tween
  // an end to cross.
  totalTime_ = runtime::jsMax(0.0001, time);
  progress_ = 0;
  delay_ = repeatDelay_ = 0;
  onStart_ = onUpdate_ = onComplete_ = nullptr;
  onStartArgs_ = onUpdateArgs_ = onCompleteArgs_ = nullptr;
  roundToInt_ = reverse_ = false;
  repeatCount_ = 1;
  // -1 marks a tween that has not started; the first step past the delay makes it 0 and calls
  // `onStart_`.
  currentCycle_ = -1;
  if (transition.isString())
    setTransition(transition.asString());
  else if (auto* func = transition.as<runtime::Function>())
    setTransitionFunc(Ref<runtime::Function>(func));
  else
    runtime::raise<runtime::ArgumentError>("Transition must be either a string or a function");
  properties_.clear();
  setters_.clear();
  startValues_.clear();
  endValues_.clear();
  return *this;
}

void Tween::animate(const std::string& property, double endValue) {
  if (target_.isNullish()) return;
  properties_.push_back(property);
  setters_.push_back(nullptr);
  // NaN means not read yet: updateProperties() reads the start value at the first update, after
  // any delay, so changes made to the target until then count.
  startValues_.push_back(std::nan(""));
  endValues_.push_back(endValue);
}

void Tween::scaleTo(double factor) {
  animate("scaleX", factor);
  animate("scaleY", factor);
}

void Tween::moveTo(double x, double y) {
  animate("x", x);
  animate("y", y);
}

void Tween::fadeTo(double alpha) {
  animate("alpha", alpha);
}

// A step that runs past the end of a cycle carries on into the next one; the carry-over is
// handled in a loop rather than by recursion, so a long step on a short repeating tween cannot
// exhaust the stack.
void Tween::advanceTime(double time) {
  Ref<Tween> keepAlive(this);  // a callback may drop the last outside reference
  while (time != 0 && !(isLastCycle() && currentTime_ == totalTime_)) {
    const double previous = currentTime_;
    const double rest = totalTime_ - currentTime_;
    // With total 1, clock 0.8 and step 0.5, the rest is 0.2 and 0.3 carries over into the next
    // cycle.
    const double carryOver = time > rest ? time - rest : 0.0;
    currentTime_ += time;
    // Still waiting: the whole step is spent on the delay, and nothing is written or called.
    if (currentTime_ <= 0) return;
    if (currentTime_ > totalTime_) currentTime_ = totalTime_;
    if (currentCycle_ < 0 && previous <= 0) {
      currentCycle_ = 0;
      // Called before updateProperties() reads the start values, so the callback can still change
      // them.
      call(onStart_, onStartArgs_);
    }
    updateProperties();
    call(onUpdate_, onUpdateArgs_);
    // The clock is read again because `onUpdate_` may have reset the tween; the cycle then does
    // not end here.
    if (previous < totalTime_ && currentTime_ >= totalTime_) endCycle();
    if (std::isnan(carryOver)) return;
    time = carryOver;
  }
}

void Tween::updateProperties() {
  const double ratio = currentTime_ / totalTime_;
  // Odd cycles run back: cycle 1 at ratio 0.25 feeds 0.75 to the transition.
  const bool backwards = reverse_ && currentCycle_ % 2 == 1;
  const Value arg(backwards ? 1.0 - ratio : ratio);
  progress_ = transitionFunc_->call({&arg, 1}).toNumber();
  const size_t n = startValues_.size();
  // A property setter may reset this tween; the size check keeps the walk inside the vectors.
  for (size_t i = 0; i < n && i < startValues_.size(); ++i) {
    runtime::Object* object = target_.isObject() ? target_.asObject().get() : nullptr;
    if (std::isnan(startValues_[i])) {
      const Value current = runtime::getProperty(target_, properties_[i]);
      startValues_[i] = current.isNumber() ? current.asNumber() : 0.0;
      const runtime::PropertyInfo* info =
          object ? object->classInfo().findProperty(properties_[i]) : nullptr;
      // A class's direct number setter is kept, so later updates skip the lookup by name; without
      // one, runtime::setProperty() does the write.
      setters_[i] = info && info->setNumber ? &info->setNumber : nullptr;
    }
    double value = startValues_[i] + progress_ * (endValues_[i] - startValues_[i]);
    // Halves round up: 2.5 becomes 3 and -2.5 becomes -2.
    if (roundToInt_) value = std::floor(value + 0.5);
    if (setters_[i])
      (*setters_[i])(object, value);
    else
      runtime::setProperty(target_, properties_[i], value);
  }
}

void Tween::endCycle() {
  if (!isLastCycle()) {
    // The pause before a repeat is a negative clock. With a repeat delay of 0.5 and 0.3 carried
    // over, the clock reaches -0.2 and advanceTime() returns.
    currentTime_ = -repeatDelay_;
    ++currentCycle_;
    if (repeatCount_ > 1) --repeatCount_;
    call(onRepeat_, onRepeatArgs_);
    return;
  }
  // Taken first: the juggler's listeners may return this tween to the pool.
  const Callback onComplete = onComplete_;
  const Arguments args = onCompleteArgs_;
  // Sent before the completion callback, so that the callback finds the tween already dropped by
  // its juggler.
  dispatchEventWith(events::Event::REMOVE_FROM_JUGGLER);
  call(onComplete, args);
}

void Tween::call(const Callback& callback, const Arguments& args) {
  if (callback) callback->apply(args.get());
}

double Tween::getEndValue(const std::string& property) const {
  for (size_t i = 0; i < properties_.size(); ++i) {
    if (properties_[i] == property) return endValues_[i];
  }
  runtime::raise<runtime::ArgumentError>("The property '" + property + "' is not animated");
}

bool Tween::isComplete() const {
  return currentTime_ >= totalTime_ && isLastCycle();
}

void Tween::setTransition(const std::string& value) {
  transitionName_ = value;
  transitionFunc_ = Transitions::getTransition(value);
  if (!transitionFunc_) runtime::raise<runtime::ArgumentError>("Invalid transiton: " + value);
}

void Tween::setTransitionFunc(const Callback& value) {
  transitionName_ = "custom";
  transitionFunc_ = value;
}

void Tween::setDelay(double value) {
  // Swaps the old delay for the new one and keeps the time already run: on a fresh tween a delay
  // of 2 sets the clock to -2, and changing it to 0.5 gives -0.5.
  currentTime_ = currentTime_ + delay_ - value;
  delay_ = value;
}

Ref<Tween> Tween::fromPool(Value target, double time, const Value& transition) {
  auto& tweens = pool();
  if (tweens.empty()) return runtime::make<Tween>(std::move(target), time, transition);
  Ref<Tween> tween = std::move(tweens.back());
  tweens.pop_back();
  tween->reset(std::move(target), time, transition);
  return tween;
}

// The caller must be done with the tween, as a later fromPool() hands out the same object.
void Tween::toPool(const Ref<Tween>& tween) {
  // References are dropped now, so that a waiting tween keeps neither its target nor its callbacks
  // alive.
  tween->onStart_ = tween->onUpdate_ = tween->onRepeat_ = tween->onComplete_ = nullptr;
  tween->onStartArgs_ = tween->onUpdateArgs_ = tween->onRepeatArgs_ = tween->onCompleteArgs_ =
      nullptr;
  tween->target_ = nullptr;
  tween->transitionFunc_ = nullptr;
  // Otherwise the tween would still notify its earlier listeners when it is used again.
  tween->removeEventListeners();
  pool().push_back(tween);
}

}  // namespace engine::animation
