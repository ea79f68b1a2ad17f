#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/Picture.h"

// Our armatures as the generator describes them: every part is a root bone carrying one slot with
// one picture, and every clip gives every part its own key frames in armature space (x, y in
// pixels, rotation in degrees). Clips loop back from their last key to their first.
namespace assetgen::skeleton {

struct Pose {
  double x = 0;
  double y = 0;
  double rotation = 0;
  double scaleX = 1;
  double scaleY = 1;
  double alpha = 1;
};

struct Key {
  int duration;  // frames at the package's frame rate
  Pose pose;
};

struct Piece {
  std::string name;     // bone and slot name
  std::string texture;  // region of the package atlas
};

struct Clip {
  std::string name;
  int loop;  // 0 repeats without end
  // One key list per part, in the parts' order.
  std::vector<std::vector<Key>> keys;

  int duration() const;
};

// A region of the package atlas and the point the bone holds it by.
struct Texture {
  Picture picture;
  double pivotX;
  double pivotY;
};

struct ArmatureDef {
  std::string name;
  std::vector<Piece> parts;  // back to front
  std::vector<Clip> clips;
  std::vector<Texture> textures;
};

constexpr int kFrameRate = 24;

}  // namespace assetgen::skeleton
