#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>

#include "platform/display/Stage.h"

namespace platform::input {

// Turns SDL's events into native stage input: the mouse into mouse events (and touch point 0
// in "touchPoint" mode), fingers into touch events with ids from 1, primary flag and pressure
// (the primary finger also moves the mouse), keys into key events, the window's drawable size into
// the stage's, focus and minimising into the application's "activate"/"deactivate", and quitting
// into the application's exit. SDL's own mouse events made from touches are ignored.
class SdlInput {
 public:
  explicit SdlInput(display::Stage& stage) : stage_(stage) {}
  ~SdlInput();

  // Handles every queued SDL event.
  void pump();
  void handle(const SDL_Event& event);
  // Pumps in the application's input phase.
  void attachToApplication();

 private:
  void onMouseButton(const SDL_MouseButtonEvent& e, bool down);
  void onMouseMotion(const SDL_MouseMotionEvent& e);
  void onFinger(const SDL_TouchFingerEvent& e);
  void onKey(const SDL_KeyboardEvent& e);
  void onWindow(const SDL_WindowEvent& e);
  void onResize(const SDL_WindowEvent& e);
  // Window coordinates to stage coordinates (the stage spans the window's drawable pixels).
  void toStage(SDL_Window* window, double& x, double& y) const;
  bool touchPoints() const;

  display::Stage& stage_;
  bool mouseDown_ = false;
  std::map<SDL_FingerID, int> fingers_;  // SDL finger → touch point id
  std::optional<SDL_FingerID> primary_;
  int nextTouchId_ = 1;
  uint32_t hook_ = 0;
};

}  // namespace platform::input
