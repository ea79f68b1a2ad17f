/*
 * Stores entries in _keys, from normalised key to value, and keeps in _values how many keys hold
 * each value. put() and remove() must update both tables, keysAsPut_ and _size together, since
 * lookups trust them without scanning. An undefined result from a table means absent, and that is
 * why undefined is not stored as a value.
 */
#include "syslib/data/maps/HashMap.h"

#include "syslib/Reflection.h"
#include "syslib/data/iterators/ArrayIterator.h"
#include "syslib/data/iterators/MapIterator.h"
#include "syslib/data/maps/MapFormatter.h"
#include "syslib/serializers/esl/EslSerializer.h"

namespace syslib::data::maps {

using runtime::Array;
using runtime::Ref;
using runtime::Value;

namespace {

// The number 1 and the text "1" are one key: every key that is not an object goes by its text.
Value keyOf(const Value& v) {
  return v.isObject() ? v : Value(v.toString());
}

}  // namespace

HashMap::HashMap(const Value& keys, const Value& values) {
  // Creates the tables, so it must run before the first put().
  clear();
  auto* k = keys.as<Array>();
  auto* v = values.as<Array>();
  if (!k || !v || k->length() == 0 || k->length() != v->length()) return;
  for (uint32_t i = 0; i < k->length(); ++i) put(k->get(i), v->get(i));
}

bool HashMap::containsKey(const Value& key) {
  return !_keys->get(keyOf(key)).isUndefined();
}

bool HashMap::containsValue(const Value& value) {
  // Values are normalised like keys, so 1 and "1" count as the same value.
  return !_values->get(keyOf(value)).isUndefined();
}

Value HashMap::get(const Value& key) {
  return _keys->get(keyOf(key));
}

Value HashMap::put(const Value& key, const Value& value) {
  Value previous = runtime::null;
  if (containsKey(key)) {
    previous = _keys->get(keyOf(key));
    // Replacing goes through remove() so the old value's count falls. With a and b both at 5, the
    // count of 5 is 2; putting 7 under a returns 5 and leaves a count of 1 for each.
    remove(key);
  }
  // An undefined value cannot be told from an absent one, so it is not counted.
  if (value.isUndefined()) return previous;
  _values->set(keyOf(value), _values->get(keyOf(value)).toUint32() + 1);
  ++_size;
  _keys->set(keyOf(key), value);
  if (!key.isObject()) keysAsPut_->set(keyOf(key), key);
  return previous;
}

Value HashMap::remove(const Value& o) {
  if (!containsKey(o)) return runtime::null;
  --_size;
  Value v = _keys->get(keyOf(o));
  uint32_t count = _values->get(keyOf(v)).toUint32();
  // The last holder's entry is deleted, not set to 0, because containsValue() would take a stored
  // 0 for a present value.
  if (count < 2)
    _values->remove(keyOf(v));
  else
    _values->set(keyOf(v), count - 1);
  _keys->remove(keyOf(o));
  keysAsPut_->remove(keyOf(o));
  return v;
}

void HashMap::clear() {
  // The constructor relies on this to make the tables, so a new table belongs here as well.
  _values = runtime::make<runtime::Dictionary>(true);
  _keys = runtime::make<runtime::Dictionary>(true);
  keysAsPut_ = runtime::make<runtime::Dictionary>();
  _size = 0;
}

Ref<Array> HashMap::getKeys() {
  auto keys = runtime::make<Array>();
  // Gives back the number 1 if it was put as 1, though the table holds its text.
  for (const Value& k : _keys->keys()) keys->push(k.isObject() ? k : keysAsPut_->get(k));
  return keys;
}

Ref<Array> HashMap::getValues() {
  auto values = runtime::make<Array>();
  // Walks the same table as getKeys(), because putAll() and toSource() pair the two arrays by
  // index.
  for (const auto& [k, v] : _keys->entries()) values->push(v);
  return values;
}

void HashMap::putAll(Map* m) {
  if (!m) runtime::throwNullReference();
  auto values = m->getValues();
  auto keys = m->getKeys();
  for (uint32_t i = 0; i < keys->length(); ++i) put(keys->get(i), values->get(i));
}

Value HashMap::clone() {
  auto copy = runtime::make<HashMap>();
  // Keys and values themselves are not cloned.
  copy->putAll(this);
  return Value(copy);
}

std::string HashMap::toString() const {
  // The map's getters are not const, hence the cast; format() only reads.
  return formatter().format(Value(const_cast<HashMap*>(this)));
}

Ref<Iterator> HashMap::iterator() {
  return runtime::make<iterators::MapIterator>(Ref<Map>(this));
}

Ref<Iterator> HashMap::keyIterator() {
  return runtime::make<iterators::ArrayIterator>(getKeys());
}

std::string HashMap::toSource(int) {
  auto& esl = serializers::esl::esl();
  // Writes the keys and values as two arrays, the form the constructor takes; the indent argument
  // is ignored.
  return "new " + Reflection::getClassPath(Value(this)) + "(" + esl.serialize(Value(getKeys())) +
         "," + esl.serialize(Value(getValues())) + ")";
}

RUNTIME_DEFINE_CLASS(HashMap, "system.data.maps::HashMap",
                     c.base<runtime::Object>().implements<Map>().factory<Value, Value>())

}  // namespace syslib::data::maps
