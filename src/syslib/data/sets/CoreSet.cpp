/*
 * Implements a set by storing each element as a key of the given map, with one shared marker
 * object as the value. What the map returns tells whether an element was there: null from put()
 * means new, the marker from remove() means it was present. Construction has two steps: the
 * constructor stores its arguments, then initObject() checks the map and adds the initial
 * elements.
 */
#include "syslib/data/sets/CoreSet.h"

#include "runtime/core/DynamicObject.h"
#include "runtime/core/Error.h"
#include "runtime/core/Reflect.h"
#include "syslib/Reflection.h"
#include "syslib/data/iterators/ArrayIterator.h"

namespace syslib::data::sets {

using runtime::Ref;
using runtime::Value;

namespace {

// A key iterator alone would drop an element from its snapshot only, so the inherited removeAll
// and retainAll would report removals that never happened.
class SetIterator : public iterators::ArrayIterator {
 public:
  SetIterator(Ref<runtime::Array> keys, Ref<CoreSet> set)
      : ArrayIterator(std::move(keys)), set_(std::move(set)) {}
  Value remove() override {
    // Runs first because its result names the element to take out of the set.
    Value removed = ArrayIterator::remove();
    set_->remove(removed);
    return removed;
  }

 private:
  Ref<CoreSet> set_;
};

}  // namespace

CoreSet::CoreSet(Ref<Map> map, const Value& init) : _map(std::move(map)), init_(init) {}

// The message and the adds dispatch to the most derived class, which exists only now.
void CoreSet::initObject() {
  if (!_map)
    runtime::raise<runtime::ArgumentError>(
        Reflection::getClassName(Value(this)) +
        " constructor failed, the internal Map not must be null.");
  // Emptying init_ keeps the set from holding on to its source after the elements are copied. An
  // array or an Iterable is read; other values add nothing.
  Value init = std::exchange(init_, Value());
  Ref<Iterator> it;
  if (auto* a = init.as<runtime::Array>())
    it = runtime::make<iterators::ArrayIterator>(Ref<runtime::Array>(a));
  else if (auto* i = init.as<Iterable>())
    it = i->iterator();
  while (it && it->hasNext()) add(it->next());
}

const Value& CoreSet::present() {
  // A single object for all sets, so remove() can recognise it by identity.
  static const Value marker(runtime::make<runtime::DynamicObject>());
  return marker;
}

Value CoreSet::remove(const Value& o) {
  return _map->remove(o).strictEquals(present());
}

int CoreSet::indexOf(const Value& o, uint32_t fromIndex) {
  auto keys = _map->getKeys();
  // A start past the last element gives -1 without searching.
  return fromIndex >= keys->length() ? -1 : keys->indexOf(o, static_cast<int>(fromIndex));
}

Value CoreSet::clone() {
  // The map is cloned as well, so the two sets do not share storage.
  auto copy = _map->clone().asRef<Map>();
  return Value(runtime::make<CoreSet>(copy, Value(toArray())));
}

Value CoreSet::get(const Value& key) {
  // The key is a property name on the array of elements, so 0 reads the first one.
  return runtime::getProperty(Value(_map->getKeys()), key.toString());
}

bool CoreSet::add(const Value& o) {
  if (o.isUndefined()) return false;
  // For an element already present, put() returns the marker, so the result is false.
  return _map->put(o, present()).isNull();
}

Ref<Iterator> CoreSet::iterator() {
  return runtime::make<SetIterator>(_map->getKeys(), Ref<CoreSet>(this));
}

RUNTIME_DEFINE_CLASS(
    CoreSet, "system.data.sets::CoreSet",
    c.base<collections::ArrayCollection>().implements<Set>().factory<Ref<Map>, Value>())

}  // namespace syslib::data::sets
