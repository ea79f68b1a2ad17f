#pragma once

#include "xmlmapper/AbstractCollectionConverter.h"

namespace xmlmapper {

// Maps: one "entry" element per key holding the key's item and the value's item. Keys come back
// as the text of their element.
class MapConverter : public AbstractCollectionConverter {
  RUNTIME_CLASS
 public:
  using AbstractCollectionConverter::AbstractCollectionConverter;
  bool canConvert(Class type) override;
  runtime::Value unmarshal(IHierarchicalStreamReader& reader,
                           IUnmarshallingContext& context) override;
  void marshal(const runtime::Value& source, IHierarchicalStreamWriter& writer,
               IMarshallingContext& context) override;
};

}  // namespace xmlmapper
