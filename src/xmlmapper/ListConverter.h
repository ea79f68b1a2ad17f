/*
 * Declares the converter between ListCollection and a sequence of item elements.
 */
#pragma once

#include "xmlmapper/AbstractCollectionConverter.h"

namespace xmlmapper {

// The UI list collection, written like an array.
class ListConverter : public AbstractCollectionConverter {
  RUNTIME_CLASS
 public:
  using AbstractCollectionConverter::AbstractCollectionConverter;
  // Goes by the kind of ListCollection, not of the runtime's own array.
  bool canConvert(Class type) override;
  // Returns a new collection, empty when the element has no children.
  runtime::Value unmarshal(IHierarchicalStreamReader& reader,
                           IUnmarshallingContext& context) override;
  void marshal(const runtime::Value& source, IHierarchicalStreamWriter& writer,
               IMarshallingContext& context) override;
};

}  // namespace xmlmapper
