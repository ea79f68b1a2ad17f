#pragma once

#include "tween/easing/Ease.h"

namespace tween::easing {

// Constant speed; every alias is the one shared instance.
class Linear final : public Ease {
  RUNTIME_CLASS
 public:
  Linear();
  static const runtime::Ref<Ease>& easeNone();
  static const runtime::Ref<Ease>& ease() { return easeNone(); }
  static const runtime::Ref<Ease>& easeIn() { return easeNone(); }
  static const runtime::Ref<Ease>& easeOut() { return easeNone(); }
  static const runtime::Ref<Ease>& easeInOut() { return easeNone(); }
};

}  // namespace tween::easing
