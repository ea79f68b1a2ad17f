#pragma once

#include <string>

#include "runtime/core/Object.h"

namespace tween::plugins {

// One colour property blended channel by channel: start and change of red, green and blue.
struct ColorProp {
  runtime::Ref<runtime::Object> t;  // the object that owns the property
  std::string p;                    // the property name
  bool f = false;                   // the member is a setter method, called with the colour
  // Start and change of the red, green and blue channels.
  int rs = 0, rc = 0, gs = 0, gc = 0, bs = 0, bc = 0;
};

}  // namespace tween::plugins
