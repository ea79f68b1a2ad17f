#pragma once

#include "syslib/data/Map.h"
#include "syslib/data/Set.h"
#include "syslib/data/collections/ArrayCollection.h"

namespace syslib::data::sets {

// A collection without duplicates: its elements are the keys of a backing map.
class CoreSet : public collections::ArrayCollection, public virtual Set {
  RUNTIME_CLASS
 public:
  CoreSet(runtime::Ref<Map> map, const runtime::Value& init = runtime::null);
  void initObject() override;

  uint32_t size() override { return _map->size(); }
  bool isEmpty() override { return _map->isEmpty(); }
  runtime::Value remove(const runtime::Value& o) override;
  int indexOf(const runtime::Value& o, uint32_t fromIndex = 0) override;
  void clear() override { _map->clear(); }
  runtime::Value clone() override;
  runtime::Ref<runtime::Array> toArray() override { return _map->getKeys(); }
  bool contains(const runtime::Value& o) override { return _map->containsKey(o); }
  runtime::Value get(const runtime::Value& key) override;
  bool add(const runtime::Value& o) override;
  // Walks a snapshot of the elements; its remove takes the element out of the set too.
  runtime::Ref<Iterator> iterator() override;

  // The value stored under every element.
  static const runtime::Value& present();

 protected:
  runtime::Ref<Map> _map;

 private:
  runtime::Value init_;
};

}  // namespace syslib::data::sets
