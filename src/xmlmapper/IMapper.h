/*
 * Interface for the questions converters ask when they translate between classes or members and
 * the names used in XML. Implementations can be chained, with a link answering a question itself
 * or handing it to the next one.
 */
#pragma once

#include <string>

#include "xmlmapper/TypeRegistry.h"

namespace xmlmapper {

// A forward declaration is enough, since only pointers to it appear here.
class ISingleValueConverter;

// The naming questions of the mapper: element names and classes, default implementations,
// immutable types and the member-level questions of the converters.
class IMapper : public runtime::Object {
 public:
  virtual ISingleValueConverter* getConverterFromItemType(const std::string& fieldName, Class type,
                                                          Class definedIn) = 0;
  virtual std::string aliasForAttribute(Class definedIn, const std::string& fieldName) = 0;
  virtual Class getItemTypeForItemFieldName(Class definedIn, const std::string& itemFieldName) = 0;
  virtual bool shouldSerializeMember(Class definedIn, const std::string& fieldName) = 0;
  virtual ISingleValueConverter* getConverterFromAttribute(Class type,
                                                           const std::string& attribute) = 0;
  virtual Class defaultImplementationOf(Class type) = 0;
  // Gives access to one particular link of a chain, whose own methods, such as those adding
  // aliases, are not part of this interface.
  virtual IMapper* lookupMapperOfType(Class type) = 0;
  virtual std::string attributeForAlias(Class definedIn, const std::string& alias) = 0;
  virtual bool isImmutableValueType(Class type) = 0;
  // Class to element name; realClass goes the other way.
  virtual std::string serializedClass(Class type) = 0;
  virtual std::string realMember(Class type, const std::string& serialized) = 0;
  virtual Class realClass(const std::string& elementName) = 0;
  virtual std::string getFieldNameForItemTypeAndName(Class definedIn, Class itemType,
                                                     const std::string& itemFieldName) = 0;
  // Member to XML name; realMember goes the other way.
  virtual std::string serializedMember(Class type, const std::string& memberName) = 0;
};

}  // namespace xmlmapper
