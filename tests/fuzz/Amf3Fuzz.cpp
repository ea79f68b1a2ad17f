// One AMF 3 value: read it and write it again.
#include "FuzzTarget.h"
#include "runtime/formats/ByteArray.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::expectingRuntimeErrors([&] {
    auto in = runtime::make<runtime::ByteArray>(std::vector<uint8_t>(data, data + size));
    runtime::Value value = in->readObject();
    runtime::make<runtime::ByteArray>()->writeObject(value);
  });
  return 0;
}
