/*
 * Describes the sample class to the runtime, with a factory, plain variables, the read-write
 * accessor `level` and the getter-only `id`, so that mapper tests can cover each kind of member.
 */
#include "xmlmapper/MapperTestSupport.h"

namespace xmlmapper_test {

RUNTIME_DEFINE_CLASS(Card, "xmlmapper.test::Card",
                     c.base<runtime::Object>()
                         .factory()
                         .variable("name", &Card::name)
                         .variable("count", &Card::count)
                         .variable("tags", &Card::tags)
                         .variable("extras", &Card::extras)
                         .variable("anything", &Card::anything)
                         .accessor("level", &Card::level, &Card::setLevel)
                         .accessor("id", &Card::id))

}  // namespace xmlmapper_test
