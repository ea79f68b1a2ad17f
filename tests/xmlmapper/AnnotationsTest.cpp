/*
 * Checks how annotations are stored and found on an annotated object, and which type annotation a
 * wrapper ends up with. Both tests are tables: each row is run through the same calls under a
 * trace text that names it on failure. A null text in a row stands for an expected null result.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "xmlmapper/Annotated.h"
#include "xmlmapper/AnnotatedWrapper.h"
#include "xmlmapper/Annotation.h"

namespace {

using runtime::make;
using runtime::Ref;
using xmlmapper::Annotated;
using xmlmapper::AnnotatedWrapper;
using xmlmapper::Annotation;

// Lookups take the first annotation added with that name (and holder), compared as whole,
// case-sensitive texts; none gives null.
TEST(Annotations, LookupsTakeTheFirstOfTheirKindInTheOrderAdded) {
  auto annotated = make<Annotated>();
  annotated->addClassAnnotation(make<Annotation>(std::nullopt, "XmlType", "first"));
  annotated->addClassAnnotation(make<Annotation>(std::nullopt, "XmlType", "second"));
  annotated->addClassAnnotation(make<Annotation>(std::nullopt, "Other", "other"));
  annotated->addFieldAnnotation(make<Annotation>("name", "XmlAttribute", "n1"));
  annotated->addFieldAnnotation(make<Annotation>("name", "XmlAttribute", "n2"));
  annotated->addFieldAnnotation(make<Annotation>("age", "XmlAttribute", "a"));
  struct Lookup {
    const char* field;  // null: a class annotation
    const char* type;
    const char* value;  // null: none
  };
  // Besides the hits, the rows try near misses: other letter case, a shortened name, a field that
  // has annotations but not of that type, and a field without any.
  const Lookup lookups[] = {
      {nullptr, "XmlType", "first"},       {nullptr, "Other", "other"},
      {nullptr, "xmltype", nullptr},       {nullptr, "XmlTyp", nullptr},
      {"name", "XmlAttribute", "n1"},      {"age", "XmlAttribute", "a"},
      {"Name", "XmlAttribute", nullptr},   {"name", "XmlType", nullptr},
      {"nobody", "XmlAttribute", nullptr},
  };
  for (const Lookup& l : lookups) {
    SCOPED_TRACE(std::string(l.field ? l.field : "class") + " " + l.type);
    // The null field selects the class lookup; the two kinds are kept apart, so "XmlType" is not
    // found under the field "name".
    const Ref<Annotation> found = l.field ? annotated->getFieldAnnotation(l.field, l.type)
                                          : annotated->getClassAnnotation(l.type);
    if (l.value) {
      // The assertion ends the test before a null result is used on the next line.
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->value(), l.value);
    } else {
      EXPECT_EQ(found, nullptr);
    }
  }
  EXPECT_EQ(annotated->classAnnotations().size(), 3u) << "duplicates are kept";
  EXPECT_EQ(annotated->fieldAnnotations().size(), 3u);
}

// An annotated object's own "XmlType" replaces the given annotation (also by none); any other
// object keeps the given one.
TEST(Annotations, AWrapperTakesAnAnnotatedObjectsOwnType) {
  auto given = make<Annotation>(std::nullopt, "XmlType", "given");
  auto typed = make<Annotated>();
  typed->addClassAnnotation(make<Annotation>(std::nullopt, "XmlType", "own"));
  auto untyped = make<Annotated>();
  auto plain = make<runtime::Object>();
  struct Wrap {
    const char* name;
    runtime::Value object;
    Ref<Annotation> annotation;
    const char* type;  // null: none
  };
  // An annotated object without a type gives none even though one was passed in. The third row
  // expects none as well: with no annotation given, the object's own "XmlType" is not taken up.
  // Plain objects, text and null just keep what was given.
  const Wrap wraps[] = {
      {"annotated with its own type", runtime::Value(typed), given, "own"},
      {"annotated without a type", runtime::Value(untyped), given, nullptr},
      {"annotated, none given", runtime::Value(typed), nullptr, nullptr},
      {"plain object", runtime::Value(plain), given, "given"},
      {"text", runtime::Value(std::string("x")), given, "given"},
      {"null", runtime::null, nullptr, nullptr},
  };
  for (const Wrap& w : wraps) {
    SCOPED_TRACE(w.name);
    auto wrapper = make<AnnotatedWrapper>(w.object, w.annotation);
    if (w.type) {
      ASSERT_NE(wrapper->typeAnnotation(), nullptr);
      EXPECT_EQ(wrapper->typeAnnotation()->value(), w.type);
    } else {
      EXPECT_EQ(wrapper->typeAnnotation(), nullptr);
    }
    // Whatever happens to the annotation, the wrapped value must come back unchanged.
    EXPECT_TRUE(wrapper->object().strictEquals(w.object));
  }
}

}  // namespace
