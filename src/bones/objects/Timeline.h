#pragma once

#include <vector>

#include "bones/objects/Frame.h"

namespace bones::objects {

// Frames in time order with a length and a playback scale. Only `addFrame` grows the list.
class Timeline : public runtime::Object {
 public:
  const std::vector<runtime::Ref<Frame>>& frameList() const { return frameList_; }
  double duration() const { return duration_; }
  // Negative and NaN give 0.
  void setDuration(double value);
  double scale() const { return scale_; }
  // Negative and NaN give 1.
  void setScale(double value);
  // Disposes the frames from the last to the first and empties the list.
  virtual void dispose();
  // ArgumentError for null or for a frame already in the list.
  void addFrame(const runtime::Ref<Frame>& frame);

 private:
  std::vector<runtime::Ref<Frame>> frameList_;
  double duration_ = 0;
  double scale_ = 1;
};

}  // namespace bones::objects
