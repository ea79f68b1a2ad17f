#pragma once

#include <string>
#include <vector>

#include "engine/animation/IAnimatable.h"
#include "engine/events/EventDispatcher.h"
#include "runtime/core/Array.h"

namespace engine::animation {

// Moves numeric properties of one target (read and written by name) from their values at the
// start to end values, shaped by a transition. Waits for its delay, repeats with a pause, runs
// odd cycles backwards when reversed, and calls back at start, update, repeat and completion,
// each callback with its own argument list. Sends "removeFromJuggler" when it completes.
class Tween : public events::EventDispatcher, public IAnimatable {
  RUNTIME_CLASS
 public:
  using Callback = runtime::Ref<runtime::Function>;
  using Arguments = runtime::Ref<runtime::Array>;

  // `transition`: a registered name or a transition function.
  Tween(runtime::Value target, double time, const runtime::Value& transition = "linear");

  // ArgumentError "Transition must be either a string or a function", or the `transition`
  // setter's error; the fields set before the transition keep their new values.
  Tween& reset(runtime::Value target, double time, const runtime::Value& transition = "linear");
  // Ignored while the target is null.
  void animate(const std::string& property, double endValue);
  void scaleTo(double factor);
  void moveTo(double x, double y);
  void fadeTo(double alpha);
  void advanceTime(double time) override;
  // ArgumentError "The property '<name>' is not animated".
  double getEndValue(const std::string& property) const;

  bool isComplete() const;
  const runtime::Value& target() const { return target_; }
  double totalTime() const { return totalTime_; }
  double currentTime() const { return currentTime_; }
  double progress() const { return progress_; }
  const std::string& transition() const { return transitionName_; }
  // ArgumentError "Invalid transiton: <name>"; the name and a null function stay stored.
  void setTransition(const std::string& value);
  const Callback& transitionFunc() const { return transitionFunc_; }
  void setTransitionFunc(const Callback& value);
  double delay() const { return delay_; }
  // Moves the start by the difference to the previous delay.
  void setDelay(double value);
  // 0 repeats for ever; a negative count ends after the current cycle, like 1.
  int repeatCount() const { return repeatCount_; }
  void setRepeatCount(int value) { repeatCount_ = value; }
  double repeatDelay() const { return repeatDelay_; }
  void setRepeatDelay(double value) { repeatDelay_ = value; }
  bool reverse() const { return reverse_; }
  void setReverse(bool value) { reverse_ = value; }
  bool roundToInt() const { return roundToInt_; }
  void setRoundToInt(bool value) { roundToInt_ = value; }
  const Callback& onStart() const { return onStart_; }
  void setOnStart(const Callback& value) { onStart_ = value; }
  const Callback& onUpdate() const { return onUpdate_; }
  void setOnUpdate(const Callback& value) { onUpdate_ = value; }
  const Callback& onRepeat() const { return onRepeat_; }
  void setOnRepeat(const Callback& value) { onRepeat_ = value; }
  const Callback& onComplete() const { return onComplete_; }
  void setOnComplete(const Callback& value) { onComplete_ = value; }
  const Arguments& onStartArgs() const { return onStartArgs_; }
  void setOnStartArgs(const Arguments& value) { onStartArgs_ = value; }
  const Arguments& onUpdateArgs() const { return onUpdateArgs_; }
  void setOnUpdateArgs(const Arguments& value) { onUpdateArgs_ = value; }
  const Arguments& onRepeatArgs() const { return onRepeatArgs_; }
  void setOnRepeatArgs(const Arguments& value) { onRepeatArgs_ = value; }
  const Arguments& onCompleteArgs() const { return onCompleteArgs_; }
  void setOnCompleteArgs(const Arguments& value) { onCompleteArgs_ = value; }
  const runtime::Ref<Tween>& nextTween() const { return nextTween_; }
  void setNextTween(const runtime::Ref<Tween>& value) { nextTween_ = value; }

  // Engine-internal: the class-wide pool the juggler draws its tweens from. `toPool` drops the
  // callbacks, their arguments, the target, the transition function and every listener; it
  // keeps `nextTween`, which the juggler reads afterwards.
  static runtime::Ref<Tween> fromPool(runtime::Value target, double time,
                                      const runtime::Value& transition = "linear");
  static void toPool(const runtime::Ref<Tween>& tween);

 private:
  bool isLastCycle() const { return repeatCount_ == 1 || repeatCount_ < 0; }
  void updateProperties();
  void endCycle();
  static void call(const Callback& callback, const Arguments& args);

  runtime::Value target_;
  Callback transitionFunc_;
  std::string transitionName_;
  std::vector<std::string> properties_;
  // Each property's typed setter, resolved with its start value; null: written by name.
  std::vector<const runtime::NumberSetter*> setters_;
  std::vector<double> startValues_;
  std::vector<double> endValues_;
  Callback onStart_, onUpdate_, onRepeat_, onComplete_;
  Arguments onStartArgs_, onUpdateArgs_, onRepeatArgs_, onCompleteArgs_;
  runtime::Ref<Tween> nextTween_;
  double totalTime_ = 0;
  double currentTime_ = 0;
  double progress_ = 0;
  double delay_ = 0;
  bool roundToInt_ = false;
  int repeatCount_ = 1;
  double repeatDelay_ = 0;
  bool reverse_ = false;
  int currentCycle_ = -1;
};

}  // namespace engine::animation
