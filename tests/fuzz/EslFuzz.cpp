// Esl text: evaluate under the default whitelist and write the value back.
#include <cmath>
#include <cstdlib>

#include "FuzzTarget.h"
#include "syslib/serializers/esl/ECMAScript.h"
#include "syslib/serializers/esl/EslConfigurator.h"
#include "syslib/serializers/esl/EslSerializer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace syslib::serializers::esl;
  uint32_t authorized = config().authorized()->length();
  // A value that contains itself is refused by the writer with an Error.
  fuzz::expectingRuntimeErrors(
      [&] { esl().serialize(ECMAScript::evaluate(std::string(fuzz::text(data, size)))); });
  // Nothing global changes: the settings, the writer's level and the built-ins.
  if (config().authorized()->length() != authorized || esl().prettyIndent() != 0 ||
      ECMAScript::evaluate("Math.PI").toNumber() != M_PI)
    std::abort();
  return 0;
}
