/*
 * Wraps one runtime value and answers type questions by testing that value against a class.
 */
#pragma once

#include "syslib/reflection/TypeInfo.h"

namespace syslib::reflection {

// The type description of one value.
class BasicTypeInfo : public runtime::Object, public virtual TypeInfo {
  RUNTIME_CLASS
 public:
  explicit BasicTypeInfo(runtime::Value o) : type(std::move(o)) {}

  bool canConvertTo(const runtime::ClassInfo& c) override;
  bool isSubtypeOf(const runtime::ClassInfo& c) override;
  std::string toString() const override { return "[TypeInfo]"; }

  // BasicClassInfo reads this once at construction; assigning it later doesn't refresh its
  // description.
  runtime::Value type;
};

}  // namespace syslib::reflection
