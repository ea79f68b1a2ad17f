#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/ImageSurface.h"
#include "platform/display/LoaderContext.h"
#include "platform/display/LoaderInfo.h"
#include "runtime/formats/ByteArray.h"

namespace platform::display {

// Decodes PNG, JPEG and GIF bytes into a Bitmap child, on a background thread. The result
// always arrives on the main thread in a later "loads" phase of the loop: "init" and "complete"
// on `contentLoaderInfo`, or "ioError" (2124) for bytes that are no readable image (movies and
// compressed textures are refused too).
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
  struct Decoded {
    std::string kind;
    std::shared_ptr<const std::vector<uint8_t>> file;
    ImageSurface pixels;
  };
  void finish(uint32_t generation, Decoded& decoded);

  runtime::Ref<LoaderInfo> info_;
  uint32_t generation_ = 0;
};

}  // namespace platform::display
