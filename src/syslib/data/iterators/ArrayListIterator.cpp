/*
 * Moves a cursor back and forth over an ArrayList and edits the list at the cursor. _key marks the
 * gap before the element next() gives, and _listast the element that set() and remove() act on.
 * Edits go through the list, which counts them, so each edit here reads the count again
 * afterwards; a count that differs at a check means someone else changed the list.
 */
#include "syslib/data/iterators/ArrayListIterator.h"

#include <cmath>

#include "runtime/core/Error.h"
#include "syslib/errors/ConcurrencyError.h"
#include "syslib/errors/NoSuchElementError.h"
#include "syslib/numeric/Mathematics.h"

namespace syslib::data::iterators {

using errors::ConcurrencyError;
using errors::NoSuchElementError;
using runtime::Value;

ArrayListIterator::ArrayListIterator(runtime::Ref<lists::ArrayList> list, const Value& position)
    : _list(std::move(list)) {
  if (!_list)
    runtime::raise<runtime::ArgumentError>(
        "ListIterator constructor failed, the 'list' argument not must be 'null' or 'undefined'.");
  _expectedModCount = _list->modCount();
  seek(position);
}

Value ArrayListIterator::remove() {
  // Here -1 means no current element, as after add() or an earlier remove().
  if (_listast == -1)
    runtime::raise<runtime::IllegalOperationError>(
        "ListIterator.remove() failed, the iterator state is not valid.");
  checkForComodification();
  try {
    _list->removeAt(static_cast<uint32_t>(_listast), 1);
    // After next() the removed element lies before the cursor, so the cursor steps back: _key 3
    // and _listast 2 become _key 2. After previous() both are equal and _key stays.
    if (_listast < static_cast<int>(_key)) --_key;
    _listast = -1;
    _expectedModCount = _list->modCount();
  } catch (const runtime::Exception& e) {
    if (e.value().as<ConcurrencyError>())
      runtime::raise<ConcurrencyError>("ListIterator.remove() method failed.");
    throw;
  }
  return runtime::undefined;
}

void ArrayListIterator::checkForComodification() {
  if (_list->modCount() != _expectedModCount)
    runtime::raise<ConcurrencyError>(
        "ListIterator modification failed, the list is changed during the iteration.");
}

void ArrayListIterator::reset() {
  _key = 0;
}

Value ArrayListIterator::key() {
  return _key;
}

void ArrayListIterator::set(const Value& o) {
  if (_listast == -1)
    runtime::raise<runtime::IllegalOperationError>(
        "ListIterator.set() failed, the iterator state is not valid.");
  checkForComodification();
  _list->set(static_cast<uint32_t>(_listast), o);
  // The list counts this change too; without the new reading the next check would raise.
  _expectedModCount = _list->modCount();
}

uint32_t ArrayListIterator::nextIndex() {
  return _key;
}

void ArrayListIterator::add(const Value& o) {
  checkForComodification();
  _list->addAt(_key++, o);
  // The insertion shifts indexes, so set() and remove() need a new next() or previous() first.
  _listast = -1;
  _expectedModCount = _list->modCount();
}

int ArrayListIterator::previousIndex() {
  // Gives -1 at the start of the list.
  return static_cast<int>(_key) - 1;
}

bool ArrayListIterator::hasNext() {
  return _key < _list->size();
}

bool ArrayListIterator::hasPrevious() {
  return _key != 0;
}

Value ArrayListIterator::next() {
  if (!hasNext()) runtime::raise<NoSuchElementError>("ListIterator.next() method failed.");
  Value v = _list->get(Value(_key));
  _listast = static_cast<int>(_key++);
  return v;
}

Value ArrayListIterator::previous() {
  checkForComodification();
  if (_key == 0) runtime::raise<NoSuchElementError>("ListIterator.previous method failed.");
  Value v = _list->get(Value(_key - 1));
  _listast = static_cast<int>(--_key);
  return v;
}

void ArrayListIterator::seek(const Value& position) {
  double v = ::syslib::numeric::Mathematics::clamp(position.toNumber(), 0, _list->size());
  // With 5 elements, position 9 gives 5, 2.7 gives 2, and NaN gives 0.
  _key = std::isnan(v) ? 0 : static_cast<uint32_t>(v);
  _listast = static_cast<int>(_key) - 1;
}

RUNTIME_DEFINE_CLASS(ArrayListIterator, "system.data.iterators::ArrayListIterator",
                     c.base<runtime::Object>().implements<ListIterator>())

}  // namespace syslib::data::iterators
