#pragma once

#include "xmlmapper/IConverter.h"

namespace xmlmapper {

class IConverterLookup : public runtime::Object {
 public:
  // Null when no converter takes the type.
  virtual IConverter* lookupConverterForType(Class type) = 0;
};

}  // namespace xmlmapper
