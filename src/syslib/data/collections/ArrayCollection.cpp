/*
 * Implements a collection over one runtime array that it shares with its iterators and with
 * callers of toArray. Construction copies the source array, and later edits happen in place, so
 * those holders see them. Bulk operations walk an iterator and call add or contains for each
 * element.
 */
#include "syslib/data/collections/ArrayCollection.h"

#include "runtime/core/Reflect.h"
#include "syslib/Reflection.h"
#include "syslib/data/collections/CollectionFormatter.h"
#include "syslib/data/iterators/ArrayIterator.h"
#include "syslib/serializers/esl/BuiltinSerializer.h"

namespace syslib::data::collections {

using runtime::Array;
using runtime::Ref;
using runtime::Value;

namespace {

Value arrayFrom(const Value& init) {
  // Tested before Iterable because a Collection is also one, and its array is available without a
  // walk.
  if (auto* c = init.as<Collection>()) return Value(c->toArray());
  if (auto* it = init.as<Iterable>()) {
    auto a = runtime::make<Array>();
    for (auto i = it->iterator(); i->hasNext();) a->push(i->next());
    return Value(a);
  }
  return init;
}

}  // namespace

ArrayCollection::ArrayCollection(const Value& init) {
  Value a = arrayFrom(init);
  auto* array = a.as<Array>();
  // The slice keeps the new collection independent of the source array. Anything that yields no
  // array, null included, starts it empty.
  _a = array && array->length() > 0 ? array->slice() : runtime::make<Array>();
}

bool ArrayCollection::addAll(Collection* c) {
  if (!c || c->size() == 0) return false;
  // A collection added to itself would walk its own growing array forever: walk a snapshot.
  Ref<Iterator> it = c == static_cast<Collection*>(this)
                         ? runtime::make<iterators::ArrayIterator>(_a->slice())
                         : c->iterator();
  while (it->hasNext()) add(it->next());
  // Reports that there was something to add, even if add refused elements.
  return true;
}

uint32_t ArrayCollection::size() {
  return _a->length();
}

bool ArrayCollection::containsAll(Collection* c) {
  if (!c) runtime::throwNullReference();
  // An empty argument gives true.
  for (auto it = c->iterator(); it->hasNext();)
    if (!contains(it->next())) return false;
  return true;
}

bool ArrayCollection::isEmpty() {
  return _a->length() == 0;
}

Value ArrayCollection::remove(const Value& o) {
  for (auto it = iterator(); it->hasNext();) {
    // Only the first loosely equal element goes.
    if (o.looseEquals(it->next())) {
      it->remove();
      return true;
    }
  }
  return false;
}

int ArrayCollection::indexOf(const Value& o, uint32_t fromIndex) {
  // Tested before the cast, so a start such as 4294967295 cannot become -1.
  if (fromIndex >= _a->length()) return -1;
  return _a->indexOf(o, static_cast<int>(fromIndex));
}

void ArrayCollection::clear() {
  // Empties the same array, so references from toArray stay attached.
  _a->splice(0, _a->length());
}

bool ArrayCollection::retainAll(Collection* c) {
  return removeWhere(c, false);
}

bool ArrayCollection::removeAll(Collection* c) {
  return removeWhere(c, true);
}

bool ArrayCollection::removeWhere(Collection* c, bool member) {
  bool removed = false;
  for (auto it = iterator(); it->hasNext();) {
    Value x = it->next();
    // Checked per element, so a null argument passes when this collection is empty.
    if (!c) runtime::throwNullReference();
    if (c->contains(x) == member) {
      // The iterator steps back after a removal, so the next element is still visited. With
      // [1,2,3] and an argument holding 1 and 3, removeAll leaves [2] and retainAll leaves [1,3].
      it->remove();
      removed = true;
    }
  }
  return removed;
}

Value ArrayCollection::clone() {
  // The constructor copies the array but not the elements. The result is a plain ArrayCollection
  // unless a subclass overrides this.
  return Value(runtime::make<ArrayCollection>(Value(toArray())));
}

Ref<Array> ArrayCollection::toArray() {
  return _a;
}

bool ArrayCollection::contains(const Value& o) {
  return _a->indexOf(o) != -1;
}

Value ArrayCollection::get(const Value& key) {
  // The key is used as a property name on the array, so 2 reads the third element.
  return runtime::getProperty(Value(_a), key.toString());
}

bool ArrayCollection::add(const Value& o) {
  if (o.isUndefined()) return false;
  _a->push(o);
  return true;
}

std::string ArrayCollection::toString() const {
  return formatter().format(Value(const_cast<ArrayCollection*>(this)));
}

Ref<Iterator> ArrayCollection::iterator() {
  return runtime::make<iterators::ArrayIterator>(toArray());
}

std::string ArrayCollection::toSource(int) {
  auto a = toArray();
  return "new " + Reflection::getClassPath(Value(this)) + "(" +
         (a->length() > 0 ? serializers::esl::BuiltinSerializer::emitArray(*a) : std::string()) +
         ")";
}

bool ArrayCollection::equals(const Value& o) {
  if (o.isObject() && o.asObject().get() == this) return true;
  if (Reflection::getClassPath(Value(this)) != Reflection::getClassPath(o)) return false;
  auto* c = o.as<Collection>();
  if (!c || c->size() != size()) return false;
  // With sizes already equal, one direction is checked and order does not count: [1,2] equals
  // [2,1].
  return containsAll(c);
}

RUNTIME_DEFINE_CLASS(
    ArrayCollection, "system.data.collections::ArrayCollection",
    c.base<runtime::Object>().implements<Collection>().implements<Equatable>().factory<Value>())

}  // namespace syslib::data::collections
