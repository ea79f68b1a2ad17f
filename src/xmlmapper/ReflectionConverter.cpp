/*
 * Writes an object as one child element per member and rebuilds it from such elements. Both
 * directions rest on members(), which walks the class description from the class up through its
 * bases. Member values go back through the context's convertAnother, so nested objects recurse
 * through whichever converter the lookup picks. Element names are the member names, so renaming a
 * member changes the XML it is written to and read from.
 */
#include "xmlmapper/ReflectionConverter.h"

#include <cmath>
#include <vector>

#include "runtime/core/Error.h"
#include "runtime/core/Reflect.h"
#include "xmlmapper/IMarshallingContext.h"
#include "xmlmapper/IUnmarshallingContext.h"

namespace xmlmapper {

using runtime::PropertyInfo;
using runtime::PropertyKind;
using runtime::Value;

namespace {

// Instance members of one kind as a class description lists them: the class's own first.
std::vector<const PropertyInfo*> members(Class type, PropertyKind kind) {
  std::vector<const PropertyInfo*> out;
  for (Class c = type; c; c = c->base())
    for (const PropertyInfo& p : c->declaredProperties())
      if (p.kind == kind) out.push_back(&p);
  return out;
}

}  // namespace

std::optional<std::string> ReflectionConverter::getTypeFromDescriptor(const std::string& name,
                                                                      Class type) {
  // Kind is the outer loop, so a variable inherited from a base wins over an accessor of the same
  // name in the class itself; within one kind the most derived declaration wins.
  for (PropertyKind kind : {PropertyKind::Variable, PropertyKind::Accessor})
    for (const PropertyInfo* p : members(type, kind))
      if (p->name == name) return p->typeName();
  return std::nullopt;
}

bool ReflectionConverter::canConvert(Class type) {
  return TypeRegistry::isKind(type, &runtime::Object::staticClassInfo());
}

void ReflectionConverter::marshal(const Value& source, IHierarchicalStreamWriter& writer,
                                  IMarshallingContext& context) {
  if (!source.isObject()) runtime::throwNullReference();
  runtime::Object* object = source.asObject().get();
  Class type = &object->classInfo();
  for (const PropertyInfo* p : members(type, PropertyKind::Variable)) {
    Value value = p->get(object);
    // An absent or NaN variable gets no element, so reading back leaves that member as the new
    // instance had it.
    if (value.isNullish() || (value.isNumber() && std::isnan(value.asNumber()))) continue;
    writer.startNode(p->name);
    context.convertAnother(value);
    writer.endNode();
  }
  for (const PropertyInfo* p : members(type, PropertyKind::Accessor)) {
    // Reading back sets members by name, which a read-only accessor could not take.
    if (p->access == runtime::Access::ReadOnly) continue;
    if (!p->get)
      runtime::raise<runtime::ReferenceError>(
          "Illegal read of write-only property " + p->name + " on " + type->qualifiedName() + ".",
          1077);
    writer.startNode(p->name);
    Value value = p->get(object);
    // Unlike a variable, an accessor that yields null still leaves an empty element, and NaN is
    // passed on to the converter.
    if (!value.isNullish()) context.convertAnother(value);
    writer.endNode();
  }
}

Value ReflectionConverter::unmarshal(IHierarchicalStreamReader& reader,
                                     IUnmarshallingContext& context) {
  // The context's required type is already the mapper's default implementation, so an interface
  // can be read as a concrete class.
  Value result = TypeRegistry::newInstance(context.getRequiredType());
  Class type = TypeRegistry::classOf(result);
  while (reader.hasMoreChildren()) {
    reader.moveDown();
    if (!reader.getCurrent()) runtime::throwNullReference();
    auto name = reader.getNodeName();
    auto typeName = name ? getTypeFromDescriptor(*name, type) : std::nullopt;
    // A child that names no known member is skipped with its content, but moveUp below still has
    // to pair with moveDown, or the loop would go on inside that child.
    if (typeName) {
      Value value = context.convertAnother(runtime::null, _mapper->realClass(*typeName));
      runtime::setProperty(result, *name, value);
    }
    reader.moveUp();
  }
  return result;
}

RUNTIME_DEFINE_CLASS(ReflectionConverter, "xmlmapper::ReflectionConverter",
                     c.base<runtime::Object>())

}  // namespace xmlmapper
