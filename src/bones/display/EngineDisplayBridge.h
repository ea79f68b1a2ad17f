#pragma once

#include "bones/display/IDisplayBridge.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Image.h"

namespace bones::display {

// The display bridge for the GPU display tree. Switching between images keeps one image in the
// tree and changes its texture and pivot; the first image's own ones are kept to switch back.
class EngineDisplayBridge : public runtime::Object, public IDisplayBridge {
 public:
  bool visible() const override { return display_ && display_->visible(); }
  void setVisible(bool value) override;
  runtime::Ref<runtime::Object> display() const override { return display_; }
  // Anything but a display object holds nothing.
  void setDisplay(const runtime::Ref<runtime::Object>& value) override;
  void dispose() override;
  void updateTransform(platform::geom::Matrix& matrix,
                       const objects::BoneTransform& transform) override;
  // Only the multipliers show: alpha, and the vertex colour of a quad.
  void updateColor(double aOffset, double rOffset, double gOffset, double bOffset,
                   double aMultiplier, double rMultiplier, double gMultiplier,
                   double bMultiplier) override;
  void addDisplay(const runtime::Ref<runtime::Object>& container, int index = -1) override;
  void removeDisplay() override;

 private:
  // Gives the held image `texture` and pivot, sized to the texture.
  void showTexture(engine::display::Image& image,
                   const runtime::Ref<engine::textures::Texture>& texture, double pivotX,
                   double pivotY);

  runtime::Ref<engine::display::Image> imageBackup_;
  runtime::Ref<engine::textures::Texture> textureBackup_;
  double pivotXBackup_ = 0;
  double pivotYBackup_ = 0;
  runtime::Ref<engine::display::DisplayObject> display_;
};

}  // namespace bones::display
