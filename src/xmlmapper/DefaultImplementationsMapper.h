#pragma once

#include <unordered_map>

#include "xmlmapper/MapperWrapper.h"

namespace xmlmapper {

// The class made for a declared type, and the name an implementation is written under.
class DefaultImplementationsMapper : public MapperWrapper {
  RUNTIME_CLASS
 public:
  using MapperWrapper::MapperWrapper;

  void addDefaultImplementation(Class defaultImplementation, Class ofType);
  std::string serializedClass(Class type) override;
  Class defaultImplementationOf(Class type) override;

 private:
  std::unordered_map<Class, Class> implToType;
  std::unordered_map<Class, Class> typeToImpl;
};

}  // namespace xmlmapper
