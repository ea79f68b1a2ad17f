#pragma once

#include <string>

#include "core/Color.h"
#include "skeleton/ArmatureModel.h"

// The germ pieces shared by the germ armatures and the loader: a bumpy body, a pair of eyes and
// a smile, each a separate region so the clips can squash the body, blink and talk.
namespace assetgen::skeleton::germ {

struct Look {
  Color color;
  int bumps;
  double spikes;  // 0 round bumps .. 1 pointed spikes
};

// Body centred on its pivot (or standing on it when `standing`).
Texture body(const std::string& name, const Look& look, int size, bool standing);
Texture eyes(const std::string& name, int width);
Texture mouth(const std::string& name, int width);

}  // namespace assetgen::skeleton::germ
