#pragma once

#include "syslib/data/maps/HashMap.h"
#include "xmlmapper/IDataHolder.h"

namespace xmlmapper {

class MapBackedDataHolder : public IDataHolder {
  RUNTIME_CLASS
 public:
  // A new empty map when none is given.
  explicit MapBackedDataHolder(runtime::Ref<syslib::data::maps::HashMap> map = nullptr)
      : map(map ? map : runtime::make<syslib::data::maps::HashMap>()) {}

  runtime::Ref<runtime::Array> keys() override { return map->getKeys(); }
  // Null for a key never put.
  runtime::Value get(const runtime::Value& key) override;
  void put(const runtime::Value& key, const runtime::Value& value) override {
    map->put(key, value);
  }

 private:
  runtime::Ref<syslib::data::maps::HashMap> map;
};

}  // namespace xmlmapper
