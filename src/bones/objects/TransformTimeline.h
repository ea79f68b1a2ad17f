#pragma once

#include "bones/objects/BoneTransform.h"
#include "bones/objects/Timeline.h"
#include "platform/geom/Point.h"

namespace bones::objects {

// The frames of one bone within one clip.
class TransformTimeline : public Timeline {
 public:
  TransformTimeline();

  // The one empty timeline shared by every bone that a clip does not animate.
  static const runtime::Ref<TransformTimeline>& HIDE_TIMELINE();

  double offset() const { return offset_; }
  // Wraps into [0, 1); 0 and NaN give 0.
  void setOffset(double value);
  // Leaves the shared empty timeline intact.
  void dispose() override;

  bool transformed = false;  // the frames have been rewritten once
  runtime::Ref<BoneTransform> originTransform;
  runtime::Ref<platform::geom::Point> originPivot;

 private:
  double offset_ = 0;
};

}  // namespace bones::objects
