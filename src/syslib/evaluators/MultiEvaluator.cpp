/*
 * Runs a value through a chain of evaluators, each receiving the result of the one before. add()
 * fills the chain and eval() walks it in the order of adding.
 */
#include "syslib/evaluators/MultiEvaluator.h"

namespace syslib::evaluators {

using runtime::Value;

MultiEvaluator::MultiEvaluator(std::span<const Value> evaluators)
    : _evaluators(runtime::make<runtime::Array>()) {
  add(evaluators);
}

void MultiEvaluator::add(std::span<const Value> evaluators) {
  // With autoClear set, each add() replaces the chain and does not extend it.
  if (autoClear) clear();
  for (const Value& v : evaluators) {
    // Arrays are opened one level deep; anything else that is not an evaluator is skipped
    // silently.
    if (v.as<Evaluable>())
      _evaluators->push(v);
    else if (auto* a = v.as<runtime::Array>())
      for (const Value& item : a->items())
        if (item.as<Evaluable>()) _evaluators->push(item);
  }
}

bool MultiEvaluator::remove(const Evaluable* evaluator) {
  for (uint32_t i = 0; i < _evaluators->length(); ++i) {
    if (_evaluators->get(i).as<Evaluable>() == evaluator) {
      // Only the first match goes, so an evaluator added twice stays once.
      _evaluators->splice(i, 1);
      return true;
    }
  }
  return false;
}

Value MultiEvaluator::eval(const Value& o) {
  Value result = o;
  // The list as it was when the pass began, even if an evaluator changes it.
  auto list = _evaluators;
  // Fixed before the loop, so evaluators appended during the pass do not run in it. An empty chain
  // returns the input unchanged.
  uint32_t count = list->length();
  for (uint32_t i = 0; i < count; ++i)
    if (auto* e = list->get(i).as<Evaluable>()) result = e->eval(result);
  return result;
}

RUNTIME_DEFINE_CLASS(MultiEvaluator, "system.evaluators::MultiEvaluator",
                     c.base<runtime::Object>()
                         .implements<Evaluable>()
                         .factoryFn([](std::span<const Value> args) {
                           return runtime::Ref<runtime::Object>(
                               runtime::make<MultiEvaluator>(args));
                         })
                         .variable("autoClear", &MultiEvaluator::autoClear)
                         .method("eval", &MultiEvaluator::eval)
                         .method("size", &MultiEvaluator::size)
                         .method("clear", &MultiEvaluator::clear))

}  // namespace syslib::evaluators
