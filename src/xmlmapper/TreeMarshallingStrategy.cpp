/*
 * Runs each pass through a new walker: a TreeMarshaller to write, a TreeUnmarshaller to read. The
 * walkers keep state for a single pass, such as the data holder and the stack of types, so none is
 * kept between calls.
 */
#include "xmlmapper/TreeMarshallingStrategy.h"

#include "xmlmapper/TreeMarshaller.h"
#include "xmlmapper/TreeUnmarshaller.h"

namespace xmlmapper {

void TreeMarshallingStrategy::marshall(const runtime::Value& obj,
                                       runtime::Ref<IHierarchicalStreamWriter> writer,
                                       runtime::Ref<IConverterLookup> converterLookup,
                                       runtime::Ref<IMapper> mapper,
                                       runtime::Ref<IDataHolder> dataHolder) {
  // The data holder goes to start, not to the constructor; a null one makes the walker create its
  // own when a converter first asks.
  runtime::make<TreeMarshaller>(writer, converterLookup, mapper)->start(obj, dataHolder);
}

runtime::Value TreeMarshallingStrategy::unmarshall(const runtime::Value& root,
                                                   runtime::Ref<IHierarchicalStreamReader> reader,
                                                   runtime::Ref<IDataHolder> dataHolder,
                                                   runtime::Ref<IConverterLookup> converterLookup,
                                                   runtime::Ref<IMapper> mapper) {
  // The root is what currentObject hands to converters during the outermost conversion.
  return runtime::make<TreeUnmarshaller>(root, reader, converterLookup, mapper)->start(dataHolder);
}

RUNTIME_DEFINE_CLASS(TreeMarshallingStrategy, "xmlmapper::TreeMarshallingStrategy",
                     c.base<runtime::Object>())

}  // namespace xmlmapper
