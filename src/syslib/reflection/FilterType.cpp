/*
 * Defines the predefined filters as shared objects and registers the class with its flag queries
 * and constants. A macro generates each accessor, which builds its object on the first call and
 * returns the same one afterwards.
 */
#include "syslib/reflection/FilterType.h"

namespace syslib::reflection {

using runtime::Ref;

// `name` serves as both the accessor's name and, through #name, the constant's text, so the two
// can't drift apart.
#define SYSLIB_FILTER(name, value)                                                   \
  const Ref<FilterType>& FilterType::name() {                                        \
    static const Ref<FilterType> constant = runtime::make<FilterType>(value, #name); \
    return constant;                                                                 \
  }

// 0 allows both member sources and inherited members; 1 and 2 select a single source. 16 is 0x10,
// which turns inherited members off, and 256 is 0x100, which sets the statics group.
SYSLIB_FILTER(none, 0)
SYSLIB_FILTER(prototypeOnly, 1)
SYSLIB_FILTER(traitOnly, 2)
SYSLIB_FILTER(declaredOnly, 16)
SYSLIB_FILTER(includeStatic, 256)
#undef SYSLIB_FILTER

RUNTIME_DEFINE_CLASS(
    FilterType, "system.reflection::FilterType",
    c.base<Enum>()
        .factory<int, std::string>()
        .accessor("useTraitInfo", &FilterType::useTraitInfo)
        .accessor("showDeclared", &FilterType::showDeclared)
        .accessor("usePrototypeInfo", &FilterType::usePrototypeInfo)
        .accessor("showStatic", &FilterType::showStatic)
        .accessor("showInherited", &FilterType::showInherited)
        .staticProperty("none", [] { return runtime::Value(none()); })
        .staticProperty("prototypeOnly", [] { return runtime::Value(prototypeOnly()); })
        .staticProperty("traitOnly", [] { return runtime::Value(traitOnly()); })
        .staticProperty("declaredOnly", [] { return runtime::Value(declaredOnly()); })
        .staticProperty("includeStatic", [] { return runtime::Value(includeStatic()); }))

}  // namespace syslib::reflection
