/*
 * Iterates over a map by running an ArrayIterator over its keys and looking up each value as it is
 * reached. The key from the latest next() is kept in _k, which key() reports and remove() uses.
 */
#include "syslib/data/iterators/MapIterator.h"

#include "runtime/core/Error.h"

namespace syslib::data::iterators {

using runtime::Value;

MapIterator::MapIterator(runtime::Ref<Map> m) : _m(std::move(m)) {}

// The message names the object itself, which only exists once constructed.
void MapIterator::initObject() {
  if (!_m)
    runtime::raise<runtime::ArgumentError>(
        runtime::Object::toString() +
        " constructor failed, the passed-in Map argument not must be 'null'.");
  _i = runtime::make<ArrayIterator>(_m->getKeys());
  _k = runtime::null;
}

Value MapIterator::remove() {
  // Drops the key from the snapshot; the next line takes the entry out of the map and returns what
  // the map gives back.
  _i->remove();
  return _m->remove(_k);
}

bool MapIterator::hasNext() {
  return _i->hasNext();
}

void MapIterator::reset() {
  _i->reset();
}

void MapIterator::seek(const Value&) {
  runtime::raise<runtime::IllegalOperationError>(
      "This Iterator does not support the seek() method.");
}

Value MapIterator::next() {
  _k = _i->next();
  // An undefined key is returned as it is, without asking the map.
  return _k.isUndefined() ? _k : _m->get(_k);
}

Value MapIterator::key() {
  return _k;
}

RUNTIME_DEFINE_CLASS(MapIterator, "system.data.iterators::MapIterator",
                     c.base<runtime::Object>().implements<Iterator>())

}  // namespace syslib::data::iterators
