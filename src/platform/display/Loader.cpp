/*
 * Turns image bytes into a Bitmap child in two steps: loadBytes clears the old content and posts
 * the decoding to a worker, and finish later installs the result and dispatches the events. The
 * generation counter ties the two together: unload raises it, so a result posted under an earlier
 * number is dropped. State that listeners read is kept in the LoaderInfo, whose fields are written
 * here.
 */
#include "platform/display/Loader.h"

#include "platform/app/Worker.h"
#include "platform/display/Bitmap.h"
#include "platform/display/ImageCodec.h"
#include "platform/events/IOErrorEvent.h"
#include "runtime/core/Error.h"

namespace platform::display {

using events::Event;
using runtime::make;
using runtime::Ref;

Loader::Loader() : info_(make<LoaderInfo>(this)) {}

Loader::~Loader() {
  // The info can outlive its loader when others hold a reference, and its back pointer does not
  // keep the loader alive, so it is cleared here.
  info_->loader_ = nullptr;
}

void Loader::loadBytes(const Ref<runtime::ByteArray>& bytes, const Ref<LoaderContext>&) {
  if (!bytes)
    runtime::raise<runtime::TypeError>("Error #2007: Parameter bytes must be non-null.", 2007);
  // Must come before the total is set and the generation is read, since it zeroes the one and
  // raises the other.
  unload();
  // The bitmap keeps the file's bytes: far smaller than its pixels, which it can drop and decode
  // again from them.
  auto copy =
      std::make_shared<const std::vector<uint8_t>>(bytes->bytes().begin(), bytes->bytes().end());
  info_->bytesTotal_ = static_cast<uint32_t>(copy->size());
  Ref<Loader> self(this);  // the pending load keeps the loader alive
  uint32_t generation = generation_;
  app::Worker::instance().post<Decoded>(
      [copy = std::move(copy)] {
        // Runs off the main thread, so it touches only the copied bytes and not the loader.
        return Decoded{ImageCodec::kindOf(*copy), copy, ImageCodec::decodePixels(*copy)};
      },
      [self, generation](Decoded& decoded) { self->finish(generation, decoded); });
}

void Loader::unload() {
  ++generation_;
  // The content may have been moved to another parent since it was loaded; then it stays there.
  if (info_->content_ && info_->content_->parent() == this) removeChild(info_->content_);
  info_->content_ = nullptr;
  info_->bytesLoaded_ = info_->bytesTotal_ = 0;
  info_->width_ = info_->height_ = 0;
  info_->contentType_.clear();
}

void Loader::finish(uint32_t generation, Decoded& decoded) {
  // Two loads in a row on a new loader get generations 1 and 2; when the first result arrives, 1
  // differs from 2 and it ends without an event.
  if (generation != generation_) return;
  if (!decoded.pixels) {
    info_->dispatchEvent(make<events::IOErrorEvent>(events::IOErrorEvent::IO_ERROR, false, false,
                                                    "Error #2124: Loaded file is an unknown type.",
                                                    2124));
    return;
  }
  // The size is read before the next statement moves the file away.
  info_->bytesLoaded_ = static_cast<uint32_t>(decoded.file->size());
  auto data = make<BitmapData>(std::move(decoded.pixels), std::move(decoded.file));
  info_->contentType_ = "image/" + decoded.kind;
  info_->width_ = data->width();
  info_->height_ = data->height();
  info_->content_ = make<Bitmap>(data);
  addChild(info_->content_);
  // Dispatched only after the info and the child list are filled in, so listeners find the content
  // in place.
  info_->dispatchEvent(make<Event>(Event::INIT));
  info_->dispatchEvent(make<Event>(Event::COMPLETE));
}

RUNTIME_DEFINE_CLASS(Loader, "platform.display::Loader",
                     c.base<DisplayObjectContainer>()
                         .factory<>()
                         .accessor("contentLoaderInfo", &Loader::contentLoaderInfo)
                         .accessor("content", &Loader::content)
                         .method("loadBytes", &Loader::loadBytes)
                         .method("unload", &Loader::unload))

}  // namespace platform::display
