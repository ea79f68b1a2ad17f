#pragma once

#include "xmlmapper/IConverter.h"
#include "xmlmapper/IMapper.h"
#include "xmlmapper/IMarshallingContext.h"
#include "xmlmapper/IUnmarshallingContext.h"

namespace xmlmapper {

// Base of the converters whose values are items, each written as an element named by its class.
class AbstractCollectionConverter : public IConverter {
  RUNTIME_CLASS
 public:
  explicit AbstractCollectionConverter(runtime::Ref<IMapper> mapper) : _mapper(std::move(mapper)) {}

  bool canConvert(Class) override { return false; }
  runtime::Value unmarshal(IHierarchicalStreamReader&, IUnmarshallingContext&) override {
    return runtime::null;
  }
  void marshal(const runtime::Value&, IHierarchicalStreamWriter&, IMarshallingContext&) override {}

 protected:
  // An absent item is an empty element named for the absent class.
  void writeItem(const runtime::Value& item, IMarshallingContext& context,
                 IHierarchicalStreamWriter& writer);
  // Reads the element the reader stands on as the class its name stands for; false when the
  // name stands for no class.
  bool readItem(IHierarchicalStreamReader& reader, IUnmarshallingContext& context,
                runtime::Value& item);
  // Calls `f` with the reader on each child of the current element.
  template <class F>
  static void eachChild(IHierarchicalStreamReader& reader, F f) {
    while (reader.hasMoreChildren()) {
      reader.moveDown();
      f();
      reader.moveUp();
    }
  }

  runtime::Ref<IMapper> _mapper;
};

}  // namespace xmlmapper
