// Compressed sound data to samples.
#include "FuzzTarget.h"
#include "platform/media/Mp3Decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The decoder gets a view of the input buffer, and its result is dropped.
  fuzz::expectingRuntimeErrors(
      [&] { platform::media::Mp3Decoder::decode(fuzz::bytes(data, size)); });
  return 0;
}
