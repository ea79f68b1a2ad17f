#include "runtime/core/DynamicObject.h"

#include <algorithm>

#include "runtime/core/ClassInfo.h"

namespace runtime {

DynamicObject::DynamicObject(std::initializer_list<Entry> entries) {
  for (const Entry& e : entries) set(e.first, e.second);
}

const Value* DynamicObject::find(std::string_view name) const {
  if (index_) {
    auto it = index_->find(name);
    return it == index_->end() ? nullptr : &entries_[it->second].second;
  }
  for (const Entry& e : entries_)
    if (e.first == name) return &e.second;
  return nullptr;
}

void DynamicObject::reindex() {
  if (entries_.size() < kIndexedFrom) {
    index_.reset();
    return;
  }
  if (!index_) index_ = std::make_unique<Index>();
  index_->clear();
  for (size_t i = 0; i < entries_.size(); ++i) index_->emplace(entries_[i].first, i);
}

Value DynamicObject::get(std::string_view name) const {
  const Value* v = find(name);
  return v ? *v : Value();
}

void DynamicObject::set(std::string_view name, Value v) {
  if (const Value* slot = find(name)) {
    *const_cast<Value*>(slot) = std::move(v);
  } else {
    entries_.emplace_back(std::string(name), std::move(v));
    if (index_)
      index_->emplace(entries_.back().first, entries_.size() - 1);
    else if (entries_.size() >= kIndexedFrom)
      reindex();
  }
}

bool DynamicObject::remove(std::string_view name) {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const Entry& e) { return e.first == name; });
  if (it == entries_.end()) return false;
  entries_.erase(it);
  if (index_) reindex();
  return true;
}

const ClassInfo& DynamicObject::staticClassInfo() {
  return Object::staticClassInfo();
}
const ClassInfo& DynamicObject::classInfo() const {
  return staticClassInfo();
}

}  // namespace runtime
