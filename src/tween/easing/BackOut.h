/*
 * Declares the ease that overshoots before its end; one default constant serves both plain
 * construction and `config` without arguments.
 */
#pragma once

#include "tween/easing/SharedEase.h"

namespace tween::easing {

class BackOut final : public SharedEase<BackOut> {
  RUNTIME_CLASS
 public:
  static constexpr double kDefaultOvershoot = 1.70158;
  explicit BackOut(double overshoot = kDefaultOvershoot);
  double getRatio(double p) override;
  runtime::Ref<Ease> config(std::span<const runtime::Value> args) override;
};

}  // namespace tween::easing
