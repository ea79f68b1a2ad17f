#include "syslib/data/iterators/ArrayIterator.h"

#include <cmath>

#include "runtime/core/Error.h"
#include "syslib/numeric/Mathematics.h"

namespace syslib::data::iterators {

using runtime::Value;

ArrayIterator::ArrayIterator(runtime::Ref<runtime::Array> a) : _a(std::move(a)) {}

// The message names the object itself, which only exists once constructed.
void ArrayIterator::initObject() {
  if (!_a)
    runtime::raise<runtime::ArgumentError>(
        runtime::Object::toString() +
        " constructor failed, the passed-in Array argument not must be 'null'.");
}

Value ArrayIterator::remove() {
  // Before the first next there is no current element; the splice at -1 would hit the tail.
  if (!(_k >= 0)) return runtime::undefined;
  auto removed = _a->splice(_k, 1);
  _k -= 1;
  return removed->get(0);
}

bool ArrayIterator::hasNext() {
  return _k < static_cast<double>(_a->length()) - 1;
}

void ArrayIterator::reset() {
  _k = -1;
}

void ArrayIterator::seek(const Value& position) {
  _k = ::syslib::numeric::Mathematics::clamp(position.toNumber() - 1, -1, _a->length());
}

Value ArrayIterator::next() {
  _k += 1;
  return _k >= 0 && _k < 4294967295.0 ? _a->get(static_cast<uint32_t>(_k)) : Value();
}

Value ArrayIterator::key() {
  return _k;
}

RUNTIME_DEFINE_CLASS(ArrayIterator, "system.data.iterators::ArrayIterator",
                     c.base<runtime::Object>().implements<Iterator>())

}  // namespace syslib::data::iterators
