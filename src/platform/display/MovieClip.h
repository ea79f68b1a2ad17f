#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "runtime/core/Function.h"

namespace platform::display {

// A sprite with a timeline: numbered frames (from 1), keyframes that set the timeline's
// children, frame labels and frame scripts. On the stage a playing clip moves one frame per
// application frame and loops; a script runs when the playhead enters its frame. Named children
// can be read as properties, like the instances a timeline declares.
class MovieClip : public Sprite {
  RUNTIME_CLASS
 public:
  explicit MovieClip(int totalFrames = 1);

  int totalFrames() const { return totalFrames_; }
  int currentFrame() const { return currentFrame_; }
  bool isPlaying() const { return playing_; }
  // The label of the current frame or the last one before it; null before any.
  runtime::Value currentLabel() const;
  // The label of exactly the current frame, or null.
  runtime::Value currentFrameLabel() const;

  // From `frame` on (until the next keyframe) the timeline shows these children, below the
  // children added by code.
  void setKeyframe(int frame, std::vector<runtime::Ref<DisplayObject>> children);
  void addFrameLabel(int frame, const std::string& label);
  // `frameIndex` counts from 0; null removes the script of that frame.
  void addFrameScript(int frameIndex, const runtime::Ref<runtime::Function>& script);

  void play();
  void stop();
  // `frame` is a frame number or a label; an unknown label raises ArgumentError 2109.
  void gotoAndPlay(const runtime::Value& frame);
  void gotoAndStop(const runtime::Value& frame);
  void nextFrame();
  void prevFrame();

  // One application frame: the first shows the first frame, later ones advance while playing.
  void enterFrame();

  runtime::Value getProperty(std::string_view name) override;
  bool hasProperty(std::string_view name) const override;

 private:
  int resolve(const runtime::Value& frame) const;
  void enter(int frame);
  void showKeyframe();

  int totalFrames_;
  int currentFrame_ = 1;
  bool playing_;
  bool started_ = false;
  std::map<int, std::vector<runtime::Ref<DisplayObject>>> keyframes_;
  std::vector<runtime::Ref<DisplayObject>> shown_;
  std::map<int, std::string> labels_;
  std::map<int, runtime::Ref<runtime::Function>> scripts_;
};

}  // namespace platform::display
