// Image files (PNG, JPEG, GIF) to bitmaps.
#include "FuzzTarget.h"
#include "platform/display/ImageCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::expectingRuntimeErrors(
      [&] { platform::display::ImageCodec::decode(fuzz::bytes(data, size)); });
  return 0;
}
