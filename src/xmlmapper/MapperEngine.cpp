/*
 * Assembles a working mapper and runs conversions through it. The constructor builds the strategy,
 * the mapper chain and the converter lookup, then fills them with aliases and converters. Later
 * calls wrap the XML in a reader or writer and hand it to the strategy together with the lookup
 * and chain, so registrations made in between take effect on the next conversion.
 */
#include "xmlmapper/MapperEngine.h"

#include "runtime/core/Date.h"
#include "runtime/core/Error.h"
#include "runtime/core/Reflect.h"
#include "syslib/data/maps/HashMap.h"
#include "xmlmapper/AnnotatedWrapper.h"
#include "xmlmapper/ArrayConverter.h"
#include "xmlmapper/BooleanConverter.h"
#include "xmlmapper/DateConverter.h"
#include "xmlmapper/DefaultMapper.h"
#include "xmlmapper/E4XReader.h"
#include "xmlmapper/E4XWriter.h"
#include "xmlmapper/ImmutableTypesMapper.h"
#include "xmlmapper/InitializationException.h"
#include "xmlmapper/ListCollection.h"
#include "xmlmapper/ListConverter.h"
#include "xmlmapper/MapConverter.h"
#include "xmlmapper/NullConverter.h"
#include "xmlmapper/NumberConverter.h"
#include "xmlmapper/ReflectionConverter.h"
#include "xmlmapper/SingleValueConverterWrapper.h"
#include "xmlmapper/StringConverter.h"
#include "xmlmapper/TreeMarshallingStrategy.h"
#include "xmlmapper/XmlMapper.h"

namespace xmlmapper {

using runtime::Ref;
using runtime::Value;
using runtime::XML;

namespace {
// Turns use of an engine that was never configured into a runtime null reference error instead of
// a raw null dereference.
template <class T>
T& orNullReference(const Ref<T>& r) {
  if (!r) runtime::throwNullReference();
  return *r;
}
}  // namespace

// The order matters: the lookup and setupMappers need _mapper, setupAliases needs the link
// setupMappers finds, and setupConverters needs the lookup, mapper and reflection provider. A
// given mapper without a ClassAliasingMapper link makes setupAliases throw, so construction fails.
MapperEngine::MapperEngine(const runtime::Object* caller,
                           Ref<IReflectionProvider> reflectionProvider, Ref<IMapper> mapper) {
  // Returning here leaves all members null. Conversions and converter registration then raise a
  // null reference error, while alias and aliasType raise InitializationException.
  if (!accessRights(caller)) return;
  _marshallingStrategy = runtime::make<TreeMarshallingStrategy>();
  _mapper = mapper ? mapper : buildMapper();
  _converterLookup = runtime::make<DefaultConverterLookup>(_mapper);
  _reflectionProvider = reflectionProvider;
  setupMappers();
  setupDefaultImplementations();
  setupAliases();
  setupConverters();
  preinitClasses();
}

bool MapperEngine::accessRights(const runtime::Object* caller) {
  // A null caller fails as well, since the cast of null gives null.
  return dynamic_cast<const XmlMapper*>(caller) != nullptr;
}

Ref<IMapper> MapperEngine::buildMapper() {
  // Read from the outside in: immutable types, default implementations, class aliases, then
  // DefaultMapper, which ends the chain. A question enters at the immutable types link and travels
  // inward until a link answers.
  return runtime::make<ImmutableTypesMapper>(runtime::make<DefaultImplementationsMapper>(
      runtime::make<ClassAliasingMapper>(runtime::make<DefaultMapper>())));
}

void MapperEngine::setupMappers() {
  // Keeps direct handles to two links of the chain, because adding aliases or default
  // implementations is not part of IMapper. A link the chain lacks leaves its handle null, which
  // is noticed only when the handle is used.
  _classAliasingMapper = Ref<ClassAliasingMapper>(dynamic_cast<ClassAliasingMapper*>(
      _mapper->lookupMapperOfType(&ClassAliasingMapper::staticClassInfo())));
  _defaultImplementationsMapper =
      Ref<DefaultImplementationsMapper>(dynamic_cast<DefaultImplementationsMapper*>(
          _mapper->lookupMapperOfType(&DefaultImplementationsMapper::staticClassInfo())));
}

void MapperEngine::setupAliases() {
  Class number = &runtime::numberClass();
  alias("string", &runtime::stringClass());
  alias("boolean", &runtime::booleanClass());
  // Four element names lead to the one number class, so after reading, a value no longer tells
  // whether it came from an int or a double element.
  for (const char* name : {"int", "long", "double", "big-decimal"}) alias(name, number);
  alias("object", &runtime::Object::staticClassInfo());
  alias("map", &syslib::data::maps::HashMap::staticClassInfo());
  alias("list", &ListCollection::staticClassInfo());
  aliasType("sql-timestamp", &runtime::Date::staticClassInfo());
}

void MapperEngine::setupConverters() {
  // Registered at -20 while the others get 0, which ranks it below them. Keep new specific
  // converters above it.
  registerConverter(runtime::make<ReflectionConverter>(_mapper, _reflectionProvider),
                    PRIORITY_VERY_LOW);
  registerConverter(runtime::make<NullConverter>(), PRIORITY_NORMAL);
  registerSingleValueConverter(runtime::make<StringConverter>(), PRIORITY_NORMAL);
  registerSingleValueConverter(runtime::make<NumberConverter>(), PRIORITY_NORMAL);
  registerSingleValueConverter(runtime::make<BooleanConverter>(), PRIORITY_NORMAL);
  registerSingleValueConverter(runtime::make<DateConverter>(), PRIORITY_NORMAL);
  // The collection converters take the mapper because their items are elements whose names and
  // classes it translates.
  registerConverter(runtime::make<MapConverter>(_mapper), PRIORITY_NORMAL);
  registerConverter(runtime::make<ListConverter>(_mapper), PRIORITY_NORMAL);
  registerConverter(runtime::make<ArrayConverter>(_mapper), PRIORITY_NORMAL);
}

IMapper& MapperEngine::mapper() const {
  return orNullReference(_mapper);
}

void MapperEngine::registerConverter(Ref<IConverter> converter, int priority) {
  orNullReference(_converterLookup).registerConverter(converter, priority);
}

void MapperEngine::registerSingleValueConverter(Ref<AbstractSingleValueConverter> converter,
                                                int priority) {
  // The lookup holds only IConverter objects, so a text converter is wrapped into one first.
  registerConverter(runtime::make<SingleValueConverterWrapper>(converter), priority);
}

ClassAliasingMapper& MapperEngine::aliasing() {
  // Raises a set-up error naming the required class, since a caller's own mapper chain may lack
  // this link.
  if (!_classAliasingMapper)
    throw runtime::Exception(Value(runtime::make<InitializationException>(
        "No " + ClassAliasingMapper::staticClassInfo().toString() + " available", 0)));
  return *_classAliasingMapper;
}

void MapperEngine::alias(const std::string& name, Class type) {
  aliasing().addClassAlias(name, type);
}

void MapperEngine::aliasType(const std::string& name, Class type) {
  aliasing().addTypeAlias(name, type);
}

void MapperEngine::addDefaultImplementation(Class defaultImplementation, Class ofType) {
  // Fails with a null reference error when the chain has no DefaultImplementationsMapper.
  orNullReference(_defaultImplementationsMapper)
      .addDefaultImplementation(defaultImplementation, ofType);
}

Value MapperEngine::fromXML(Ref<XML> xml) {
  // Starts without a root object or data holder.
  return unmarshall(runtime::make<E4XReader>(xml), runtime::null, nullptr);
}

Value MapperEngine::unmarshall(Ref<IHierarchicalStreamReader> reader, const Value& root,
                               Ref<IDataHolder> dataHolder) {
  // The strategy takes its arguments in another order than this method: root first, then reader.
  return orNullReference(_marshallingStrategy)
      .unmarshall(root, reader, dataHolder, _converterLookup, _mapper);
}

Ref<XML> MapperEngine::toXML(const Value& obj) {
  // The name is a placeholder: the writer renames this element when the first node starts, so the
  // container handed back is itself the root of the result.
  auto container = XML::parse("<dummy/>");
  marshall(obj, runtime::make<E4XWriter>(container), nullptr);
  return container;
}

Ref<XML> MapperEngine::toCustomTypedXML(const Value& obj,
                                        const std::optional<std::string>& customType) {
  auto container = XML::parse("<start/>");
  auto writer = runtime::make<E4XWriter>(container);
  // Without a custom type the object is written just as in toXML. An empty string still counts as
  // a type.
  if (!customType) {
    marshall(obj, writer, nullptr);
    return container;
  }
  // The element name travels as an annotation on a wrapper around the object, so neither the
  // object nor the aliases shared by other conversions change.
  auto annotation = runtime::make<Annotation>(std::nullopt, "XmlType", *customType);
  orNullReference(_marshallingStrategy)
      .marshall(Value(runtime::make<AnnotatedWrapper>(obj, annotation)), writer, _converterLookup,
                _mapper, nullptr);
  return container;
}

void MapperEngine::marshall(const Value& obj, Ref<IHierarchicalStreamWriter> writer,
                            Ref<IDataHolder> dataHolder) {
  orNullReference(_marshallingStrategy)
      .marshall(obj, writer, _converterLookup, _mapper, dataHolder);
}

RUNTIME_DEFINE_CLASS(MapperEngine, "xmlmapper::MapperEngine", c.base<runtime::Object>())

}  // namespace xmlmapper
