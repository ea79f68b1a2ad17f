/*
 * Keeps a fixed table of members that reads pass through to. A write raises ReferenceError 1074
 * whether or not the name exists, and a delete just answers false, so the table stays as the
 * constructor filled it.
 */
#include "syslib/serializers/esl/GlobalObject.h"

#include "runtime/core/Error.h"

namespace syslib::serializers::esl {

GlobalObject::GlobalObject(std::string name,
                           std::initializer_list<runtime::DynamicObject::Entry> members)
    : _name(std::move(name)), _members(members) {}

void GlobalObject::setProperty(std::string_view name, const runtime::Value&) {
  runtime::raise<runtime::ReferenceError>(
      "Illegal write to read-only property " + std::string(name) + " on " + _name + ".", 1074);
}

bool GlobalObject::deleteProperty(std::string_view) {
  return false;
}

RUNTIME_DEFINE_CLASS(GlobalObject, "system.serializers.esl::GlobalObject",
                     c.base<runtime::Object>())

}  // namespace syslib::serializers::esl
