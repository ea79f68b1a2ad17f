#pragma once

#include "syslib/data/maps/HashMap.h"
#include "syslib/data/sets/HashSet.h"
#include "xmlmapper/MapperWrapper.h"

namespace xmlmapper {

// Element names for classes: class aliases name one class both ways; type aliases also name
// every class compatible with theirs when it is written.
class ClassAliasingMapper : public MapperWrapper {
  RUNTIME_CLASS
 public:
  explicit ClassAliasingMapper(runtime::Ref<IMapper> wrapped);

  Class realClass(const std::string& elementName) override;
  std::string serializedClass(Class type) override;
  bool aliasIsAttribute(const std::string& name);
  void addClassAttributeAlias(const std::string& name, Class type);
  void addTypeAlias(const std::string& name, Class type);
  void addClassAlias(const std::string& name, Class type);
  bool temTypeAsAttribute(Class clazz);

 protected:
  runtime::Ref<syslib::data::maps::HashMap> typeToName;
  runtime::Ref<syslib::data::maps::HashMap> nameToType;
  runtime::Ref<syslib::data::sets::HashSet> knownAttributes;
  runtime::Ref<syslib::data::maps::HashMap> classToName;

 private:
  Class primitiveClassNamed(const std::string& name);
};

}  // namespace xmlmapper
