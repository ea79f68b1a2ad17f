/*
 * Starts clips as animation states and mixes the states' transforms into each bone. `gotoAndPlay`
 * settles the clip's timing, fades out the states the mode selects and then adds a new state to a
 * layer. `advanceTime` walks the bones from the end of the list and, for each, the layers from the
 * top, every layer taking its share of the weight still left. States come from `borrowObject` and
 * go back through `returnObject` when they end or the player is disposed. A null `_armature` marks
 * a disposed player, which starts and advances nothing.
 */
#include "bones/animation/Animation.h"

#include <cmath>

#include "bones/Armature.h"
#include "bones/animation/AnimationState.h"
#include "bones/animation/TimelineState.h"
#include "runtime/core/Conversions.h"

namespace bones::animation {

using runtime::Ref;

std::string Animation::movementID() const {
  return _lastAnimationState ? _lastAnimationState->name() : std::string();
}

bool Animation::isComplete() const {
  if (!_lastAnimationState || !_lastAnimationState->isComplete()) return false;
  // The last state alone is not enough, since states in other layers or still fading out may be
  // running.
  for (const Layer& layer : _animationLayer)
    for (const auto& state : layer)
      if (!state->isComplete()) return false;
  return true;
}

void Animation::setAnimationDataList(const AnimationDataList& value) {
  _animationDataList = value;
  _animationList.clear();
  for (const auto& clip : value) _animationList.push_back(clip->name);
}

void Animation::dispose() {
  if (!_armature) return;
  stop();
  for (auto layer = _animationLayer.rbegin(); layer != _animationLayer.rend(); ++layer) {
    for (auto state = layer->rbegin(); state != layer->rend(); ++state)
      AnimationState::returnObject(*state);
    layer->clear();
  }
  _animationLayer.clear();
  _animationList.clear();
  _animationDataList.clear();
  _armature = nullptr;
}

Ref<objects::AnimationData> Animation::findClip(std::string_view name) const {
  // The search runs backwards, so among clips of the same name the last one wins.
  for (auto it = _animationDataList.rbegin(); it != _animationDataList.rend(); ++it)
    if ((*it)->name == name) return *it;
  return nullptr;
}

bool Animation::hasAnimation(std::string_view animationName) const {
  return findClip(animationName) != nullptr;
}

Ref<AnimationState> Animation::gotoAndPlay(std::string_view animationName, double fadeInTime,
                                           double duration, double loop, uint32_t layer,
                                           std::string_view group, std::string_view fadeOutMode,
                                           bool displayControl, bool pauseFadeOut,
                                           bool pauseFadeIn) {
  if (!_armature) return nullptr;
  Ref<objects::AnimationData> clip = findClip(animationName);
  if (!clip) return nullptr;
  _isPlaying = true;
  // A negative time falls back to the clip's own, and to 0.3 if that is negative too.
  if (fadeInTime < 0) fadeInTime = clip->fadeInTime() < 0 ? 0.3 : clip->fadeInTime();
  // Playing a clip of duration 4 in 2 gives a scale of 0.5, and `fadeIn` below receives the
  // inverse, 2.
  double scale =
      duration < 0 ? (clip->scale() < 0 ? 1 : clip->scale()) : duration / clip->duration();
  if (std::isnan(loop)) loop = clip->loop;
  // The layer returned may differ from the one asked for, so the fading and the new state must
  // both use the result.
  layer = addLayer(layer);
  // Runs before the new state is added, which would otherwise be faded out along with its own
  // group.
  fadeOutStates(layer, group, fadeOutMode, fadeInTime, pauseFadeOut);

  Ref<AnimationState> state = AnimationState::borrowObject();
  _lastAnimationState = state;
  state->group = group;
  state->tweenEnabled = tweenEnabled;
  state->fadeIn(_armature, clip, fadeInTime, 1 / scale, runtime::toInt32(loop), layer,
                displayControl, pauseFadeIn);
  addState(state);

  const auto& bones = _armature->bones();
  // Nested armatures get the fade time already settled above, not their own clip's. One that lacks
  // the clip returns early and carries on as before.
  for (auto it = bones.rbegin(); it != bones.rend(); ++it)
    if (Armature* child = (*it)->childArmature())
      child->animation()->gotoAndPlay(animationName, fadeInTime);
  state->advanceTime(0);
  return state;
}

void Animation::fadeOutStates(uint32_t layer, std::string_view group, std::string_view fadeOutMode,
                              double fadeTime, bool pause) {
  // The default mode sets neither flag, so a state must match both layer and group. `SAME_GROUP`
  // searches all layers for the group, and `SAME_LAYER` takes any group in one layer.
  const bool allLayers = fadeOutMode == ALL || fadeOutMode == SAME_GROUP;
  const bool anyGroup = fadeOutMode == ALL || fadeOutMode == SAME_LAYER;
  if (fadeOutMode == NONE) return;
  for (size_t i = _animationLayer.size(); i-- > 0;) {
    if (!allLayers && i != layer) continue;
    const Layer& states = _animationLayer[i];
    for (auto it = states.rbegin(); it != states.rend(); ++it)
      if (anyGroup || (*it)->group == group) (*it)->fadeOut(fadeTime, pause);
  }
}

void Animation::play() {
  if (!_armature || _animationDataList.empty()) return;
  // `_isPlaying` stays set when a clip completes, so calling this after a finished clip starts
  // that clip again.
  if (!_lastAnimationState)
    gotoAndPlay(_animationDataList.front()->name);
  else if (!_isPlaying)
    _isPlaying = true;
  else
    gotoAndPlay(_lastAnimationState->name());
}

Ref<AnimationState> Animation::getState(const std::string& name, uint32_t layer) const {
  if (_animationLayer.empty()) return nullptr;
  if (layer >= _animationLayer.size()) layer = static_cast<uint32_t>(_animationLayer.size() - 1);
  const Layer& states = _animationLayer[layer];
  for (auto it = states.rbegin(); it != states.rend(); ++it)
    if ((*it)->name() == name) return *it;
  return nullptr;
}

void Animation::advanceTime(double passedTime) {
  if (!_isPlaying || !_armature) return;
  passedTime *= _timeScale;
  const auto& bones = _armature->bones();
  for (size_t b = bones.size(); b-- > 0;) {
    // Time passes during the first bone's pass only; the other bones read the states as that pass
    // left them. An armature without bones advances no state.
    const bool firstBone = b + 1 == bones.size();
    Bone& bone = *bones[b];
    // The share of weight left for lower layers. If the top layer uses 0.25, a state of full
    // weight below it counts 0.75, and the layers under that are skipped.
    double remaining = 1;
    double x = 0, y = 0, skewX = 0, skewY = 0, scaleX = 0, scaleY = 0, pivotX = 0, pivotY = 0;
    // Indices throughout, each checked again before use: a key frame's action may start clips
    // and add layers meanwhile, and a state that ends may take its layer away with it.
    for (size_t l = _animationLayer.size(); l-- > 0;) {
      double layerWeight = 0;
      for (size_t s = 0; l < _animationLayer.size() && s < _animationLayer[l].size(); ++s) {
        // A copied reference, not one into the list, because `advanceTime` and `removeState` can
        // change the list while the state is in use.
        Ref<AnimationState> state = _animationLayer[l][s];
        if (firstBone && state->advanceTime(passedTime)) {
          removeState(state);
          // The next state has moved into this place. At index 0 the unsigned value wraps round
          // and the loop's increment brings it back to 0.
          --s;
          continue;
        }
        TimelineState* timeline = state->_timelineStates.get(bone.name).get();
        // A state that does not move this bone adds no weight, so lower layers show through for
        // this bone.
        if (!timeline || !timeline->tweenActive) continue;
        const double w = state->_fadeWeight * state->weight * remaining;
        const objects::BoneTransform& t = *timeline->transform;
        x += t.x * w;
        y += t.y * w;
        skewX += t.skewX * w;
        skewY += t.skewY * w;
        scaleX += t.scaleX * w;
        scaleY += t.scaleY * w;
        pivotX += timeline->pivot->x * w;
        pivotY += timeline->pivot->y * w;
        layerWeight += w;
      }
      if (layerWeight >= remaining) break;
      remaining -= layerWeight;
    }
    objects::BoneTransform& tween = *bone._tween;
    // The sums replace the previous step's values, so a bone that no state moves gets zeros.
    tween.x = x;
    tween.y = y;
    tween.skewX = skewX;
    tween.skewY = skewY;
    tween.scaleX = scaleX;
    tween.scaleY = scaleY;
    bone._tweenPivot->x = pivotX;
    bone._tweenPivot->y = pivotY;
  }
}

uint32_t Animation::addLayer(uint32_t layer) {
  // Layers grow by one at a time without gaps: asking for layer 5 when two exist creates and
  // returns layer 2.
  if (layer < _animationLayer.size()) return layer;
  _animationLayer.emplace_back();
  return static_cast<uint32_t>(_animationLayer.size() - 1);
}

void Animation::addState(const Ref<AnimationState>& state) {
  _animationLayer[state->layer()].push_back(state);
}

void Animation::removeState(const Ref<AnimationState>& state) {
  // Read before the state is returned, so the test at the end does not depend on a state already
  // given back.
  const uint32_t index = state->layer();
  if (index >= _animationLayer.size()) return;
  Layer& states = _animationLayer[index];
  const auto found = std::find(states.begin(), states.end(), state);
  if (found == states.end()) return;
  states.erase(found);
  AnimationState::returnObject(state);
  // Only an empty top layer is dropped. Removing one from the middle would shift the layers above
  // it and make the indices their states hold wrong.
  if (states.empty() && index + 1 == _animationLayer.size()) _animationLayer.pop_back();
}

}  // namespace bones::animation
