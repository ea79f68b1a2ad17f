/*
 * Interface for the pass that walks a value into a writer or a reader back into a value. The
 * converter lookup, mapper and data holder come in with each call.
 */
#pragma once

#include "xmlmapper/IConverterLookup.h"
#include "xmlmapper/IDataHolder.h"
#include "xmlmapper/IMapper.h"

namespace xmlmapper {

// Runs one encoding or decoding pass.
class IMarshallingStrategy : public runtime::Object {
 public:
  virtual void marshall(const runtime::Value& obj, runtime::Ref<IHierarchicalStreamWriter> writer,
                        runtime::Ref<IConverterLookup> converterLookup,
                        runtime::Ref<IMapper> mapper, runtime::Ref<IDataHolder> dataHolder) = 0;
  // The data holder comes before the lookup and the mapper here, but last in marshall.
  // MapperEngine passes a null one from fromXML and toXML.
  virtual runtime::Value unmarshall(const runtime::Value& root,
                                    runtime::Ref<IHierarchicalStreamReader> reader,
                                    runtime::Ref<IDataHolder> dataHolder,
                                    runtime::Ref<IConverterLookup> converterLookup,
                                    runtime::Ref<IMapper> mapper) = 0;
};

}  // namespace xmlmapper
