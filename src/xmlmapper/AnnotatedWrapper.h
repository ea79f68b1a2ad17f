#pragma once

#include "xmlmapper/Annotated.h"

namespace xmlmapper {

// An object paired with the type annotation that names its element. An annotated object's own
// "XmlType" annotation replaces the one given.
class AnnotatedWrapper : public runtime::Object {
  RUNTIME_CLASS
 public:
  AnnotatedWrapper(runtime::Value object, runtime::Ref<Annotation> annotation);

  const runtime::Ref<Annotation>& typeAnnotation() const { return m_typeAnnotation; }
  void setTypeAnnotation(runtime::Ref<Annotation> a) { m_typeAnnotation = std::move(a); }
  const runtime::Value& object() const { return m_object; }
  void setObject(runtime::Value o) { m_object = std::move(o); }

 private:
  runtime::Value m_object = runtime::null;
  runtime::Ref<Annotation> m_typeAnnotation;
};

}  // namespace xmlmapper
