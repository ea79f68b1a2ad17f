#pragma once

#include "syslib/Enum.h"

namespace syslib::reflection {

// Member kinds, named as the elements of a type description.
class MemberType : public Enum {
  RUNTIME_CLASS
 public:
  explicit MemberType(int value = 0, std::string name = "") : Enum(value, std::move(name)) {}

  static const runtime::Ref<MemberType>& variable();
  static const runtime::Ref<MemberType>& constant();
  static const runtime::Ref<MemberType>& accessor();
  static const runtime::Ref<MemberType>& method();
};

}  // namespace syslib::reflection
