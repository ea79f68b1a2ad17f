#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "bones/animation/AnimationState.h"
#include "bones/objects/AnimationData.h"

namespace bones {
class Armature;
}

namespace bones::animation {

// The animation player of one armature: starts clips as animation states in numbered layers,
// cross-fades them, and blends their bone transforms into the bones' tween transforms.
class Animation : public runtime::Object {
 public:
  static constexpr const char* NONE = "none";
  static constexpr const char* SAME_LAYER = "sameLayer";
  static constexpr const char* SAME_GROUP = "sameGroup";
  static constexpr const char* SAME_LAYER_AND_GROUP = "sameLayerAndGroup";
  static constexpr const char* ALL = "all";

  using AnimationDataList = std::vector<runtime::Ref<objects::AnimationData>>;
  using Layer = std::vector<runtime::Ref<AnimationState>>;

  explicit Animation(Armature* armature) : _armature(armature) {}

  const std::vector<std::string>& movementList() const { return _animationList; }
  const std::vector<std::string>& animationList() const { return _animationList; }
  // The last state's name; empty without one.
  std::string movementID() const;
  const runtime::Ref<AnimationState>& lastAnimationState() const { return _lastAnimationState; }
  bool isPlaying() const { return _isPlaying && !isComplete(); }
  // Whether the last state and every other state are complete.
  bool isComplete() const;
  const AnimationDataList& animationDataList() const { return _animationDataList; }
  // Keeps the clips and rebuilds the list of their names.
  void setAnimationDataList(const AnimationDataList& value);
  double timeScale() const { return _timeScale; }
  // Negative gives 0.
  void setTimeScale(double value) { _timeScale = value < 0 ? 0 : value; }
  void dispose();
  // Starts the clip as a new state, fading out others by `fadeOutMode`; null for an unknown
  // clip. Negative times and a NaN loop take the clip's values.
  runtime::Ref<AnimationState> gotoAndPlay(std::string_view animationName, double fadeInTime = -1,
                                           double duration = -1,
                                           double loop = std::numeric_limits<double>::quiet_NaN(),
                                           uint32_t layer = 0, std::string_view group = "",
                                           std::string_view fadeOutMode = SAME_LAYER_AND_GROUP,
                                           bool displayControl = true, bool pauseFadeOut = true,
                                           bool pauseFadeIn = true);
  // Resumes when stopped, else starts the last clip again (or the first clip).
  void play();
  void stop() { _isPlaying = false; }
  // The last state of that name in the layer (the top layer for a higher number), or null.
  runtime::Ref<AnimationState> getState(const std::string& name, uint32_t layer = 0) const;
  bool hasAnimation(std::string_view animationName) const;
  void advanceTime(double passedTime);

  bool tweenEnabled = true;
  std::vector<Layer> _animationLayer;                // bones_internal
  runtime::Ref<AnimationState> _lastAnimationState;  // bones_internal

 private:
  uint32_t addLayer(uint32_t layer);
  void addState(const runtime::Ref<AnimationState>& state);
  void removeState(const runtime::Ref<AnimationState>& state);
  void fadeOutStates(uint32_t layer, std::string_view group, std::string_view fadeOutMode,
                     double fadeTime, bool pause);
  runtime::Ref<objects::AnimationData> findClip(std::string_view name) const;

  Armature* _armature;  // the owner, which outlives its controller; null after dispose
  bool _isPlaying = false;
  std::vector<std::string> _animationList;
  AnimationDataList _animationDataList;
  double _timeScale = 1;
};

}  // namespace bones::animation
