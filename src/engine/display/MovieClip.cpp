/*
 * Plays a list of textures as timed frames, on top of Image, which shows the current one.
 * Textures, sounds, durations and start times are parallel vectors indexed by frame, so edits to
 * the frame list change the first three together and then recompute the start times. The list is
 * never empty, which totalTime relies on. advanceTime moves the clock in passes of advanceOnce,
 * which picks the frame, plays sounds, updates the texture and reports completion.
 */
#include "engine/display/MovieClip.h"

#include "runtime/core/Conversions.h"
#include "runtime/core/Error.h"

namespace engine::display {

using runtime::Ref;

RUNTIME_DEFINE_CLASS(MovieClip, "engine.display::MovieClip",
                     c.base<Image>()
                         .implements<animation::IAnimatable>()
                         .accessor("isComplete", &MovieClip::isComplete)
                         .accessor("totalTime", &MovieClip::totalTime)
                         .accessor("currentTime", &MovieClip::currentTime)
                         .accessor("numFrames", &MovieClip::numFrames)
                         .accessor("loop", &MovieClip::loop, &MovieClip::setLoop)
                         .accessor("currentFrame", &MovieClip::currentFrame,
                                   &MovieClip::setCurrentFrame)
                         .accessor("fps", &MovieClip::fps, &MovieClip::setFps)
                         .accessor("isPlaying", &MovieClip::isPlaying))

namespace {

void checkFps(double fps) {
  // Written as a negation so that NaN is rejected along with zero and negative rates.
  if (!(fps > 0))
    runtime::raise<runtime::ArgumentError>("Invalid fps: " + runtime::numberToString(fps));
}

}  // namespace

// Runs in the base class initializer, so an empty list is refused before Image asks for a texture.
const Ref<MovieClip::Texture>& MovieClip::firstTexture(const std::vector<Ref<Texture>>& list) {
  if (list.empty()) runtime::raise<runtime::ArgumentError>("Empty texture array");
  return list.front();
}

MovieClip::MovieClip(const std::vector<Ref<Texture>>& textures, double fps)
    : Image(firstTexture(textures)) {
  init(textures, fps);
}

void MovieClip::init(const std::vector<Ref<Texture>>& textures, double fps) {
  checkFps(fps);
  defaultFrameDuration_ = 1.0 / fps;
  loop_ = playing_ = true;
  currentTime_ = 0;
  currentFrame_ = 0;
  textures_ = textures;
  sounds_.assign(textures.size(), nullptr);
  durations_.assign(textures.size(), defaultFrameDuration_);
  updateStartTimes();
}

void MovieClip::checkFrameID(int frameID) const {
  if (frameID < 0 || frameID >= numFrames())
    runtime::raise<runtime::ArgumentError>("Invalid frame id");
}

void MovieClip::addFrame(const Ref<Texture>& texture, const Ref<Sound>& sound, double duration) {
  addFrameAt(numFrames(), texture, sound, duration);
}

void MovieClip::addFrameAt(int frameID, const Ref<Texture>& texture, const Ref<Sound>& sound,
                           double duration) {
  if (frameID < 0 || frameID > numFrames())
    runtime::raise<runtime::ArgumentError>("Invalid frame id");
  // Only negative durations mean the default; 0 is kept as a frame without length.
  if (duration < 0) duration = defaultFrameDuration_;
  textures_.insert(textures_.begin() + frameID, texture);
  sounds_.insert(sounds_.begin() + frameID, sound);
  durations_.insert(durations_.begin() + frameID, duration);
  updateStartTimes();
}

void MovieClip::removeFrameAt(int frameID) {
  checkFrameID(frameID);
  if (numFrames() == 1)
    runtime::raise<runtime::IllegalOperationError>("Movie clip must not be empty");
  textures_.erase(textures_.begin() + frameID);
  sounds_.erase(sounds_.begin() + frameID);
  durations_.erase(durations_.begin() + frameID);
  updateStartTimes();
  // The shown frame keeps its index, but must still name a frame.
  if (currentFrame_ >= numFrames()) currentFrame_ = numFrames() - 1;
}

Ref<MovieClip::Texture> MovieClip::getFrameTexture(int frameID) const {
  checkFrameID(frameID);
  return textures_[frameID];
}

void MovieClip::setFrameTexture(int frameID, const Ref<Texture>& texture) {
  checkFrameID(frameID);
  textures_[frameID] = texture;
}

Ref<MovieClip::Sound> MovieClip::getFrameSound(int frameID) const {
  checkFrameID(frameID);
  return sounds_[frameID];
}

void MovieClip::setFrameSound(int frameID, const Ref<Sound>& sound) {
  checkFrameID(frameID);
  sounds_[frameID] = sound;
}

double MovieClip::getFrameDuration(int frameID) const {
  checkFrameID(frameID);
  return durations_[frameID];
}

void MovieClip::setFrameDuration(int frameID, double duration) {
  checkFrameID(frameID);
  durations_[frameID] = duration;
  updateStartTimes();
}

void MovieClip::stop() {
  playing_ = false;
  setCurrentFrame(0);
}

void MovieClip::updateStartTimes() {
  startTimes_.assign(textures_.size(), 0.0);
  // Each start is the sum of the durations before it: 0.25, 0.5 and 0.25 give starts 0, 0.25 and
  // 0.75, and totalTime adds the last duration to reach 1.
  for (size_t i = 1; i < startTimes_.size(); ++i)
    startTimes_[i] = startTimes_[i - 1] + durations_[i - 1];
}

double MovieClip::totalTime() const {
  const size_t last = textures_.size() - 1;
  return startTimes_[last] + durations_[last];
}

void MovieClip::setCurrentFrame(int value) {
  checkFrameID(value);
  currentFrame_ = value;
  currentTime_ = 0.0;
  // The clock is set to the frame's start, so playback goes on with the frame's full duration
  // ahead.
  for (int i = 0; i < value; ++i) currentTime_ += getFrameDuration(i);
  setTexture(textures_[value]);
  playSound(value);
}

void MovieClip::setFps(double value) {
  checkFps(value);
  // Uses the old default before it is overwritten. Going from 10 to 20 fps gives 0.05 / 0.1 = 0.5,
  // so a custom frame of 0.4 s becomes 0.2 s and a current time of 0.6 s becomes 0.3 s.
  const double factor = (1.0 / value) / defaultFrameDuration_;
  currentTime_ *= factor;
  defaultFrameDuration_ = 1.0 / value;
  for (double& duration : durations_) duration *= factor;
  updateStartTimes();
}

void MovieClip::playSound(int frameID) const {
  if (sounds_[frameID]) sounds_[frameID]->play();
}

// A looping clip that completed goes on with the rest of the step; the rest is advanced in a
// loop rather than by recursion. A "complete" listener that pauses the clip or switches looping
// off ends the advance there.
void MovieClip::advanceTime(double passedTime) {
  Ref<MovieClip> keepAlive(this);  // a "complete" listener may drop the clip
  while (playing_ && passedTime > 0) passedTime = advanceOnce(passedTime);
}

double MovieClip::advanceOnce(double passedTime) {
  const int previous = currentFrame_;
  const bool hasListener = hasEventListener(events::Event::COMPLETE);
  const double total = totalTime();
  double restTime = 0;
  bool dispatch = false;
  // A looping clip left standing at its end, as happens after a pass that dispatched "complete",
  // starts over here.
  if (loop_ && currentTime_ >= total) {
    currentTime_ = 0;
    currentFrame_ = 0;
  }
  // False for a finished clip that doesn't loop, so "complete" isn't dispatched again, and for a
  // clip of zero length, which therefore can't keep advanceTime looping.
  if (currentTime_ < total) {
    currentTime_ += passedTime;
    const int last = numFrames() - 1;
    // A time exactly on a frame's end still belongs to that frame. One step can cross several
    // frames, and each one entered plays its sound.
    while (currentTime_ > startTimes_[currentFrame_] + durations_[currentFrame_]) {
      bool breakAfter = false;
      if (currentFrame_ != last) {
        ++currentFrame_;
      } else if (loop_ && !hasListener && total > 0) {  // wrapping needs a positive length
        currentTime_ -= total;
        currentFrame_ = 0;
      } else {
        breakAfter = true;
        // With a listener, or without looping, the clock stops at the end and the excess is set
        // aside. At total 0.75, a time of 0.875 leaves 0.125, which a looping clip spends in the
        // next pass.
        restTime = currentTime_ - total;
        dispatch = hasListener;
        currentTime_ = total;
      }
      playSound(currentFrame_);
      if (breakAfter) break;
    }
    // Catches a step that lands exactly on the end, which the strict comparison above doesn't
    // treat as passing it. Exact equality works because total is the same sum of last start and
    // last duration.
    if (currentFrame_ == last && currentTime_ == total) dispatch = hasListener;
  }
  // The texture is set once, for the final frame of the pass, and before the event, so a
  // "complete" listener already finds the right image.
  if (currentFrame_ != previous) setTexture(textures_[currentFrame_]);
  if (dispatch) dispatchEventWith(events::Event::COMPLETE);
  // Reads loop_ after the dispatch, so a listener's change to it counts.
  return loop_ && restTime > 0 ? restTime : 0.0;
}

}  // namespace engine::display
