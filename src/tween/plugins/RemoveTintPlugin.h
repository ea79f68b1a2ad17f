#pragma once

#include "tween/plugins/TintPlugin.h"

namespace tween::plugins {

// "removeTint": with the value true, back to no tint, keeping the transparency.
class RemoveTintPlugin : public TintPlugin {
 public:
  static constexpr double API = 2;
  RemoveTintPlugin();
};

}  // namespace tween::plugins
