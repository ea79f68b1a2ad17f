/*
 * Builds, copies, joins and folds runtime arrays. The helpers that make arrays push into a new
 * one, while spliceInto changes the container it is given. Both reduce methods share fold, which
 * differs between them only in its start index, its step and its name in some messages.
 */
#include "syslib/Arrays.h"

#include <cmath>

#include "runtime/core/Error.h"
#include "syslib/Objects.h"

namespace syslib {

using runtime::Array;
using runtime::Ref;
using runtime::Value;

Ref<Array> Arrays::initialize(uint32_t elements, const Value& value) {
  auto a = runtime::make<Array>();
  for (uint32_t i = 0; i < elements; ++i) a->push(value);
  return a;
}

Ref<Array> Arrays::copy(const Ref<Array>& ar, bool shallow) {
  // The deep branch comes before the null test, so a null array raises here only for a shallow
  // copy.
  if (!shallow) return Objects::copy(Value(ar)).asRef<Array>();
  if (!ar) runtime::throwNullReference();
  auto a = runtime::make<Array>();
  for (uint32_t i = 0; i < ar->length(); ++i) a->push(ar->get(i));
  return a;
}

Ref<Array> Arrays::repeat(const Ref<Array>& ar, uint32_t count) {
  auto a = runtime::make<Array>();
  for (uint32_t n = 0; n < std::max(count, 1u); ++n)
    for (const Value& v : ar->items()) a->push(v);
  return a;
}

void Arrays::spliceInto(const Ref<Array>& inserted, const Ref<Array>& container,
                        double containerPosition, double countReplaced) {
  if (!inserted) runtime::throwNullReference();
  if (!container) runtime::throwNullReference();
  // NaN for the position or the count is taken as 0, so a NaN count replaces nothing and only
  // inserts.
  container->splice(std::isnan(containerPosition) ? 0 : containerPosition,
                    std::isnan(countReplaced) ? 0 : countReplaced, inserted->items());
}

Value Arrays::reduce(const Ref<Array>& ar, const Ref<runtime::Function>& callback,
                     const Value& initialValue) {
  return fold(ar, callback, initialValue, false);
}

Value Arrays::reduceRight(const Ref<Array>& ar, const Ref<runtime::Function>& callback,
                          const Value& initialValue) {
  return fold(ar, callback, initialValue, true);
}

// Holes are skipped both as the start value and in the loop. Folding [1, hole, 3] from the right
// with subtraction starts with 3, passes over index 1 and gives 3 - 1 = 2.
Value Arrays::fold(const Ref<Array>& ar, const Ref<runtime::Function>& callback,
                   const Value& initialValue, bool fromRight) {
  std::string name = fromRight ? "Arrays.reduceRight" : "Arrays.reduce";
  if (!ar) runtime::throwNullReference();
  // Read once, so elements the callback appends are not visited. The signed 64-bit type lets the
  // index reach -1 when running from the right.
  int64_t length = ar->length();
  if (!callback)
    runtime::raise<runtime::ArgumentError>(
        name + " failed, the callback method not must be 'null' or 'undefined'.");
  // Raised even when an initial value was given.
  if (length == 0) runtime::raise(name + " failed, the array contains no values.");
  int64_t step = fromRight ? -1 : 1;
  int64_t i = fromRight ? length - 1 : 0;
  auto inside = [&] { return i >= 0 && i < length; };
  Value accumulator = initialValue;
  // Null counts as not given, just like undefined: the first element present then becomes the
  // accumulator, and the callback is not called for it.
  if (initialValue.isNullish()) {
    while (inside() && !ar->hasIndex(static_cast<uint32_t>(i))) i += step;
    // Reached when the array has a length but consists of holes.
    if (!inside())
      runtime::raise(
          "Array.reduce failed, if array contains no values, no initial value to return.");
    accumulator = ar->get(static_cast<uint32_t>(i));
    i += step;
  }
  for (; inside(); i += step) {
    uint32_t index = static_cast<uint32_t>(i);
    // Tested again at each step, because the callback may have removed elements meanwhile.
    if (ar->hasIndex(index))
      accumulator = (*callback)(accumulator, ar->get(index), index, Value(ar));
  }
  return accumulator;
}

bool Arrays::contains(const Ref<Array>& ar, const Value& value) {
  if (!ar) runtime::throwNullReference();
  return ar->indexOf(value) != -1;
}

}  // namespace syslib
