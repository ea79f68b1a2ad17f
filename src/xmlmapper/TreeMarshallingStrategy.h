/*
 * Declares the strategy that joins a stream, a converter lookup and a mapper for one pass in
 * either direction. It has no fields of its own, so everything a pass needs comes in as arguments.
 */
#pragma once

#include "xmlmapper/IMarshallingStrategy.h"

namespace xmlmapper {

// A fresh tree walker for every pass.
class TreeMarshallingStrategy : public IMarshallingStrategy {
  RUNTIME_CLASS
 public:
  void marshall(const runtime::Value& obj, runtime::Ref<IHierarchicalStreamWriter> writer,
                runtime::Ref<IConverterLookup> converterLookup, runtime::Ref<IMapper> mapper,
                runtime::Ref<IDataHolder> dataHolder) override;
  // The data holder stands third here but last in marshall, so the arguments cannot be copied from
  // one call to the other.
  runtime::Value unmarshall(const runtime::Value& root,
                            runtime::Ref<IHierarchicalStreamReader> reader,
                            runtime::Ref<IDataHolder> dataHolder,
                            runtime::Ref<IConverterLookup> converterLookup,
                            runtime::Ref<IMapper> mapper) override;
};

}  // namespace xmlmapper
