#pragma once

#include "bones/objects/Timeline.h"

namespace bones::objects {

// Appends the frames that `parse` makes of `items` end to end from 0, then stretches the last
// frame to the timeline's end, so the frames cover the timeline whatever its own duration said.
template <class Items, class Parse>
void layFrames(Timeline& timeline, const Items& items, Parse parse) {
  double position = 0;
  for (const auto& item : items) {
    runtime::Ref<Frame> frame = parse(item);
    frame->position = position;
    timeline.addFrame(frame);
    position += frame->duration;
  }
  if (timeline.frameList().empty()) return;
  Frame& last = *timeline.frameList().back();
  last.duration = timeline.duration() - last.position;
}

}  // namespace bones::objects
