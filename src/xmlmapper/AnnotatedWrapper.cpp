/*
 * Settles which type annotation goes with a wrapped object.
 */
#include "xmlmapper/AnnotatedWrapper.h"

namespace xmlmapper {

AnnotatedWrapper::AnnotatedWrapper(runtime::Value object, runtime::Ref<Annotation> annotation)
    : m_object(std::move(object)) {
  auto* annotated = m_object.as<Annotated>();
  // Without a given annotation the result stays null, even if the object carries its own.
  m_typeAnnotation =
      annotated && annotation ? annotated->getClassAnnotation("XmlType") : annotation;
}

RUNTIME_DEFINE_CLASS(AnnotatedWrapper, "xmlmapper::AnnotatedWrapper", c.base<runtime::Object>())

}  // namespace xmlmapper
