/*
 * Turns a value into esl text by its kind and hands text to be read to ECMAScript. Simple kinds
 * are written at once, while objects pass through serializeObject, which records them on a stack
 * for as long as their text is being produced. That stack belongs to the shared esl() instance, so
 * a cycle is found even when nested values go through another serializer object. The path edits
 * are forwarded to the shared configuration.
 */
#include "syslib/serializers/esl/EslSerializer.h"

#include <algorithm>

#include "runtime/core/Error.h"
#include "syslib/serializers/esl/BuiltinSerializer.h"
#include "syslib/serializers/esl/ECMAScript.h"
#include "syslib/serializers/esl/EslConfigurator.h"
#include "syslib/serializers/esl/info.h"

namespace syslib::serializers::esl {

using runtime::Value;

namespace {
// Marks an object as being written for as long as its text is produced.
class Writing {
 public:
  // The search comes before the push: when it raises, the destructor does not run, so nothing may
  // have been added yet. An object met twice side by side is accepted, because its first mark is
  // gone by then.
  Writing(std::vector<const runtime::Object*>& writing, const runtime::Object* o)
      : _writing(writing) {
    if (std::find(writing.begin(), writing.end(), o) != writing.end())
      runtime::raise("esl serialize failed, the value contains itself.");
    writing.push_back(o);
  }
  // Removing the last entry is right only because marks end in the reverse order of their
  // creation; a copy would remove one too many, hence the deleted copy operations.
  ~Writing() { _writing.pop_back(); }
  Writing(const Writing&) = delete;
  Writing& operator=(const Writing&) = delete;

 private:
  std::vector<const runtime::Object*>& _writing;
};
}  // namespace

std::string EslSerializer::serialize(const Value& value) {
  switch (value.kind()) {
    case Value::Kind::Undefined:
      return "undefined";
    case Value::Kind::Null:
      return "null";
    case Value::Kind::String:
      return BuiltinSerializer::emitString(value.asString());
    case Value::Kind::Boolean:
    case Value::Kind::Number:
      return value.toString();
    case Value::Kind::Object:
      return serializeObject(value);
  }
  return "<unknown>";
}

std::string EslSerializer::serializeObject(const Value& value) {
  // A value that contains itself would be written without end.
  Writing writing(esl()._writing, value.asObject().get());
  // Serializable is tried first, so a type that writes its own text keeps control of it even if it
  // is also a date or an array. Plain object output is the fallback.
  if (auto* s = value.as<Serializable>()) return s->toSource(_prettyIndent);
  if (auto* d = value.as<runtime::Date>()) return BuiltinSerializer::emitDate(*d);
  if (auto* a = value.as<runtime::Array>()) return BuiltinSerializer::emitArray(*a);
  return BuiltinSerializer::emitObject(*value.asObject());
}

Value EslSerializer::deserialize(const std::string& source) {
  return ECMAScript::evaluate(source);
}

std::string EslSerializer::toSource(int) {
  return info(false, false);
}

void EslSerializer::addAuthorized(std::span<const Value> values) {
  // Checked here as well as in the configurator so that the error names the serializer the caller
  // used.
  if (!config().getAuthorizedList())
    runtime::raise(Object::toString() +
                   " addAuthorized failed with a null 'authorized' Array to configurate the esl "
                   "parser.");
  config().addAuthorized(values);
}

// Arrays among the values are opened one level deep. Their items are copied first, so passing the
// authorized list itself does not walk a list that is shrinking.
void EslSerializer::removeAuthorized(std::span<const Value> values) {
  std::vector<Value> flat;
  for (const Value& v : values) {
    if (auto* a = v.as<runtime::Array>())
      flat.insert(flat.end(), a->items().begin(), a->items().end());
    else
      flat.push_back(v);
  }
  config().removeAuthorized(flat);
}

EslSerializer& esl() {
  static runtime::Ref<EslSerializer> shared = runtime::make<EslSerializer>();
  return *shared;
}

RUNTIME_DEFINE_CLASS(EslSerializer, "system.serializers.esl::EslSerializer",
                     c.base<runtime::Object>()
                         .implements<Serializer>()
                         .implements<Serializable>()
                         .factory()
                         .method("serialize", &EslSerializer::serialize)
                         .method("deserialize", &EslSerializer::deserialize)
                         .accessor("prettyIndent", &EslSerializer::prettyIndent,
                                   &EslSerializer::setPrettyIndent)
                         .accessor("prettyPrinting", &EslSerializer::prettyPrinting,
                                   &EslSerializer::setPrettyPrinting)
                         .accessor("indentor", &EslSerializer::indentor,
                                   &EslSerializer::setIndentor))

}  // namespace syslib::serializers::esl
