/*
 * Assembles armatures, bones, slots and clips in code, so that runtime tests need no parsed data.
 * The armature comes first, since bones are added to it and slots to a bone; likewise a clip is
 * made before its timelines and frames. The helpers return the new object so that a test can
 * adjust it further.
 */
#include "RigKit.h"

#include "bones/display/EngineDisplayBridge.h"
#include "engine/display/Sprite.h"

namespace bones::testing {

using runtime::make;
using runtime::Ref;

Ref<Armature> armature(const std::string& name) {
  auto result = make<Armature>(make<engine::display::Sprite>());
  result->name = name;
  return result;
}

Ref<Bone> bone(Armature& armature, const std::string& name, const std::string& parent) {
  auto result = make<Bone>();
  result->name = name;
  armature.addBone(result, parent);
  return result;
}

Ref<Slot> slot(Bone& bone, const std::string& name, double zOrder,
               const std::vector<Ref<runtime::Object>>& entries) {
  auto result = make<Slot>(make<display::EngineDisplayBridge>());
  result->name = name;
  result->_originZOrder = zOrder;
  // The list has to be in place before changeDisplay, whose index 0 refers to its first entry.
  result->setDisplayList(entries);
  result->changeDisplay(0);
  bone.addChild(result);
  return result;
}

Ref<objects::AnimationData> clip(const std::string& name, double duration, int loop,
                                 double fadeInTime) {
  auto result = make<objects::AnimationData>();
  result->name = name;
  result->frameRate = 10;
  result->setDuration(duration);
  result->loop = loop;
  result->setFadeInTime(fadeInTime);
  return result;
}

Ref<objects::TransformTimeline> timeline(objects::AnimationData& clip, const std::string& boneName,
                                         const std::vector<Key>& keys) {
  auto result = make<objects::TransformTimeline>();
  // The clip's duration is copied now, so changing it later does not reach this timeline.
  result->setDuration(clip.duration());
  // A new transform starts with scales of 1, which must be cleared for an all-zero origin.
  result->originTransform->scaleX = result->originTransform->scaleY = 0;
  double position = 0;
  for (const Key& key : keys) {
    auto frame = make<objects::TransformFrame>();
    // Positions are running sums: keys lasting 0.5 and 0.25 start at 0 and 0.5.
    frame->position = position;
    frame->duration = key.duration;
    frame->transform->x = key.x;
    frame->transform->scaleX = frame->transform->scaleY = 0;
    frame->displayIndex = key.displayIndex;
    frame->tweenEasing = key.easing;
    frame->event = key.event;
    result->addFrame(frame);
    position += key.duration;
  }
  clip.addTimeline(result, boneName);
  return result;
}

void clipFrames(objects::AnimationData& clip,
                const std::vector<std::pair<double, std::string>>& frames) {
  // Counting starts at 0 on each call, so a second call for the same clip would lay its frames
  // over the first ones.
  double position = 0;
  for (const auto& [duration, event] : frames) {
    auto frame = make<objects::Frame>();
    frame->position = position;
    frame->duration = duration;
    frame->event = event;
    clip.addFrame(frame);
    position += duration;
  }
}

}  // namespace bones::testing
