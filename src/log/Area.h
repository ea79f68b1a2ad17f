#pragma once

#include "log/Title.h"
#include "platform/display/MovieClip.h"

namespace logs {

// An area frame of the transform inspector: `area` takes the followed object's transformation,
// `title` is its caption.
class Area : public platform::display::MovieClip {
  RUNTIME_CLASS
 public:
  Area();

  runtime::Ref<platform::display::MovieClip> area;
  runtime::Ref<Title> title;
};

}  // namespace logs
