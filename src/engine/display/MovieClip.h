#pragma once

#include <vector>

#include "engine/animation/IAnimatable.h"
#include "engine/display/Image.h"
#include "platform/media/Sound.h"

namespace engine::display {

// A frame animation: an image that shows one texture of a list at a time, each frame with its
// own duration and an optional sound played when the clip enters it. Moves only when advanced
// (normally by a juggler); loops or stops at its last frame and then dispatches "complete".
class MovieClip : public Image, public animation::IAnimatable {
  RUNTIME_CLASS
 public:
  using Texture = textures::Texture;
  using Sound = platform::media::Sound;

  // ArgumentError "Empty texture array", or "Invalid fps: <fps>" for fps <= 0.
  explicit MovieClip(const std::vector<runtime::Ref<Texture>>& textures, double fps = 12);

  // A negative duration means 1 / fps. ArgumentError "Invalid frame id" outside 0..numFrames.
  void addFrame(const runtime::Ref<Texture>& texture, const runtime::Ref<Sound>& sound = nullptr,
                double duration = -1);
  void addFrameAt(int frameID, const runtime::Ref<Texture>& texture,
                  const runtime::Ref<Sound>& sound = nullptr, double duration = -1);
  // IllegalOperationError "Movie clip must not be empty" for the only frame.
  void removeFrameAt(int frameID);
  // These raise ArgumentError "Invalid frame id" outside 0..numFrames - 1. The setters only
  // store: a new texture for the frame on screen shows when the clip next enters that frame.
  runtime::Ref<Texture> getFrameTexture(int frameID) const;
  void setFrameTexture(int frameID, const runtime::Ref<Texture>& texture);
  runtime::Ref<Sound> getFrameSound(int frameID) const;
  void setFrameSound(int frameID, const runtime::Ref<Sound>& sound);
  double getFrameDuration(int frameID) const;
  void setFrameDuration(int frameID, double duration);

  void play() { playing_ = true; }
  void pause() { playing_ = false; }
  // Pauses and rewinds to frame 0, whose sound plays.
  void stop();
  void advanceTime(double passedTime) override;

  bool isComplete() const { return !loop_ && currentTime_ >= totalTime(); }
  double totalTime() const;
  double currentTime() const { return currentTime_; }
  int numFrames() const { return static_cast<int>(textures_.size()); }
  bool loop() const { return loop_; }
  void setLoop(bool value) { loop_ = value; }
  int currentFrame() const { return currentFrame_; }
  // Jumps to the start of the frame, shows it and plays its sound. ArgumentError "Invalid frame
  // id" outside 0..numFrames - 1.
  void setCurrentFrame(int value);
  double fps() const { return 1.0 / defaultFrameDuration_; }
  // Scales every duration and the current time, keeping the relative position.
  void setFps(double value);
  bool isPlaying() const { return playing_ && (loop_ || currentTime_ < totalTime()); }

 private:
  static const runtime::Ref<Texture>& firstTexture(const std::vector<runtime::Ref<Texture>>& list);
  void init(const std::vector<runtime::Ref<Texture>>& textures, double fps);
  void checkFrameID(int frameID) const;
  void updateStartTimes();
  void playSound(int frameID) const;
  // One pass of the advance; the time left for a looping clip that completed, else 0.
  double advanceOnce(double passedTime);

  std::vector<runtime::Ref<Texture>> textures_;
  std::vector<runtime::Ref<Sound>> sounds_;
  std::vector<double> durations_;
  std::vector<double> startTimes_;
  double defaultFrameDuration_ = 0;
  double currentTime_ = 0;
  int currentFrame_ = 0;
  bool loop_ = true;
  bool playing_ = true;
};

}  // namespace engine::display
