// XML text: parse, print, copy and compare.
#include "FuzzTarget.h"
#include "runtime/formats/XML.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::expectingRuntimeErrors([&] {
    auto xml = runtime::XML::parse(fuzz::bytes(data, size));
    xml->toXMLString();
    xml->copy()->equals(*xml);
  });
  return 0;
}
