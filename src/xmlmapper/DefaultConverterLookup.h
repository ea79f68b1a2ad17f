#pragma once

#include <utility>
#include <vector>

#include "xmlmapper/IConverterLookup.h"
#include "xmlmapper/IMapper.h"

namespace xmlmapper {

// The converters in the order they are asked, and the choice made for each class.
class DefaultConverterLookup : public IConverterLookup {
  RUNTIME_CLASS
 public:
  explicit DefaultConverterLookup(runtime::Ref<IMapper> mapper) : mapper(std::move(mapper)) {}

  // A negative priority asks the converter after all others, any other before all others; cached
  // choices for the classes it takes are dropped.
  void registerConverter(runtime::Ref<IConverter> converter, int priority);
  // Asks each converter about the type's default implementation; the first that takes it is
  // remembered for the type.
  IConverter* lookupConverterForType(Class type) override;

 private:
  runtime::Ref<IMapper> mapper;
  std::vector<runtime::Ref<IConverter>> converters;
  std::vector<std::pair<Class, runtime::Ref<IConverter>>> typeToConverterMap;
};

}  // namespace xmlmapper
