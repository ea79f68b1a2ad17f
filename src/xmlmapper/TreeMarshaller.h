#pragma once

#include "xmlmapper/IConverterLookup.h"
#include "xmlmapper/IMapper.h"
#include "xmlmapper/IMarshallingContext.h"

namespace xmlmapper {

// One encoding: writes the root element and lends itself to the converters as their context.
class TreeMarshaller : public IMarshallingContext {
  RUNTIME_CLASS
 public:
  TreeMarshaller(runtime::Ref<IHierarchicalStreamWriter> writer,
                 runtime::Ref<IConverterLookup> converterLookup, runtime::Ref<IMapper> mapper);

  void put(const runtime::Value& key, const runtime::Value& value) override;
  void convertAnother(const runtime::Value& item, IConverter* converter = nullptr) override;
  // Null is an empty "null" element; an annotated wrapper is written under its type annotation.
  void start(const runtime::Value& maybeWrappedObject,
             runtime::Ref<IDataHolder> dataHolder = nullptr);
  void convert(const runtime::Value& item, IConverter* converter);
  runtime::Ref<runtime::Array> keys() override;
  runtime::Value get(const runtime::Value& key) override;

 private:
  void lazilyCreateDataHolder();

  runtime::Ref<IMapper> mapper;
  runtime::Ref<IConverterLookup> converterLookup;
  runtime::Ref<IHierarchicalStreamWriter> writer;
  runtime::Ref<IDataHolder> dataHolder;
};

}  // namespace xmlmapper
