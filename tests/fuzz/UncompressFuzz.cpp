// Byte array inflation, both algorithms.
#include "FuzzTarget.h"
#include "runtime/formats/ByteArray.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const char* algorithm : {"zlib", "deflate"}) {
    fuzz::expectingRuntimeErrors([&] {
      // Each algorithm gets a fresh copy and its own wrapper, so a failed first attempt neither
      // alters nor skips the second.
      auto bytes = runtime::make<runtime::ByteArray>(std::vector<uint8_t>(data, data + size));
      bytes->uncompress(algorithm);
    });
  }
  return 0;
}
