/*
 * Lists, copies, merges and searches the members of a value. All of it but the deep copy goes
 * through enumerate(), which turns arrays, plain objects and dictionaries into name and value
 * pairs. Other values, null included, yield no pairs, so the loops over them do nothing.
 */
#include "syslib/Objects.h"

#include "runtime/formats/ByteArray.h"
#include "runtime/core/Dictionary.h"
#include "runtime/core/DynamicObject.h"
#include "runtime/core/Reflect.h"

namespace syslib {

using runtime::Array;
using runtime::Ref;
using runtime::Value;

// The runtime's for-in: indices and named members of arrays, own members of plain objects,
// text keys of dictionaries.
std::vector<std::pair<std::string, Value>> Objects::enumerate(const Value& o) {
  std::vector<std::pair<std::string, Value>> members;
  if (auto* a = o.as<Array>()) {
    // Holes in a sparse array are skipped, so the names can jump, for example from "0" to "2".
    for (uint32_t i = 0; i < a->length(); ++i)
      if (a->hasIndex(i)) members.emplace_back(std::to_string(i), a->get(i));
    for (const auto& e : a->namedProperties()) members.push_back(e);
  } else if (auto* d = o.as<runtime::DynamicObject>()) {
    members.assign(d->entries().begin(), d->entries().end());
  } else if (auto* dict = o.as<runtime::Dictionary>()) {
    for (const auto& [k, v] : dict->entries()) members.emplace_back(k.toString(), v);
  }
  return members;
}

Ref<Array> Objects::getMembers(const Value& o, bool byValue) {
  auto list = runtime::make<Array>();
  for (const auto& [name, value] : enumerate(o)) list->push(byValue ? value : Value(name));
  return list;
}

Value Objects::copy(const Value& o, bool shallow) {
  if (shallow) {
    auto object = runtime::make<runtime::DynamicObject>();
    for (const auto& [name, value] : enumerate(o)) object->set(name, value);
    return Value(object);
  }
  auto bytes = runtime::make<runtime::ByteArray>();
  bytes->writeObject(o);
  // Writing leaves the position at the end, so it must go back to 0 before the read.
  bytes->setPosition(0);
  Value copy = bytes->readObject();
  return copy.isUndefined() ? Value(runtime::null) : copy;
}

void Objects::merge(const Value& source, const Value& target, bool overwrite) {
  for (const auto& [name, value] : enumerate(source)) {
    // Tested inside the loop, so a null target raises only when the source has a member to give.
    if (target.isNullish()) runtime::throwNullReference();
    bool own = target.isObject() && target.asObject()->hasProperty(name);
    if (!own || overwrite) runtime::setProperty(target, name, value);
  }
}

bool Objects::contains(const Value& o, const Value& member) {
  for (const auto& [name, value] : enumerate(o))
    if (value.looseEquals(member)) return true;
  return false;
}

}  // namespace syslib
