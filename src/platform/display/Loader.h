#pragma once

#include <cstdint>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/LoaderContext.h"
#include "platform/display/LoaderInfo.h"
#include "runtime/formats/ByteArray.h"

namespace platform::display {

// Decodes PNG, JPEG and GIF bytes into a Bitmap child. The result always arrives on a later
// turn of the loop: "init" and "complete" on `contentLoaderInfo`, or "ioError" (2124) for bytes
// that are no readable image (movies and compressed textures are refused too).
class Loader : public DisplayObjectContainer {
  RUNTIME_CLASS
 public:
  Loader();
  ~Loader() override;

  const runtime::Ref<LoaderInfo>& contentLoaderInfo() const { return info_; }
  const runtime::Ref<DisplayObject>& content() const { return info_->content(); }

  // The bytes are copied; a load still pending is cancelled.
  void loadBytes(const runtime::Ref<runtime::ByteArray>& bytes,
                 const runtime::Ref<LoaderContext>& context = nullptr);
  // Cancels a pending load and removes the content.
  void unload();

 private:
  void finish(uint32_t generation, const std::vector<uint8_t>& bytes);

  runtime::Ref<LoaderInfo> info_;
  uint32_t generation_ = 0;
};

}  // namespace platform::display
