#pragma once

#include "tween/easing/SharedEase.h"

namespace tween::easing {

class ElasticOut final : public SharedEase<ElasticOut> {
  RUNTIME_CLASS
 public:
  // Zero (or NaN) picks the default period; an amplitude below 1 becomes 1.
  explicit ElasticOut(double amplitude = 0, double period = 0);
  double getRatio(double p) override;
  runtime::Ref<Ease> config(std::span<const runtime::Value> args) override;
};

}  // namespace tween::easing
