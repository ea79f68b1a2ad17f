/*
 * Evaluates a value's text as ECMAScript and returns either the result or its serialized text, as
 * fixed at construction.
 */
#include "syslib/evaluators/EslEvaluator.h"

#include "syslib/serializers/esl/ECMAScript.h"
#include "syslib/serializers/esl/EslSerializer.h"

namespace syslib::evaluators {

runtime::Value EslEvaluator::eval(const runtime::Value& o) {
  // Null and undefined raise here and are not evaluated as text.
  if (o.isNullish()) runtime::throwNullReference();
  runtime::Value value = serializers::esl::ECMAScript::evaluate(o.toString());
  return _serialized ? runtime::Value(serializers::esl::esl().serialize(value)) : value;
}

RUNTIME_DEFINE_CLASS(EslEvaluator, "system.evaluators::EslEvaluator",
                     c.base<runtime::Object>()
                         .implements<Evaluable>()
                         .factoryFn([](std::span<const runtime::Value> args) {
                           // Serializing is the default: no argument or undefined turns it on, and
                           // an explicit false turns it off.
                           bool serialized =
                               args.empty() || args[0].isUndefined() || args[0].toBoolean();
                           return runtime::Ref<runtime::Object>(
                               runtime::make<EslEvaluator>(serialized));
                         })
                         .method("eval", &EslEvaluator::eval))

}  // namespace syslib::evaluators
