#pragma once

#include <string>

#include "xmlmapper/TypeRegistry.h"

namespace xmlmapper {

// Instance creation and field access for the reflection converter, when a mapper is given one.
class IReflectionProvider : public runtime::Object {
 public:
  virtual runtime::Value newInstance(Class type) = 0;
  virtual void writeField(const runtime::Value& object, const std::string& fieldName,
                          const runtime::Value& value, Class definedIn) = 0;
  virtual Class getFieldType(const runtime::Value& object, const std::string& fieldName,
                             Class definedIn) = 0;
  virtual bool fieldDefinedInClass(const std::string& fieldName, Class type) = 0;
  virtual runtime::Value getField(Class type, const std::string& fieldName) = 0;
};

}  // namespace xmlmapper
