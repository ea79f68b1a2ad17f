#pragma once

#include "tween/plugins/FramePlugin.h"

namespace tween::plugins {

// "frameLabel": plays a native movie clip to the frame of a label (the last of that name).
class FrameLabelPlugin : public FramePlugin {
 public:
  static constexpr double API = 2;
  FrameLabelPlugin();

  bool _onInitTween(const runtime::Value& target, const runtime::Value& value,
                    BasicTween& tween) override;
};

}  // namespace tween::plugins
