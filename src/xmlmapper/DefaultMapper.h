#pragma once

#include "xmlmapper/IMapper.h"

namespace xmlmapper {

// The end of the chain: names straight from the qualified class names.
class DefaultMapper : public IMapper {
  RUNTIME_CLASS
 public:
  ISingleValueConverter* getConverterFromItemType(const std::string&, Class, Class) override {
    return nullptr;
  }
  std::string serializedMember(Class, const std::string& memberName) override { return memberName; }
  ISingleValueConverter* getConverterFromAttribute(Class, const std::string&) override {
    return nullptr;
  }
  // The registered class the name stands for ("a.b.C" is looked up as "a.b::C"); null otherwise.
  Class realClass(const std::string& elementName) override;
  Class defaultImplementationOf(Class type) override { return type; }
  std::string attributeForAlias(Class, const std::string& alias) override { return alias; }
  Class getItemTypeForItemFieldName(Class, const std::string&) override { return nullptr; }
  std::string realMember(Class, const std::string& serialized) override { return serialized; }
  std::string getFieldNameForItemTypeAndName(Class, Class, const std::string&) override {
    return "";
  }
  // "a.b::C" is written "a.b.C".
  std::string serializedClass(Class type) override;
  std::string aliasForAttribute(Class, const std::string& fieldName) override { return fieldName; }
  IMapper* lookupMapperOfType(Class) override { return nullptr; }
  bool shouldSerializeMember(Class, const std::string&) override { return true; }
  std::string lookupName(Class type) { return serializedClass(type); }
  Class lookupType(const std::string& elementName) { return realClass(elementName); }
  bool isImmutableValueType(Class) override { return false; }

 private:
  static std::string convertToFlexClassName(const std::string& name);
};

}  // namespace xmlmapper
