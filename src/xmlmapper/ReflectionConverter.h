#pragma once

#include <optional>

#include "xmlmapper/IConverter.h"
#include "xmlmapper/IMapper.h"
#include "xmlmapper/IReflectionProvider.h"

namespace xmlmapper {

// Any other object: one element per public variable and per writable accessor, named as the
// member; read back by the members' declared types.
class ReflectionConverter : public IConverter {
  RUNTIME_CLASS
 public:
  ReflectionConverter(runtime::Ref<IMapper> mapper, runtime::Ref<IReflectionProvider> provider)
      : _mapper(std::move(mapper)), _reflectionProvider(std::move(provider)) {}

  runtime::Value unmarshal(IHierarchicalStreamReader& reader,
                           IUnmarshallingContext& context) override;
  static runtime::Value escapeNull(const runtime::Value& value) {
    return value.isNullish() ? runtime::Value("") : value;
  }
  // The declared type of the variable, else of the accessor, named `name`.
  static std::optional<std::string> getTypeFromDescriptor(const std::string& name, Class type);
  // Every class the mapper may construct.
  bool canConvert(Class type) override;
  void marshal(const runtime::Value& source, IHierarchicalStreamWriter& writer,
               IMarshallingContext& context) override;

 private:
  runtime::Ref<IMapper> _mapper;
  runtime::Ref<IReflectionProvider> _reflectionProvider;
};

}  // namespace xmlmapper
