#pragma once

#include "bones/objects/BoneTransform.h"
#include "platform/geom/Matrix.h"
#include "runtime/core/Object.h"

namespace bones::display {

// A slot's only contact with a display tree.
class IDisplayBridge {
 public:
  virtual ~IDisplayBridge() = default;
  virtual bool visible() const = 0;
  virtual void setVisible(bool value) = 0;
  virtual runtime::Ref<runtime::Object> display() const = 0;
  virtual void setDisplay(const runtime::Ref<runtime::Object>& value) = 0;
  virtual void dispose() = 0;
  // May change `matrix`, which the slot recomputes every frame.
  virtual void updateTransform(platform::geom::Matrix& matrix,
                               const objects::BoneTransform& transform) = 0;
  virtual void updateColor(double aOffset, double rOffset, double gOffset, double bOffset,
                           double aMultiplier, double rMultiplier, double gMultiplier,
                           double bMultiplier) = 0;
  // Puts the held display into `container`: on top for a negative index, else at that index.
  virtual void addDisplay(const runtime::Ref<runtime::Object>& container, int index = -1) = 0;
  virtual void removeDisplay() = 0;
};

}  // namespace bones::display
