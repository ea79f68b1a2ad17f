#pragma once

#include "xmlmapper/AbstractCollectionConverter.h"

namespace xmlmapper {

// Arrays: one element per item; items whose element names no class are left out when read.
class ArrayConverter : public AbstractCollectionConverter {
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
