#pragma once

#include <vector>

#include "xmlmapper/Annotation.h"

namespace xmlmapper {

// Base of objects that carry their own annotations.
class Annotated : public runtime::Object {
  RUNTIME_CLASS
 public:
  // The first class annotation of that kind, in the order of adding; null when none.
  runtime::Ref<Annotation> getClassAnnotation(const std::string& annotationType) const;
  // The first annotation of that kind held by the field.
  runtime::Ref<Annotation> getFieldAnnotation(const std::string& fieldName,
                                              const std::string& annotationType) const;
  const std::vector<runtime::Ref<Annotation>>& classAnnotations() const {
    return m_classAnnotations;
  }
  void addClassAnnotation(runtime::Ref<Annotation> a) { m_classAnnotations.push_back(a); }
  const std::vector<runtime::Ref<Annotation>>& fieldAnnotations() const {
    return m_fieldAnnotations;
  }
  void addFieldAnnotation(runtime::Ref<Annotation> a) { m_fieldAnnotations.push_back(a); }

 private:
  std::vector<runtime::Ref<Annotation>> m_fieldAnnotations;
  std::vector<runtime::Ref<Annotation>> m_classAnnotations;
};

}  // namespace xmlmapper
