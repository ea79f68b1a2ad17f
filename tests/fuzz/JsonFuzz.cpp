// JSON text: parse and write back.
#include "FuzzTarget.h"
#include "runtime/formats/JSON.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::expectingRuntimeErrors(
      [&] { runtime::JSON::stringify(runtime::JSON::parse(fuzz::text(data, size))); });
  return 0;
}
