#pragma once

#include "xmlmapper/IConverter.h"
#include "xmlmapper/IDataHolder.h"

namespace xmlmapper {

// What a converter reading a value uses for the values nested in it.
class IUnmarshallingContext : public IDataHolder {
 public:
  // Reads the element the reader stands on as a value of `type`.
  virtual runtime::Value convertAnother(const runtime::Value& parent, Class type,
                                        IConverter* converter = nullptr) = 0;
  virtual runtime::Value currentObject() = 0;
  // The class the conversion in progress must produce.
  virtual Class getRequiredType() = 0;
};

}  // namespace xmlmapper
