#pragma once

#include <vector>

#include "xmlmapper/IConverterLookup.h"
#include "xmlmapper/IMapper.h"
#include "xmlmapper/IUnmarshallingContext.h"

namespace xmlmapper {

// One decoding: resolves the root's class and lends itself to the converters as their context.
class TreeUnmarshaller : public IUnmarshallingContext {
  RUNTIME_CLASS
 public:
  TreeUnmarshaller(runtime::Value root, runtime::Ref<IHierarchicalStreamReader> reader,
                   runtime::Ref<IConverterLookup> converterLookup, runtime::Ref<IMapper> mapper);

  IMapper& mapper() const { return *_mapper; }
  void put(const runtime::Value& key, const runtime::Value& value) override;
  // The lookup always picks the converter. An element whose name stands for no class is read as
  // its text.
  runtime::Value convertAnother(const runtime::Value& parent, Class type,
                                IConverter* converter = nullptr) override;
  runtime::Value get(const runtime::Value& key) override;
  // The root while only the root conversion runs.
  runtime::Value currentObject() override;
  // The root's class is its "class" attribute when that is not empty, else its element name.
  runtime::Value start(runtime::Ref<IDataHolder> dataHolder = nullptr);
  Class getRequiredType() override { return types.empty() ? nullptr : types.back(); }
  runtime::Ref<runtime::Array> keys() override;
  runtime::Value convert(const runtime::Value& parent, Class type, IConverter* converter);

 private:
  void lazilyCreateDataHolder();
  // Appends the classes involved to a failed conversion's message.
  void addInformationTo(runtime::Error& error, Class type);

  runtime::Value _root;
  runtime::Ref<IMapper> _mapper;
  runtime::Ref<IHierarchicalStreamReader> _reader;
  // The class each conversion in progress must produce, innermost last.
  std::vector<Class> types;
  runtime::Ref<IConverterLookup> _converterLookup;
  runtime::Ref<IDataHolder> dataHolder;
};

}  // namespace xmlmapper
