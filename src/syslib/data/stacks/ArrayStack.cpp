/*
 * Keeps a stack in the collection's array, pushing and popping at its end.
 */
#include "syslib/data/stacks/ArrayStack.h"

namespace syslib::data::stacks {

using runtime::Value;

Value ArrayStack::clone() {
  return Value(runtime::make<ArrayStack>(Value(toArray())));
}

Value ArrayStack::peek() {
  // An empty stack gives a default Value here but null from pop().
  return _a->length() == 0 ? Value() : _a->get(_a->length() - 1);
}

int ArrayStack::search(const Value& o) {
  // Searches from index 0, the bottom of the stack.
  return indexOf(o, 0);
}

void ArrayStack::push(const Value& o) {
  _a->push(o);
}

Value ArrayStack::pop() {
  return isEmpty() ? Value(runtime::null) : _a->pop();
}

RUNTIME_DEFINE_CLASS(ArrayStack, "system.data.stacks::ArrayStack",
                     c.base<collections::ArrayCollection>().implements<Stack>().factory<Value>())

}  // namespace syslib::data::stacks
