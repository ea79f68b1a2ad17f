#pragma once

#include "runtime/core/Object.h"

namespace tween::easing {

class Ease;

// Holder of one shared out, in and in-out instance, each made with its default settings.
template <class Out, class In, class InOut>
class EaseFamily {
 public:
  static const runtime::Ref<Ease>& easeOut() { return shared<Out>(); }
  static const runtime::Ref<Ease>& easeIn() { return shared<In>(); }
  static const runtime::Ref<Ease>& easeInOut() { return shared<InOut>(); }

 private:
  template <class E>
  static const runtime::Ref<Ease>& shared() {
    static const runtime::Ref<Ease> e = runtime::make<E>();
    return e;
  }
};

}  // namespace tween::easing
