#include "engine/animation/DelayedCall.h"

#include "runtime/core/Conversions.h"

namespace engine::animation {

using runtime::Ref;

RUNTIME_DEFINE_CLASS(DelayedCall, "engine.animation::DelayedCall",
                     c.base<events::EventDispatcher>()
                         .implements<IAnimatable>()
                         .factory<Ref<runtime::Function>, double, Ref<runtime::Array>>()
                         .accessor("isComplete", &DelayedCall::isComplete)
                         .accessor("totalTime", &DelayedCall::totalTime)
                         .accessor("currentTime", &DelayedCall::currentTime)
                         .accessor("repeatCount", &DelayedCall::repeatCount,
                                   &DelayedCall::setRepeatCount))

DelayedCall::DelayedCall(Ref<runtime::Function> call, double delay, Ref<runtime::Array> args) {
  reset(std::move(call), delay, std::move(args));
}

DelayedCall& DelayedCall::reset(Ref<runtime::Function> call, double delay,
                                Ref<runtime::Array> args) {
  currentTime_ = 0;
  totalTime_ = runtime::jsMax(delay, 0.0001);
  call_ = std::move(call);
  args_ = std::move(args);
  repeatCount_ = 1;
  return *this;
}

// A step that spans several periods makes one call per period; the rest of the step after each
// period is handled in a loop, not by recursion, so that no step can exhaust the stack.
void DelayedCall::advanceTime(double time) {
  Ref<DelayedCall> keepAlive(this);  // the call may drop the last outside reference
  for (;;) {
    const double previous = currentTime_;
    currentTime_ = runtime::jsMin(totalTime_, currentTime_ + time);
    if (!(previous < totalTime_ && currentTime_ >= totalTime_)) return;
    call_->apply(args_.get());
    if (repeatCount_ == 1 || repeatCount_ < 0) {
      dispatchEventWith(events::Event::REMOVE_FROM_JUGGLER);
      return;
    }
    if (repeatCount_ > 0) --repeatCount_;
    currentTime_ = 0;
    time = previous + time - totalTime_;
  }
}

}  // namespace engine::animation
