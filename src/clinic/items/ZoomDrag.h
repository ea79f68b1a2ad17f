#pragma once

#include "clinic/items/DragItem.h"
#include "engine/display/Image.h"
#include "engine/extensions/PixelMaskDisplayObject.h"

namespace clinic::scene {
class ChildScene;
}
namespace clinic::tray {
class Tablo;
}

namespace clinic::items {

// The magnifying lens of the free-play tray. It has the parts of a magnified view, which nothing
// builds yet: `setupView` and `updateView` do nothing.
class ZoomDrag : public DragItem {
  RUNTIME_CLASS
 public:
  ZoomDrag();

  void makeGraphics() override;
  void setupView(engine::display::Sprite* /*child*/, scene::ChildScene* /*childScene*/,
                 tray::Tablo* /*tablo*/) {}
  void updateView() {}
  // Takes the masked view off the lens and disposes the view's parts that exist.
  void disposeMask();

  runtime::Ref<engine::display::Image> image;
  runtime::Ref<engine::extensions::PixelMaskDisplayObject> maskedDisplayObject;
  runtime::Ref<engine::display::Image> mask;
  // What the view would show; the lens does not own them.
  runtime::WeakRef<tray::Tablo> tablo;
  runtime::WeakRef<scene::ChildScene> childScene;
  runtime::WeakRef<engine::display::Sprite> child;
};

}  // namespace clinic::items
