#pragma once

#include <span>

#include "runtime/core/Array.h"
#include "syslib/evaluators/Evaluable.h"

namespace syslib::evaluators {

// A chain of evaluators, each applied to the result of the one before.
class MultiEvaluator : public runtime::Object, public virtual Evaluable {
  RUNTIME_CLASS
 public:
  explicit MultiEvaluator(std::span<const runtime::Value> evaluators = {});

  // Evaluators and arrays of evaluators; anything else is ignored.
  void add(std::span<const runtime::Value> evaluators);
  bool remove(const Evaluable* evaluator);
  double size() const { return _evaluators->length(); }
  runtime::Value eval(const runtime::Value& o) override;
  void clear() { _evaluators = runtime::make<runtime::Array>(); }

  bool autoClear = false;

 private:
  runtime::Ref<runtime::Array> _evaluators;
};

}  // namespace syslib::evaluators
