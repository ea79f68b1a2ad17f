/*
 * Declares an ease whose overshoot is set at construction, so `config` returns a separately tuned
 * object instead of changing this one.
 */
#pragma once

#include "tween/easing/SharedEase.h"

namespace tween::easing {

class BackIn final : public SharedEase<BackIn> {
  RUNTIME_CLASS
 public:
  static constexpr double kDefaultOvershoot = 1.70158;
  explicit BackIn(double overshoot = kDefaultOvershoot);
  double getRatio(double p) override;
  runtime::Ref<Ease> config(std::span<const runtime::Value> args) override;
};

}  // namespace tween::easing
