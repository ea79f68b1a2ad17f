#include "runtime/core/Dictionary.h"

#include <functional>
#include <utility>

#include "runtime/core/ClassInfo.h"

namespace runtime {

Dictionary::KeyView Dictionary::keyOf(const Value& key, std::string& spare) const {
  if (key.isObject()) {
    Object* o = key.asObject().get();
    // A weak key's control cell stays unique for as long as the entry refers to it.
    return weakKeys_ ? static_cast<const void*>(o->weakControl()) : static_cast<const void*>(o);
  }
  // Primitives match by kind and value; numbers by their text, as property names do. A string
  // is its own key (no copy beyond the string's, which short names keep inline); every other
  // kind, and a string that starts with a zero character, is marked by a leading zero
  // character and its kind, so no two kinds meet.
  if (key.isString() && (key.asString().empty() || key.asString().front() != '\0'))
    return std::string_view(key.asString());
  spare =
      std::string(1, '\0') + std::to_string(static_cast<int>(key.kind())) + ":" + key.toString();
  return std::string_view(spare);
}

Dictionary::Key Dictionary::ownedKey(const KeyView& k) {
  if (auto* s = std::get_if<std::string_view>(&k)) return std::string(*s);
  return std::get<const void*>(k);
}

bool Dictionary::slotLive(const Slot& s) const {
  return s.live && (!weakKeys_ || !s.key.isUndefined() || !s.weakKey.expired());
}

const Dictionary::Slot* Dictionary::findSlot(const KeyView& key) const {
  auto it = index_.find(key);
  if (it == index_.end()) return nullptr;
  const Slot& s = slots_[it->second];
  return slotLive(s) ? &s : nullptr;
}

const Dictionary::Slot* Dictionary::findSlot(const Value& key) const {
  std::string spare;
  return findSlot(keyOf(key, spare));
}

// A name that is its own key (see keyOf) is found without making a string value of it.
bool Dictionary::isOwnKey(std::string_view name) {
  return name.empty() || name.front() != '\0';
}

Value Dictionary::getProperty(std::string_view name) {
  if (!isOwnKey(name)) return get(Value(name));
  const Slot* s = findSlot(KeyView(name));
  return s ? s->value : Value();
}

bool Dictionary::hasProperty(std::string_view name) const {
  return isOwnKey(name) ? findSlot(KeyView(name)) != nullptr : has(Value(name));
}

void Dictionary::setProperty(std::string_view name, const Value& value) {
  // A weak dictionary's writes also sweep dead keys: those take the general path.
  if (!weakKeys_ && isOwnKey(name) && replaceLive(KeyView(name), Value(value))) return;
  set(Value(name), value);
}

bool Dictionary::replaceLive(const KeyView& key, Value&& v) {
  auto it = index_.find(key);
  if (it == index_.end() || !slots_[it->second].live) return false;
  // The old value dies after the write, once the dictionary is whole again.
  Value old = std::exchange(slots_[it->second].value, std::move(v));
  return true;
}

Value Dictionary::get(const Value& key) const {
  const Slot* s = findSlot(key);
  return s ? s->value : Value();
}

bool Dictionary::has(const Value& key) const {
  return findSlot(key) != nullptr;
}

void Dictionary::set(const Value& key, Value v) {
  // Entries of dead weak keys go when the storage has doubled since it was last compacted.
  if (weakKeys_ && slots_.size() >= 2 * compactedSize_ + 16) compact();
  std::string spare;
  const KeyView k = keyOf(key, spare);
  if (replaceLive(k, std::move(v))) return;
  Slot s;
  if (weakKeys_ && key.isObject())
    s.weakKey = WeakRef<Object>(key.asObject());
  else
    s.key = key;
  s.value = std::move(v);
  slots_.push_back(std::move(s));
  index_[ownedKey(k)] = slots_.size() - 1;
}

bool Dictionary::remove(const Value& key) {
  std::string spare;
  auto it = index_.find(keyOf(key, spare));
  if (it == index_.end()) return false;
  // The removed entry dies last: its value's destructor may use this dictionary.
  Slot old = std::exchange(slots_[it->second], Slot());
  slots_[it->second].live = false;
  index_.erase(it);
  if (++dead_ > 16 && dead_ > slots_.size() / 2) compact();
  return slotLive(old);
}

void Dictionary::compact() {
  std::vector<Slot> kept;
  index_.clear();
  for (Slot& s : slots_) {
    if (!slotLive(s)) continue;
    Value key = s.key.isUndefined() && weakKeys_ ? Value(s.weakKey.lock()) : s.key;
    kept.push_back(std::move(s));
    std::string spare;
    index_[ownedKey(keyOf(key, spare))] = kept.size() - 1;
  }
  std::vector<Slot> dropped = std::exchange(slots_, std::move(kept));
  dead_ = 0;
  compactedSize_ = slots_.size();
}

void Dictionary::clear() {
  std::vector<Slot> dropped = std::exchange(slots_, {});
  index_.clear();
  dead_ = 0;
  compactedSize_ = 0;
}

size_t Dictionary::size() const {
  size_t n = 0;
  for (const Slot& s : slots_) n += slotLive(s);
  return n;
}

std::vector<std::pair<Value, Value>> Dictionary::entries() const {
  std::vector<std::pair<Value, Value>> out;
  for (const Slot& s : slots_) {
    if (!slotLive(s)) continue;
    Value key = s.key.isUndefined() && weakKeys_ ? Value(s.weakKey.lock()) : s.key;
    out.emplace_back(std::move(key), s.value);
  }
  return out;
}

std::vector<Value> Dictionary::keys() const {
  std::vector<Value> out;
  for (auto& [k, v] : entries()) out.push_back(k);
  return out;
}

RUNTIME_DEFINE_CLASS(Dictionary, "runtime::Dictionary", c.base<Object>().dynamic().factory<bool>())
const ClassInfo& Dictionary::classInfo() const {
  return staticClassInfo();
}

}  // namespace runtime
