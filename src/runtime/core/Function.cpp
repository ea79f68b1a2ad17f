/*
 * Runs function values and decides when two of them count as the same. Both call and apply pass
 * through one argument count check before the virtual invoke. Comparison lets separately made
 * bindings of one method match.
 */
#include "runtime/core/Function.h"

#include "runtime/core/Array.h"
#include "runtime/core/ClassInfo.h"

namespace runtime {

Value Function::call(std::span<const Value> args) {
  int n = static_cast<int>(args.size());
  // A function from fn with two parameters has length and required both 2, so it takes exactly two
  // arguments; callTyped relies on this when it indexes args. One from restFn requires 0 and has
  // no upper limit.
  if (n < required_ || (!rest_ && n > length_)) {
    raise<ArgumentError>("Argument count mismatch on Function/<anonymous>(). Expected " +
                             std::to_string(rest_ ? required_ : length_) + ", got " +
                             std::to_string(n) + ".",
                         1063);
  }
  Ref<Function> keepAlive(this);  // the call may drop the last outside reference
  return invoke(args);
}

Value Function::apply(const Array* args) {
  if (!args) return call({});
  // Copied out first, so a callee that changes the array cannot disturb the span it was given.
  std::vector<Value> items;
  items.reserve(args->length());
  for (uint32_t i = 0; i < args->length(); ++i) items.push_back(args->get(i));
  return call(items);
}

RUNTIME_DEFINE_CLASS(Function, "Function",
                     c.base<Object>().accessor("length", &Function::length).method("apply",
                                                                                   &Function::apply))
const ClassInfo& Function::classInfo() const { return staticClassInfo(); }

bool sameFunction(const Function* a, const Function* b) {
  if (a == b) return true;
  if (!a || !b) return false;
  return a->sameAs(*b);
}

bool detail::BoundMethodBase::sameAs(const Function& other) const {
  if (this == &other) return true;
  auto* o = dynamic_cast<const BoundMethodBase*>(&other);
  // A weak and a strong binding of one live object and member match, as boundObject reads
  // whichever reference is held.
  return o && o->boundObject() == boundObject() && o->key_ == key_;
}

Ref<Function> restFn(int length, std::function<Value(std::span<const Value>)> f) {
  return make<detail::RestFunction>(length, std::move(f));
}

}  // namespace runtime
