#pragma once

#include <optional>

#include "runtime/formats/XML.h"
#include "xmlmapper/AbstractSingleValueConverter.h"
#include "xmlmapper/ClassAliasingMapper.h"
#include "xmlmapper/DefaultConverterLookup.h"
#include "xmlmapper/DefaultImplementationsMapper.h"
#include "xmlmapper/IMarshallingStrategy.h"
#include "xmlmapper/IReflectionProvider.h"
#include "xmlmapper/ISingleValueConverter.h"

namespace xmlmapper {

// The configured mapper: the chain, the converters and the strategy. Only the facade gets a
// configured one; for any other caller it stays empty and every use fails.
class MapperEngine : public runtime::Object {
  RUNTIME_CLASS
 public:
  static constexpr int NO_REFERENCES = 1001;
  static constexpr int ID_REFERENCES = 1002;
  static constexpr int XPATH_RELATIVE_REFERENCES = 1003;
  static constexpr int XPATH_ABSOLUTE_REFERENCES = 1004;
  static constexpr int PRIORITY_VERY_HIGH = 10000;
  static constexpr int PRIORITY_NORMAL = 0;
  static constexpr int PRIORITY_LOW = -10;
  static constexpr int PRIORITY_VERY_LOW = -20;

  // A null mapper gets the standard chain.
  MapperEngine(const runtime::Object* caller, runtime::Ref<IReflectionProvider> reflectionProvider,
               runtime::Ref<IMapper> mapper);

  // The outermost link of the chain.
  IMapper& mapper() const;
  void registerConverter(runtime::Ref<IConverter> converter, int priority);
  runtime::Value fromXML(runtime::Ref<runtime::XML> xml);
  void marshall(const runtime::Value& obj, runtime::Ref<IHierarchicalStreamWriter> writer,
                runtime::Ref<IDataHolder> dataHolder);
  void alias(const std::string& name, Class type);
  void registerSingleValueConverter(runtime::Ref<AbstractSingleValueConverter> converter,
                                    int priority);
  // The object as the root element of a "<dummy/>" container, which it renames.
  runtime::Ref<runtime::XML> toXML(const runtime::Value& obj);
  runtime::Value unmarshall(runtime::Ref<IHierarchicalStreamReader> reader,
                            const runtime::Value& root, runtime::Ref<IDataHolder> dataHolder);
  void aliasType(const std::string& name, Class type);
  void addDefaultImplementation(Class defaultImplementation, Class ofType);
  // The object written under the element name `customType`, in a "<start/>" container.
  runtime::Ref<runtime::XML> toCustomTypedXML(const runtime::Value& obj,
                                              const std::optional<std::string>& customType);

 protected:
  void setupAliases();
  void setupMappers();
  void setupDefaultImplementations() {}
  void setupConverters();
  void setupImmutableTypes() {}

 private:
  static runtime::Ref<IMapper> buildMapper();
  static bool accessRights(const runtime::Object* caller);
  ClassAliasingMapper& aliasing();
  void preinitClasses() {}

  runtime::Ref<DefaultImplementationsMapper> _defaultImplementationsMapper;
  runtime::Ref<ClassAliasingMapper> _classAliasingMapper;
  runtime::Ref<IReflectionProvider> _reflectionProvider;
  runtime::Ref<IMapper> _mapper;
  runtime::Ref<IMarshallingStrategy> _marshallingStrategy;
  runtime::Ref<DefaultConverterLookup> _converterLookup;
};

}  // namespace xmlmapper
