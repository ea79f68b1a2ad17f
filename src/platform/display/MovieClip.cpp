/*
 * Moves a playhead over numbered frames and keeps the children in step with it. The goto and step
 * methods and enterFrame end in enter, which sets the frame, updates the children through
 * showKeyframe if the frame changed, and then runs the frame's script. Keyframes and labels sit in
 * ordered maps, so the entry in force is the last one at or before the current frame. What the
 * timeline placed is remembered in shown_, which keeps children added by code out of its removals.
 */
#include "platform/display/MovieClip.h"

#include <algorithm>

#include "runtime/core/Error.h"

namespace platform::display {

using runtime::Ref;
using runtime::Value;

// At least one frame keeps the modulo in enterFrame from dividing by zero. The playing flag reads
// totalFrames_, so that member must stay declared before it.
MovieClip::MovieClip(int totalFrames)
    : totalFrames_(std::max(1, totalFrames)), playing_(totalFrames_ > 1) {}

Value MovieClip::currentLabel() const {
  // With labels on frames 1 and 10 and the playhead on 9, upper_bound finds 10 and the step back
  // gives the label of 1.
  auto it = labels_.upper_bound(currentFrame_);
  if (it == labels_.begin()) return runtime::null;
  return std::prev(it)->second;
}

Value MovieClip::currentFrameLabel() const {
  auto it = labels_.find(currentFrame_);
  return it == labels_.end() ? Value(runtime::null) : Value(it->second);
}

void MovieClip::setKeyframe(int frame, std::vector<Ref<DisplayObject>> children) {
  keyframes_[std::clamp(frame, 1, totalFrames_)] = std::move(children);
  // The new keyframe may cover the current frame, so the children are brought up to date at once.
  showKeyframe();
}

void MovieClip::addFrameLabel(int frame, const std::string& label) {
  labels_[std::clamp(frame, 1, totalFrames_)] = label;
}

void MovieClip::addFrameScript(int frameIndex, const Ref<runtime::Function>& script) {
  if (script)
    scripts_[frameIndex + 1] = script;
  else
    scripts_.erase(frameIndex + 1);
}

void MovieClip::play() {
  playing_ = totalFrames_ > 1;
}
void MovieClip::stop() {
  playing_ = false;
}

// Labels win over numbers: with a label "3" on frame 5, the string "3" gives 5. A string that
// matches no label is read as a number, and fails only if it is none. Numbers are clamped and
// truncated: of 4 frames, 0 gives 1, 2.9 gives 2 and 9 gives 4; a NaN that is not a string gives
// 1.
int MovieClip::resolve(const Value& frame) const {
  if (frame.isString()) {
    for (const auto& [number, label] : labels_) {
      if (label == frame.asString()) return number;
    }
    double n = frame.toNumber();
    if (n != n) {
      runtime::raise<runtime::ArgumentError>(
          "Error #2109: Frame label " + frame.asString() + " not found in scene Scene 1.", 2109);
    }
  }
  double n = frame.toNumber();
  return n != n ? 1 : static_cast<int>(std::clamp(n, 1.0, static_cast<double>(totalFrames_)));
}

void MovieClip::gotoAndPlay(const Value& frame) {
  playing_ = totalFrames_ > 1;
  enter(resolve(frame));
}

void MovieClip::gotoAndStop(const Value& frame) {
  playing_ = false;
  enter(resolve(frame));
}

void MovieClip::nextFrame() {
  playing_ = false;
  enter(std::min(currentFrame_ + 1, totalFrames_));
}

void MovieClip::prevFrame() {
  playing_ = false;
  enter(std::max(currentFrame_ - 1, 1));
}

void MovieClip::enterFrame() {
  // A goto or step made earlier has already set started_, so the clip then advances here as usual.
  if (!started_) {
    // The first frame's script runs in the clip's first application frame.
    enter(currentFrame_);
    return;
  }
  // With 3 frames, 1 goes to 2 and 3 wraps to 1.
  if (playing_) enter(currentFrame_ % totalFrames_ + 1);
}

void MovieClip::enter(int frame) {
  started_ = true;
  bool moved = frame != currentFrame_;
  currentFrame_ = frame;
  // Showing another keyframe redraws the stage; frames between keyframes change nothing.
  if (moved) showKeyframe();
  // Looked up after the children are placed, so the script sees those of its own frame. Entering
  // the current frame again also runs its script.
  auto it = scripts_.find(frame);
  if (it == scripts_.end()) return;
  Ref<runtime::Function> script = it->second;  // the script may replace itself
  script->call({});
}

void MovieClip::showKeyframe() {
  auto it = keyframes_.upper_bound(currentFrame_);
  static const std::vector<Ref<DisplayObject>> none;
  const auto& wanted = it == keyframes_.begin() ? none : std::prev(it)->second;
  // Children that the new keyframe shares are left in place rather than removed and added again.
  for (const auto& old : shown_) {
    bool kept = std::find(wanted.begin(), wanted.end(), old) != wanted.end();
    if (!kept && old->parent() == this) removeChild(old);
  }
  for (size_t i = 0; i < wanted.size(); ++i) {
    int index = std::min(static_cast<int>(i), numChildren());
    // A child already here is only reordered, and its last possible index is one less than for an
    // added one. Timeline children a and b take 0 and 1, pushing a child added by code up to 2.
    if (wanted[i]->parent() == this)
      setChildIndex(wanted[i], std::min(index, numChildren() - 1));
    else
      addChildAt(wanted[i], index);
  }
  shown_ = wanted;
}

Value MovieClip::getProperty(std::string_view name) {
  // Members of the class come first, so a child named "play" does not hide the method.
  if (!classInfo().findProperty(name) && !classInfo().findMethod(name)) {
    if (Ref<DisplayObject> child = getChildByName(std::string(name))) return child;
  }
  return Sprite::getProperty(name);
}

bool MovieClip::hasProperty(std::string_view name) const {
  return Sprite::hasProperty(name) || getChildByName(std::string(name));
}

RUNTIME_DEFINE_CLASS(MovieClip, "platform.display::MovieClip",
                     c.base<Sprite>()
                         .dynamic()
                         .factory<int>()
                         .accessor("totalFrames", &MovieClip::totalFrames)
                         .accessor("currentFrame", &MovieClip::currentFrame)
                         .accessor("isPlaying", &MovieClip::isPlaying)
                         .accessor("currentLabel", &MovieClip::currentLabel)
                         .accessor("currentFrameLabel", &MovieClip::currentFrameLabel)
                         .method("addFrameScript", &MovieClip::addFrameScript)
                         .method("play", &MovieClip::play)
                         .method("stop", &MovieClip::stop)
                         .method("gotoAndPlay", &MovieClip::gotoAndPlay)
                         .method("gotoAndStop", &MovieClip::gotoAndStop)
                         .method("nextFrame", &MovieClip::nextFrame)
                         .method("prevFrame", &MovieClip::prevFrame))

}  // namespace platform::display
