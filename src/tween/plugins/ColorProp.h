#pragma once

#include <string>

#include "runtime/core/Object.h"

namespace tween::plugins {

// One colour property blended channel by channel: start and change of red, green and blue.
struct ColorProp {
  runtime::Ref<runtime::Object> t;
  std::string p;
  bool f = false;
  int rs = 0, rc = 0, gs = 0, gc = 0, bs = 0, bc = 0;
};

}  // namespace tween::plugins
