#pragma once

#include <string>

#include "runtime/core/Object.h"

namespace bones::objects {

// One key frame of a timeline; the clip's own frames are plain frames. An empty action, event
// or sound means none.
class Frame : public runtime::Object {
 public:
  virtual void dispose() {}

  double position = 0;  // seconds from the start of the timeline
  double duration = 0;  // seconds
  std::string action;   // clip the armature starts when the frame is reached
  std::string event;    // label of the frame event
  std::string sound;    // name carried by the sound event
};

}  // namespace bones::objects
