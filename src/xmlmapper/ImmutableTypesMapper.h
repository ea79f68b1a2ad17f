#pragma once

#include <unordered_set>

#include "xmlmapper/MapperWrapper.h"

namespace xmlmapper {

// The types whose values are written whole, never by reference.
class ImmutableTypesMapper : public MapperWrapper {
  RUNTIME_CLASS
 public:
  using MapperWrapper::MapperWrapper;

  void addImmutableType(Class type) { immutableTypes.insert(type); }
  bool isImmutableValueType(Class type) override {
    return immutableTypes.contains(type) || MapperWrapper::isImmutableValueType(type);
  }

 private:
  std::unordered_set<Class> immutableTypes;
};

}  // namespace xmlmapper
