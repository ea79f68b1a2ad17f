/*
 * Adds indexed access and change counting to the array held by ArrayCollection. Methods here that
 * change the array raise _modCount, and an ArrayListIterator compares that count with its own copy
 * to detect changes made elsewhere. A new mutator must raise it too, or open iterators will miss
 * the change.
 */
#include "syslib/data/lists/ArrayList.h"

#include <algorithm>

#include "runtime/core/Error.h"
#include "runtime/core/Reflect.h"
#include "syslib/Reflection.h"
#include "syslib/data/iterators/ArrayListIterator.h"

namespace syslib::data::lists {

using runtime::Array;
using runtime::Value;

ArrayList::ArrayList(const Value& init) : ArrayCollection(init) {
  // An unsigned integer is a length, not an element. The counter is zeroed afterwards because
  // ensureCapacity() has raised it.
  if (runtime::isInstance(init, runtime::uintClass())) ensureCapacity(init.toUint32());
  _modCount = 0;
}

bool ArrayList::addAll(Collection* c) {
  ++_modCount;
  return ArrayCollection::addAll(c);
}

Value ArrayList::remove(const Value& o) {
  // Counts even when nothing is found to remove, so an open iterator may fail its check after a
  // call without effect.
  ++_modCount;
  return ArrayCollection::remove(o);
}

void ArrayList::clear() {
  ++_modCount;
  ArrayCollection::clear();
}

Value ArrayList::clone() {
  // The copy's counter starts at 0, whatever this list has counted.
  return Value(runtime::make<ArrayList>(Value(toArray())));
}

bool ArrayList::add(const Value& o) {
  ++_modCount;
  return ArrayCollection::add(o);
}

int ArrayList::lastIndexOf(const Value& o, int fromIndex) {
  int length = static_cast<int>(_a->length());
  // With 4 elements, -1 starts at index 3, and the default start is cut to 3. For -6 the start is
  // -2, the loop does not run and the result is -1, as for an empty list.
  int from = fromIndex < 0 ? fromIndex + length : std::min(fromIndex, length - 1);
  for (int i = from; i >= 0; --i)
    if (_a->get(static_cast<uint32_t>(i)).strictEquals(o)) return i;
  return -1;
}

Value ArrayList::removeAt(uint32_t id, int len) {
  ++_modCount;
  // A len below 1 still removes one element.
  return Value(_a->splice(id, std::max(len, 1)));
}

void ArrayList::ensureCapacity(uint32_t capacity) {
  ++_modCount;
  // The capacity becomes the array's actual length, not a hidden reserve.
  _a->setLength(capacity);
}

Value ArrayList::removeRange(uint32_t fromIndex, uint32_t toIndex) {
  // An empty range must stop here, since removeAt() would take at least one element. Otherwise the
  // end is exclusive: 2 to 5 removes three.
  if (fromIndex == toIndex) return runtime::null;
  return removeAt(fromIndex, static_cast<int>(static_cast<int64_t>(toIndex) - fromIndex));
}

Value ArrayList::set(uint32_t index, const Value& o) {
  // Signed 64-bit arithmetic keeps size() - 1 at -1 for an empty list, where unsigned would wrap
  // and let index 0 through.
  if (static_cast<int64_t>(index) > static_cast<int64_t>(size()) - 1)
    runtime::raise<runtime::RangeError>(
        "The " + Reflection::getClassName(Value(this)) + ".set() method failed, the index '" +
        std::to_string(index) + "' argument is out of the size limit.");
  Value old = _a->get(index);
  if (old.isUndefined()) return old;
  if (o.isUndefined()) {
    // Storing undefined removes the element, and later ones move down. removeAt() does its own
    // counting, so each branch counts once.
    removeAt(index, 1);
  } else {
    ++_modCount;
    _a->set(index, o);
  }
  return old;
}

runtime::Ref<ListIterator> ArrayList::listIterator(uint32_t position) {
  return runtime::make<iterators::ArrayListIterator>(runtime::Ref<ArrayList>(this),
                                                     Value(position));
}

void ArrayList::addAt(uint32_t index, const Value& o) {
  // An index equal to the size is allowed and appends. The check comes before the count, so a
  // refused call leaves iterators valid.
  if (size() < index)
    runtime::raise<runtime::RangeError>(Reflection::getClassName(Value(this)) +
                                        ".addAt method failed, the specified index '" +
                                        std::to_string(index) + "' is out of bounds.");
  ++_modCount;
  Value inserted[] = {o};
  _a->splice(index, 0, inserted);
}

void ArrayList::outOfSize(const std::string& operation, const std::string& argument,
                          uint32_t index) {
  runtime::raise<runtime::RangeError>(
      "The " + Reflection::getClassName(Value(this)) + "." + operation + "() method failed, the " +
      argument + " '" + std::to_string(index) + "' argument is out of the size limit.");
}

runtime::Ref<List> ArrayList::subList(uint32_t fromIndex, uint32_t toIndex) {
  if (size() < fromIndex) outOfSize("subList", "fromIndex", fromIndex);
  if (size() < toIndex) outOfSize("subList", "toIndex", toIndex);
  auto items = runtime::make<Array>();
  // The range is copied, so later changes to the sublist's array leave this list alone; a start at
  // or past the end gives an empty list.
  for (uint32_t i = fromIndex; i < toIndex; ++i) items->push(get(Value(i)));
  return runtime::make<ArrayList>(Value(items));
}

RUNTIME_DEFINE_CLASS(ArrayList, "system.data.lists::ArrayList",
                     c.base<collections::ArrayCollection>().implements<List>().factory<Value>())

}  // namespace syslib::data::lists
