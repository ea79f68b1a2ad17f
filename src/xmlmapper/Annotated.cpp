/*
 * Finds annotations by linear search, so with duplicates the earliest added wins and later ones
 * stay hidden.
 */
#include "xmlmapper/Annotated.h"

namespace xmlmapper {

runtime::Ref<Annotation> Annotated::getClassAnnotation(const std::string& annotationType) const {
  for (const auto& a : m_classAnnotations)
    if (a->name() == annotationType) return a;
  return nullptr;
}

runtime::Ref<Annotation> Annotated::getFieldAnnotation(const std::string& fieldName,
                                                       const std::string& annotationType) const {
  // The holder is optional, and an empty one equals no string, so an annotation without a holder
  // never matches here.
  for (const auto& a : m_fieldAnnotations)
    if (a->holder() == fieldName && a->name() == annotationType) return a;
  return nullptr;
}

RUNTIME_DEFINE_CLASS(Annotated, "xmlmapper::Annotated", c.base<runtime::Object>().factory())

}  // namespace xmlmapper
