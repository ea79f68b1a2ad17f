#include "clinic/patient/HitBitmap.h"

#include <string>

#include "clinic/shell/EmbeddedAssets.h"
#include "platform/display/ImageCodec.h"
#include "runtime/core/Error.h"

namespace clinic::patient {

using platform::display::BitmapData;

runtime::Ref<BitmapData> HitBitmap::load(std::string_view key) {
  // The pixels are first needed when the child sprays, well after the case is built.
  auto picture =
      platform::display::ImageCodec::decodeInBackground(shell::EmbeddedAssets::find(key));
  if (!picture)
    runtime::raise<runtime::Error>("Embedded picture cannot be read: " + std::string(key));
  return picture;
}

bool HitBitmap::hit(const BitmapData& mask, double x, double y) {
  return mask.hitTest(runtime::make<platform::geom::Point>(0, 0), 0,
                      runtime::make<platform::geom::Point>(x, y));
}

}  // namespace clinic::patient
