#pragma once

#include <cstdint>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/events/EventDispatcher.h"

namespace platform::display {

class Loader;

// What a Loader loaded and the dispatcher of its "init", "complete" and "ioError" events.
class LoaderInfo : public events::EventDispatcher {
  RUNTIME_CLASS
 public:
  explicit LoaderInfo(Loader* loader) : loader_(loader) {}

  // The loader; null once it is gone.
  Loader* loader() const { return loader_; }
  const runtime::Ref<DisplayObject>& content() const { return content_; }
  uint32_t bytesLoaded() const { return bytesLoaded_; }
  uint32_t bytesTotal() const { return bytesTotal_; }
  // Size of the loaded content, 0 before it is there.
  int width() const { return width_; }
  int height() const { return height_; }
  // "image/png", "image/jpeg", "image/gif", or "" before the content is known.
  const std::string& contentType() const { return contentType_; }

 private:
  friend class Loader;
  Loader* loader_;
  runtime::Ref<DisplayObject> content_;
  uint32_t bytesLoaded_ = 0, bytesTotal_ = 0;
  int width_ = 0, height_ = 0;
  std::string contentType_;
};

}  // namespace platform::display
