#pragma once

#include "engine/animation/IAnimatable.h"
#include "engine/events/EventDispatcher.h"
#include "runtime/core/Array.h"

namespace engine::animation {

// Calls a function with its arguments at the end of each period, once or repeatedly, then asks
// its jugglers to drop it with "removeFromJuggler".
class DelayedCall : public events::EventDispatcher, public IAnimatable {
  RUNTIME_CLASS
 public:
  // `args` null: the call gets no arguments.
  DelayedCall(runtime::Ref<runtime::Function> call, double delay,
              runtime::Ref<runtime::Array> args = nullptr);

  // Waiting again from the start of the first period, with repeat count 1.
  DelayedCall& reset(runtime::Ref<runtime::Function> call, double delay,
                     runtime::Ref<runtime::Array> args = nullptr);
  void advanceTime(double time) override;

  bool isComplete() const { return repeatCount_ == 1 && currentTime_ >= totalTime_; }
  double totalTime() const { return totalTime_; }
  double currentTime() const { return currentTime_; }
  // The calls still to come, the next one included; 0 repeats for ever.
  int repeatCount() const { return repeatCount_; }
  void setRepeatCount(int value) { repeatCount_ = value; }

 private:
  runtime::Ref<runtime::Function> call_;
  runtime::Ref<runtime::Array> args_;
  double totalTime_ = 0;
  double currentTime_ = 0;
  int repeatCount_ = 1;
};

}  // namespace engine::animation
