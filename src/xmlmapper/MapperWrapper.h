/*
 * Base for links in a mapper chain. Each link holds the next one inward, and a question travels
 * along until an override answers it or the innermost mapper is reached. A subclass overrides just
 * the questions it cares about and can call the base version to continue inward, as
 * ImmutableTypesMapper does for types outside its own set.
 */
#pragma once

#include "xmlmapper/IMapper.h"

namespace xmlmapper {

// A link of the chain: passes every question inward unless a subclass answers it.
class MapperWrapper : public IMapper {
  RUNTIME_CLASS
 public:
  // In the initializer the inner name means the parameter, which is moved into the member of the
  // same name. The forwarding methods do not test for null, so a link needs an inner mapper.
  explicit MapperWrapper(runtime::Ref<IMapper> wrapped) : wrapped(std::move(wrapped)) {}

  // Each override must forward to the same question with its arguments in the same order; several
  // take two strings or classes that the compiler cannot tell apart.
  bool isImmutableValueType(Class type) override { return wrapped->isImmutableValueType(type); }
  std::string aliasForAttribute(Class definedIn, const std::string& fieldName) override {
    return wrapped->aliasForAttribute(definedIn, fieldName);
  }
  ISingleValueConverter* getConverterFromItemType(const std::string& fieldName, Class type,
                                                  Class definedIn) override {
    return wrapped->getConverterFromItemType(fieldName, type, definedIn);
  }
  Class realClass(const std::string& elementName) override {
    return wrapped->realClass(elementName);
  }
  Class getItemTypeForItemFieldName(Class definedIn, const std::string& itemFieldName) override {
    return wrapped->getItemTypeForItemFieldName(definedIn, itemFieldName);
  }
  ISingleValueConverter* getConverterFromAttribute(Class type,
                                                   const std::string& attribute) override {
    return wrapped->getConverterFromAttribute(type, attribute);
  }
  Class defaultImplementationOf(Class type) override {
    return wrapped->defaultImplementationOf(type);
  }
  std::string attributeForAlias(Class definedIn, const std::string& alias) override {
    return wrapped->attributeForAlias(definedIn, alias);
  }
  std::string serializedClass(Class type) override { return wrapped->serializedClass(type); }
  std::string realMember(Class type, const std::string& serialized) override {
    return wrapped->realMember(type, serialized);
  }
  std::string getFieldNameForItemTypeAndName(Class definedIn, Class itemType,
                                             const std::string& itemFieldName) override {
    return wrapped->getFieldNameForItemTypeAndName(definedIn, itemType, itemFieldName);
  }
  bool shouldSerializeMember(Class definedIn, const std::string& fieldName) override {
    return wrapped->shouldSerializeMember(definedIn, fieldName);
  }
  // The outermost link that is a `type`.
  IMapper* lookupMapperOfType(Class type) override;
  std::string serializedMember(Class type, const std::string& memberName) override {
    return wrapped->serializedMember(type, memberName);
  }

 private:
  // Holds a reference to the next link. The chain must end in a mapper that does not forward.
  runtime::Ref<IMapper> wrapped;
};

}  // namespace xmlmapper
