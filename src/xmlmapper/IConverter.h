#pragma once

#include "xmlmapper/IHierarchicalStreamReader.h"
#include "xmlmapper/IHierarchicalStreamWriter.h"
#include "xmlmapper/TypeRegistry.h"

namespace xmlmapper {

class IMarshallingContext;
class IUnmarshallingContext;

// Turns one value into the content of its element and back.
class IConverter : public runtime::Object {
 public:
  virtual bool canConvert(Class type) = 0;
  // Writes the content of the element the caller has started for `source`.
  virtual void marshal(const runtime::Value& source, IHierarchicalStreamWriter& writer,
                       IMarshallingContext& context) = 0;
  // Reads the element the reader stands on and leaves the reader there.
  virtual runtime::Value unmarshal(IHierarchicalStreamReader& reader,
                                   IUnmarshallingContext& context) = 0;
};

}  // namespace xmlmapper
