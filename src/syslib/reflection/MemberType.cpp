/*
 * Defines the four member kinds as shared objects built on first use, and registers them as static
 * properties of the runtime class.
 */
#include "syslib/reflection/MemberType.h"

namespace syslib::reflection {

using runtime::Ref;

// #name turns the accessor's name into the constant's text.
#define SYSLIB_MEMBER(name, value)                                               \
  const Ref<MemberType>& MemberType::name() {                                    \
    static const Ref<MemberType> kind = runtime::make<MemberType>(value, #name); \
    return kind;                                                                 \
  }

// BasicClassInfo looks up XML children by these texts, so they must match the element names that
// TypeDescription writes; renaming one side alone would make its list come back empty.
SYSLIB_MEMBER(variable, 1)
SYSLIB_MEMBER(constant, 2)
SYSLIB_MEMBER(accessor, 3)
SYSLIB_MEMBER(method, 4)
#undef SYSLIB_MEMBER

RUNTIME_DEFINE_CLASS(MemberType, "system.reflection::MemberType",
                     c.base<Enum>()
                         .factory<int, std::string>()
                         .staticProperty("variable", [] { return runtime::Value(variable()); })
                         .staticProperty("constant", [] { return runtime::Value(constant()); })
                         .staticProperty("accessor", [] { return runtime::Value(accessor()); })
                         .staticProperty("method", [] { return runtime::Value(method()); }))

}  // namespace syslib::reflection
