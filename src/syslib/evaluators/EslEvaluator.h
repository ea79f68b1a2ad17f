#pragma once

#include "syslib/evaluators/Evaluable.h"

namespace syslib::evaluators {

// Evaluates esl text; gives the value, or its text in the serializer's normal form.
class EslEvaluator : public runtime::Object, public virtual Evaluable {
  RUNTIME_CLASS
 public:
  explicit EslEvaluator(bool serialized = true) : _serialized(serialized) {}
  runtime::Value eval(const runtime::Value& o) override;

 private:
  bool _serialized;
};

}  // namespace syslib::evaluators
