#pragma once

#include "syslib/data/Map.h"
#include "syslib/data/iterators/ArrayIterator.h"

namespace syslib::data::iterators {

// Walks a snapshot of a map's keys, yielding each key's value as read at that moment.
class MapIterator : public runtime::Object, public virtual Iterator {
  RUNTIME_CLASS
 public:
  explicit MapIterator(runtime::Ref<Map> m);
  void initObject() override;

  runtime::Value remove() override;
  bool hasNext() override;
  void reset() override;
  void seek(const runtime::Value& position) override;
  runtime::Value next() override;
  runtime::Value key() override;

 private:
  runtime::Ref<ArrayIterator> _i;  // cursor over the keys as they were at construction
  runtime::Value _k;               // the key last returned by next
  runtime::Ref<Map> _m;            // the map walked
};

}  // namespace syslib::data::iterators
