/*
 * Drains SDL's event queue and passes each event on to the stage or the application. Once
 * attached, pump runs in the input phase and handle sorts events by type. Mouse positions are
 * scaled from window to stage, and finger positions from fractions to stage. In touch point mode a
 * contact yields its touch event first and then, for the mouse or the primary finger, the mouse
 * event. mouseDown_, fingers_ and primary_ carry the state of a contact from its start to its end.
 */
#include "platform/input/SdlInput.h"

#include "platform/app/Application.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/TouchEvent.h"
#include "platform/input/KeyMap.h"
#include "platform/input/Multitouch.h"
#include "platform/input/MultitouchInputMode.h"

namespace platform::input {

using events::MouseEvent;
using events::TouchEvent;

namespace {

// Command counts as Ctrl, as on the platform.
display::Stage::Modifiers modifiersOf(uint16_t mod) {
  return display::Stage::Modifiers{(mod & (KMOD_CTRL | KMOD_GUI)) != 0, (mod & KMOD_ALT) != 0,
                                   (mod & KMOD_SHIFT) != 0};
}

// SDL's mouse and finger events carry no modifiers, so the current state is read as they are
// handled. Key events bring their own.
display::Stage::Modifiers modifiers() {
  return modifiersOf(static_cast<uint16_t>(SDL_GetModState()));
}

}  // namespace

SdlInput::~SdlInput() {
  // The hook holds `this`, so it has to go before the object does.
  if (hook_) app::Application::instance().removePhaseHook(hook_);
}

void SdlInput::attachToApplication() {
  // A non-zero hook_ means already attached; a second hook would pump twice in a phase.
  if (!hook_)
    hook_ = app::Application::instance().addPhaseHook(app::Phase::Input, [this] { pump(); });
}

void SdlInput::pump() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event);
}

bool SdlInput::touchPoints() const {
  // Read anew for each event, so a change of mode also affects contacts already down.
  return Multitouch::inputMode() == MultitouchInputMode::TOUCH_POINT;
}

void SdlInput::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      onMouseButton(event.button, true);
      break;
    case SDL_MOUSEBUTTONUP:
      onMouseButton(event.button, false);
      break;
    case SDL_MOUSEMOTION:
      onMouseMotion(event.motion);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      onFinger(event.tfinger);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      onKey(event.key);
      break;
    case SDL_WINDOWEVENT:
      onWindow(event.window);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      app::Application::instance().deactivate();
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      app::Application::instance().activate();
      break;
    case SDL_QUIT:
      app::Application::instance().exit(0);
      break;
    default:
      break;
  }
}

void SdlInput::toStage(SDL_Window* window, double& x, double& y) const {
  int w = 0, h = 0;
  if (window) SDL_GetWindowSize(window, &w, &h);
  // With a window 800 wide and a stage of 1600, x 100 becomes 200. Without a known window or size
  // the coordinates stay unscaled.
  if (w > 0 && h > 0) {
    x = x * stage_.stageWidth() / w;
    y = y * stage_.stageHeight() / h;
  }
}

void SdlInput::onMouseButton(const SDL_MouseButtonEvent& e, bool down) {
  // SDL also makes mouse events from touches; onFinger already moves the mouse for those, so
  // taking them here would report a touch twice.
  if (e.which == SDL_TOUCH_MOUSEID || e.button != SDL_BUTTON_LEFT) return;
  double x = e.x, y = e.y;
  toStage(SDL_GetWindowFromID(e.windowID), x, y);
  mouseDown_ = down;
  // The mouse is touch point 0 and primary. Finger ids start at 1, so the two don't collide.
  if (touchPoints()) {
    stage_.handleTouch(down ? TouchEvent::TOUCH_BEGIN : TouchEvent::TOUCH_END, 0, true, x, y, 1, 1,
                       1, modifiers());
  }
  stage_.handleMouse(down ? MouseEvent::MOUSE_DOWN : MouseEvent::MOUSE_UP, x, y, down, modifiers());
}

void SdlInput::onMouseMotion(const SDL_MouseMotionEvent& e) {
  if (e.which == SDL_TOUCH_MOUSEID) return;
  double x = e.x, y = e.y;
  toStage(SDL_GetWindowFromID(e.windowID), x, y);
  // A mouse moving with no button held is no contact, so it gives only the mouse event.
  if (touchPoints() && mouseDown_)
    stage_.handleTouch(TouchEvent::TOUCH_MOVE, 0, true, x, y, 1, 1, 1, modifiers());
  stage_.handleMouse(MouseEvent::MOUSE_MOVE, x, y, mouseDown_, modifiers());
}

void SdlInput::onFinger(const SDL_TouchFingerEvent& e) {
  // Finger positions are fractions of the window.
  double x = e.x * stage_.stageWidth(), y = e.y * stage_.stageHeight();
  const char* touchType = TouchEvent::TOUCH_MOVE;
  const char* mouseType = MouseEvent::MOUSE_MOVE;
  if (e.type == SDL_FINGERDOWN) {
    // A second down for a finger still held is dropped, so the finger keeps its id.
    if (fingers_.count(e.fingerId)) return;
    // Only a finger landing when no other is down becomes primary. If fingers A and B are down and
    // A lifts, B isn't promoted; the mouse waits until all are up and a new one lands.
    if (fingers_.empty()) primary_ = e.fingerId;
    // Ids count up and aren't reused when a finger lifts.
    fingers_[e.fingerId] = nextTouchId_++;
    touchType = TouchEvent::TOUCH_BEGIN;
    mouseType = MouseEvent::MOUSE_DOWN;
  } else if (e.type == SDL_FINGERUP) {
    touchType = TouchEvent::TOUCH_END;
    mouseType = MouseEvent::MOUSE_UP;
  }
  auto it = fingers_.find(e.fingerId);
  if (it == fingers_.end()) return;  // a finger that was down before we listened
  // The id and the primary flag are taken before the erase and reset below, as the final event
  // still has to report both.
  int id = it->second;
  bool primary = primary_ == e.fingerId;
  if (e.type == SDL_FINGERUP) {
    fingers_.erase(it);
    if (primary) primary_.reset();
  }
  if (touchPoints())
    stage_.handleTouch(touchType, id, primary, x, y, 1, 1, e.pressure, modifiers());
  if (primary) stage_.handleMouse(mouseType, x, y, e.type != SDL_FINGERUP, modifiers());
}

void SdlInput::onKey(const SDL_KeyboardEvent& e) {
  SDL_Keycode key = e.keysym.sym;
  // Key repeats aren't filtered, so a held key can send several key-down events.
  stage_.handleKey(
      e.type == SDL_KEYDOWN ? events::KeyboardEvent::KEY_DOWN : events::KeyboardEvent::KEY_UP,
      KeyMap::charCode(key, e.keysym.mod), KeyMap::keyCode(key), KeyMap::keyLocation(key),
      modifiersOf(e.keysym.mod));
}

void SdlInput::onWindow(const SDL_WindowEvent& e) {
  auto& app = app::Application::instance();
  switch (e.event) {
    // SDL sends this for resizes by the user and by program calls alike, so one case covers both.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      onResize(e);
      break;
    // Minimising may also take the focus away, so deactivate can be called twice in a row, and
    // activate likewise on return.
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
      app.deactivate();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
      app.activate();
      break;
    case SDL_WINDOWEVENT_LEAVE:
      stage_.handleMouseLeave();
      break;
    default:
      break;
  }
}

void SdlInput::onResize(const SDL_WindowEvent& e) {
  // The event tells the window's size; the stage has the drawable's pixels, more of them on a
  // high-density display.
  int width = e.data1, height = e.data2;
  // An 800 by 600 window at double density gives 1600 by 1200 here. If the window is no longer
  // found, the event's own size is used.
  if (SDL_Window* window = SDL_GetWindowFromID(e.windowID))
    SDL_GL_GetDrawableSize(window, &width, &height);
  // The window is the application's whole screen: what lays itself out over the full screen
  // after the resize (the parents' gate, a web page) takes the new size; set before the event.
  stage_.nativeStage().setFullScreenSize(width, height);
  stage_.nativeStage().setSize(width, height);
}

}  // namespace platform::input
