/*
 * Walks a value and writes it as XML. start() opens the root element and hands the value to
 * convertAnother, which picks a converter by the value's runtime class; convert then runs it with
 * this object as its context. Converters call convertAnother for their members, and that recursion
 * produces the tree. The data holder is shared by all converters of one pass and is created on
 * first use if start() was given none.
 */
#include "xmlmapper/TreeMarshaller.h"

#include "runtime/core/Error.h"
#include "xmlmapper/AnnotatedWrapper.h"
#include "xmlmapper/MapBackedDataHolder.h"

namespace xmlmapper {

using runtime::Value;

TreeMarshaller::TreeMarshaller(runtime::Ref<IHierarchicalStreamWriter> writer,
                               runtime::Ref<IConverterLookup> converterLookup,
                               runtime::Ref<IMapper> mapper)
    : mapper(std::move(mapper)),
      converterLookup(std::move(converterLookup)),
      writer(std::move(writer)) {}

void TreeMarshaller::start(const Value& maybeWrappedObject, runtime::Ref<IDataHolder> holder) {
  dataHolder = holder;
  if (maybeWrappedObject.isNullish()) {
    writer->startNode("null");
    writer->endNode();
    return;
  }
  Value item = maybeWrappedObject;
  std::string name;
  // The wrapper has to be taken off before the lookup, so that the converter is chosen for the
  // object inside and not for the wrapper class. Only the root's name comes from the annotation.
  if (auto* wrapper = maybeWrappedObject.as<AnnotatedWrapper>()) {
    if (!wrapper->typeAnnotation()) runtime::throwNullReference();
    item = wrapper->object();
    name = wrapper->typeAnnotation()->value();
  } else {
    name = mapper->serializedClass(TypeRegistry::classOf(item));
  }
  writer->startNode(name);
  convertAnother(item);
  writer->endNode();
}

void TreeMarshaller::convertAnother(const Value& item, IConverter* converter) {
  // A converter passed by the caller takes precedence; the lookup runs only without one.
  if (!converter) converter = converterLookup->lookupConverterForType(TypeRegistry::classOf(item));
  convert(item, converter);
}

void TreeMarshaller::convert(const Value& item, IConverter* converter) {
  if (!converter) runtime::throwNullReference();
  converter->marshal(item, *writer, *this);
}

void TreeMarshaller::lazilyCreateDataHolder() {
  // Runs before each access to the holder, so even get and keys on an untouched context have one
  // to ask.
  if (!dataHolder) dataHolder = runtime::make<MapBackedDataHolder>();
}

void TreeMarshaller::put(const Value& key, const Value& value) {
  lazilyCreateDataHolder();
  dataHolder->put(key, value);
}

Value TreeMarshaller::get(const Value& key) {
  lazilyCreateDataHolder();
  return dataHolder->get(key);
}

runtime::Ref<runtime::Array> TreeMarshaller::keys() {
  lazilyCreateDataHolder();
  return dataHolder->keys();
}

RUNTIME_DEFINE_CLASS(TreeMarshaller, "xmlmapper::TreeMarshaller", c.base<runtime::Object>())

}  // namespace xmlmapper
