/*
 * Builds the banner by choosing a pattern of named placeholders and filling it from one object of
 * parts.
 */
#include "syslib/serializers/esl/info.h"

#include "runtime/core/DynamicObject.h"
#include "syslib/Strings.h"
#include "syslib/Version.h"
#include "syslib/serializers/esl/EslConfigurator.h"
#include "syslib/serializers/esl/EslSerializer.h"

namespace syslib::serializers::esl {

std::string info(bool verbose, bool showConfig) {
  std::string pattern = verbose || config().verbose()
                            ? "{sep}{crlf}{name}: {fullname} v{version}{crlf}{sep}"
                            : "{name} v{version}";
  if (showConfig) pattern += "{crlf}config:{config}{crlf}{sep}";
  // The parts are passed as a single object, and the placeholders are the names of its fields. The
  // configuration is serialized on each call, even when the pattern has no {config}.
  runtime::Value parts(runtime::vars({
      {"sep", std::string(64, '-')},
      {"crlf", "\n"},
      {"name", "esl"},
      {"fullname", "ECMAScript serialized literals"},
      {"version", runtime::make<Version>(0, 1, 0, 0)},
      {"config", esl().serialize(runtime::Value(&config()))},
  }));
  return Strings::format(pattern, std::span<const runtime::Value>(&parts, 1));
}

}  // namespace syslib::serializers::esl
