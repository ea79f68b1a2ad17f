#pragma once

#include "xmlmapper/IConverter.h"
#include "xmlmapper/IDataHolder.h"

namespace xmlmapper {

// What a converter writing a value uses for the values nested in it.
class IMarshallingContext : public IDataHolder {
 public:
  // A null converter is chosen by the value's class.
  virtual void convertAnother(const runtime::Value& item, IConverter* converter = nullptr) = 0;
};

}  // namespace xmlmapper
