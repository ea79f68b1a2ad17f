/*
 * Writes and reads single collection items as elements named through the mapper, leaving their
 * content to the context. Subclasses loop over the items, and eachChild moves the reader on to an
 * element before readItem looks at it.
 */
#include "xmlmapper/AbstractCollectionConverter.h"

#include "runtime/core/Error.h"

namespace xmlmapper {

void AbstractCollectionConverter::writeItem(const runtime::Value& item,
                                            IMarshallingContext& context,
                                            IHierarchicalStreamWriter& writer) {
  // Null and undefined items still get an element, so they keep their place in the output.
  if (item.isNullish()) {
    writer.startNode(_mapper->serializedClass(nullptr));
    writer.endNode();
    return;
  }
  writer.startNode(_mapper->serializedClass(TypeRegistry::classOf(item)));
  context.convertAnother(item);
  writer.endNode();
}

bool AbstractCollectionConverter::readItem(IHierarchicalStreamReader& reader,
                                           IUnmarshallingContext& context, runtime::Value& item) {
  if (!reader.getCurrent()) runtime::throwNullReference();
  auto name = reader.getNodeName();
  // A node without a name gives no type, so it returns false and leaves item untouched.
  Class type = name ? _mapper->realClass(*name) : nullptr;
  if (!type) return false;
  item = context.convertAnother(runtime::null, type);
  return true;
}

RUNTIME_DEFINE_CLASS(AbstractCollectionConverter, "xmlmapper::AbstractCollectionConverter",
                     c.base<runtime::Object>())

}  // namespace xmlmapper
