/*
 * Reads a tree of elements into a value. start() resolves the root's class, and convertAnother
 * looks up a converter for it, which convert runs with this object as context; converters call
 * convertAnother again for their children. A stack of types follows that recursion, so that
 * getRequiredType tells the running converter what to build. Converters in one pass share the data
 * holder.
 */
#include "xmlmapper/TreeUnmarshaller.h"

#include "xmlmapper/ConversionException.h"
#include "xmlmapper/MapBackedDataHolder.h"

namespace xmlmapper {

using runtime::Value;

TreeUnmarshaller::TreeUnmarshaller(Value root, runtime::Ref<IHierarchicalStreamReader> reader,
                                   runtime::Ref<IConverterLookup> converterLookup,
                                   runtime::Ref<IMapper> mapper)
    : _root(std::move(root)),
      _mapper(std::move(mapper)),
      _reader(std::move(reader)),
      _converterLookup(std::move(converterLookup)) {}

Value TreeUnmarshaller::start(runtime::Ref<IDataHolder> holder) {
  dataHolder = holder;
  std::string classText = _reader->getAttribute(_mapper->aliasForAttribute(nullptr, "class"));
  // An element without a node name gives the mapper an empty name to resolve.
  Class type =
      _mapper->realClass(classText.empty() ? _reader->getNodeName().value_or("") : classText);
  return convertAnother(runtime::null, type);
}

// A type that resolved to nothing goes to the lookup too, whose type tests refuse it with
// TypeError 1007: an element the mapper cannot type is an error, not its text.
Value TreeUnmarshaller::convertAnother(const Value& parent, Class type, IConverter*) {
  return convert(parent, type, _converterLookup->lookupConverterForType(type));
}

Value TreeUnmarshaller::convert(const Value&, Class type, IConverter* converter) {
  // The converter was looked up for the declared type, while the stack holds the implementation to
  // build. This must be pushed before unmarshal, since converters such as ReflectionConverter read
  // it through getRequiredType.
  types.push_back(_mapper->defaultImplementationOf(type));
  if (!converter) runtime::throwNullReference();
  try {
    Value result = converter->unmarshal(*_reader, *this);
    types.pop_back();
    return result;
  } catch (const runtime::Exception& e) {
    // Only a ConversionException gets the class details; other exceptions pass through unchanged.
    // The type is still on the stack here because addInformationTo reads it.
    if (auto* conversion = e.value().as<ConversionException>()) addInformationTo(*conversion, type);
    throw;
  }
}

void TreeUnmarshaller::addInformationTo(runtime::Error& error, Class type) {
  error.setMessage(error.message() + " class:" + TypeRegistry::qualifiedName(type));
  error.setMessage(error.message() +
                   " required-type:" + TypeRegistry::qualifiedName(getRequiredType()));
}

Value TreeUnmarshaller::currentObject() {
  return types.size() == 1 ? _root : Value(runtime::null);
}

void TreeUnmarshaller::lazilyCreateDataHolder() {
  if (!dataHolder) dataHolder = runtime::make<MapBackedDataHolder>();
}

void TreeUnmarshaller::put(const Value& key, const Value& value) {
  lazilyCreateDataHolder();
  dataHolder->put(key, value);
}

Value TreeUnmarshaller::get(const Value& key) {
  lazilyCreateDataHolder();
  return dataHolder->get(key);
}

runtime::Ref<runtime::Array> TreeUnmarshaller::keys() {
  lazilyCreateDataHolder();
  return dataHolder->keys();
}

RUNTIME_DEFINE_CLASS(TreeUnmarshaller, "xmlmapper::TreeUnmarshaller", c.base<runtime::Object>())

}  // namespace xmlmapper
