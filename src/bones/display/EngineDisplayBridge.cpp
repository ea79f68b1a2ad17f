/*
 * Connects a slot to the GPU display tree by holding one display object and passing visibility,
 * transform and colour on to it. Replacing a display keeps its container and child index, while an
 * image replacing an image only lends its texture and pivot to the one already held. With nothing
 * held, the setters for visibility, transform and colour do nothing.
 */
#include "bones/display/EngineDisplayBridge.h"

#include <algorithm>
#include <cstdint>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"

namespace bones::display {

using engine::display::DisplayObject;
using engine::display::DisplayObjectContainer;
using engine::display::Image;

void EngineDisplayBridge::setVisible(bool value) {
  if (display_) display_->setVisible(value);
}

void EngineDisplayBridge::showTexture(Image& image,
                                      const runtime::Ref<engine::textures::Texture>& texture,
                                      double pivotX, double pivotY) {
  image.setTexture(texture);
  image.setPivotX(pivotX);
  image.setPivotY(pivotY);
  // Has to follow setTexture, since the size is taken from the new texture.
  image.readjustSize();
}

void EngineDisplayBridge::setDisplay(const runtime::Ref<runtime::Object>& value) {
  auto next = runtime::dynamicRef<DisplayObject>(value);
  auto* held = dynamic_cast<Image*>(display_.get());
  auto* nextImage = dynamic_cast<Image*>(next.get());
  if (held && nextImage) {
    // Handing in the held image itself finds equal textures, so the first image gets its own
    // texture and pivot back from the backup.
    if (held->texture() != nextImage->texture())
      showTexture(*held, nextImage->textureRef(), nextImage->pivotX(), nextImage->pivotY());
    else if (held == imageBackup_.get())
      showTexture(*held, textureBackup_, pivotXBackup_, pivotYBackup_);
    return;
  }
  if (next == display_) return;
  runtime::Ref<DisplayObjectContainer> container;
  int index = -1;
  if (display_) {
    if (DisplayObjectContainer* parent = display_->parent()) {
      container = runtime::Ref<DisplayObjectContainer>(parent);
      // The index must be read before removeDisplay, which detaches the display from this parent.
      index = parent->getChildIndex(display_.get());
    }
    removeDisplay();
  } else if (nextImage && !imageBackup_) {
    // Saved once, when an image arrives while nothing is held, because later switches overwrite
    // this image's own texture and pivot.
    imageBackup_ = runtime::dynamicRef<Image>(next);
    textureBackup_ = nextImage->textureRef();
    pivotXBackup_ = nextImage->pivotX();
    pivotYBackup_ = nextImage->pivotY();
  }
  display_ = next;
  // Without a former parent the container is null and this does nothing; the caller then has to
  // add the display itself.
  addDisplay(container, index);
}

// Only drops the references; it does not take the display out of its container.
void EngineDisplayBridge::dispose() {
  display_ = nullptr;
  imageBackup_ = nullptr;
  textureBackup_ = nullptr;
}

void EngineDisplayBridge::updateTransform(platform::geom::Matrix& matrix,
                                          const objects::BoneTransform&) {
  if (!display_) return;
  const double px = display_->pivotX();
  const double py = display_->pivotY();
  // Shifts the translation so that the pivot, not the texture corner, lands on the slot's
  // position. With a = d = 2, b = c = 0, a pivot of (10, 5) and a translation of (100, 100), the
  // result is (80, 90).
  matrix.tx -= matrix.a * px + matrix.c * py;
  matrix.ty -= matrix.b * px + matrix.d * py;
  // Written into the display's own matrix, which stays in effect until one of its transform
  // properties changes.
  platform::geom::Matrix& target = *display_->transformationMatrix();
  target.a = matrix.a;
  target.b = matrix.b;
  target.c = matrix.c;
  target.d = matrix.d;
  target.tx = matrix.tx;
  target.ty = matrix.ty;
}

void EngineDisplayBridge::updateColor(double, double, double, double, double aMultiplier,
                                      double rMultiplier, double gMultiplier, double bMultiplier) {
  if (!display_) return;
  display_->setAlpha(aMultiplier);
  auto* quad = dynamic_cast<engine::display::Quad*>(display_.get());
  if (!quad) return;
  const auto channel = [](double multiplier) {
    // The fraction is cut off, so 0.5 gives 127; multipliers 1, 0.5 and 0 pack to 0xFF7F00.
    return static_cast<uint32_t>(static_cast<int64_t>(multiplier * 255));
  };
  quad->setColor((channel(rMultiplier) << 16) + (channel(gMultiplier) << 8) + channel(bMultiplier));
}

void EngineDisplayBridge::addDisplay(const runtime::Ref<runtime::Object>& container, int index) {
  auto* parent = dynamic_cast<DisplayObjectContainer*>(container.get());
  if (!parent || !display_) return;
  // The upper limit matters when the container has lost children since the index was read.
  if (index < 0)
    parent->addChild(display_.get());
  else
    parent->addChildAt(display_.get(), std::min(index, parent->numChildren()));
}

void EngineDisplayBridge::removeDisplay() {
  if (display_ && display_->parent()) display_->removeFromParent();
}

}  // namespace bones::display
