#pragma once

#include <string>
#include <vector>

#include "bones/Armature.h"
#include "bones/objects/AnimationData.h"
#include "bones/objects/TransformFrame.h"
#include "bones/objects/TransformTimeline.h"

// Armatures and clips built by hand, for the runtime tests.
namespace bones::testing {

// An armature around an empty engine sprite.
runtime::Ref<Armature> armature(const std::string& name = "rig");
runtime::Ref<Bone> bone(Armature& armature, const std::string& name,
                        const std::string& parent = "");
// A slot on an engine display bridge with the given entries, showing entry 0.
runtime::Ref<Slot> slot(Bone& bone, const std::string& name, double zOrder,
                        const std::vector<runtime::Ref<runtime::Object>>& entries);

struct Key {
  double duration;
  double x = 0;
  int displayIndex = 0;
  double easing = 0;
  std::string event = "";
};

// A clip of `duration` seconds at 10 frames per second, no frames of its own.
runtime::Ref<objects::AnimationData> clip(const std::string& name, double duration, int loop = 0,
                                          double fadeInTime = 0);
// Adds a timeline for `boneName` whose key frames are laid end to end; origin all zero.
runtime::Ref<objects::TransformTimeline> timeline(objects::AnimationData& clip,
                                                  const std::string& boneName,
                                                  const std::vector<Key>& keys);
// Adds clip-level frames laid end to end, with the given event labels.
void clipFrames(objects::AnimationData& clip,
                const std::vector<std::pair<double, std::string>>& frames);

}  // namespace bones::testing
