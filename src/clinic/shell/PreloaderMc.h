#pragma once

#include "clinic/shell/Intro_3.h"

namespace clinic::shell {

// The launch movie: the sky with the intro on it, 640 × 960, shown until the title is ready.
class PreloaderMc : public platform::display::MovieClip {
  RUNTIME_CLASS
 public:
  PreloaderMc();

  runtime::Ref<Intro_3> intro;
};

}  // namespace clinic::shell
