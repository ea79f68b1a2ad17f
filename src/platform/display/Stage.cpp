/*
 * Drives the display list from the application's loop and the window's input. Input handlers pick
 * a target, hold it while listeners run and dispatch bubbling events to it. attachToApplication
 * installs two hooks: one advances the movie clips, the other redraws the list into the overlay
 * bitmap. The changed flag, the last drawn size and contentChanged together decide whether a
 * redraw is needed.
 */
#include "platform/display/Stage.h"

#include "platform/app/Application.h"
#include "platform/display/MovieClip.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/TouchEvent.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/core/ScratchVector.h"

namespace platform::display {

using events::Event;
using events::MouseEvent;
using runtime::make;
using runtime::Ref;

Stage::Stage(Ref<app::NativeStage> native) : native_(std::move(native)) {
  // A null argument gets a fresh NativeStage, so the other methods use native_ without a check.
  if (!native_) native_ = make<app::NativeStage>();
  // Weak: the native stage must not keep its wrapper alive.
  native_->addEventListener(Event::RESIZE, runtime::method(this, &Stage::onNativeResize), false, 0,
                            true);
}

Stage::~Stage() {
  // The hooks capture this, so they must be gone before the stage is.
  for (uint32_t id : hooks_) app::Application::instance().removePhaseHook(id);
}

Stage& Stage::instance() {
  // Lives as long as the application: display objects and hooks refer to it.
  static Stage* stage =
      make<Stage>(Ref<app::NativeStage>(&app::Application::instance().nativeStage())).detach();
  return *stage;
}

void Stage::onNativeResize(const Ref<Event>&) {
  markChanged();
  dispatchEvent(make<Event>(Event::RESIZE));
}

InteractiveObject* Stage::focus() const {
  InteractiveObject* f = focus_.get();
  // The object may have died or left this stage since it took the focus; either way the answer is
  // null and handleKey falls back to the stage.
  return f && f->stage() == this ? f : nullptr;
}

void Stage::setFocus(InteractiveObject* object) {
  focus_ = runtime::WeakRef<InteractiveObject>(object);
}

InteractiveObject* Stage::pickTarget(double x, double y) {
  InteractiveObject* target = DisplayObjectContainer::pickTarget(x, y);
  // An empty spot still yields a target, so callers dereference the result unchecked.
  return target ? target : this;
}

void Stage::sendMouse(const std::string& type, InteractiveObject& target, double x, double y,
                      bool buttonDown, Modifiers mods) {
  auto local = target.globalToLocal(make<geom::Point>(x, y));
  auto event = make<MouseEvent>(type, true, false, local->x, local->y, mods.ctrl, mods.alt,
                                mods.shift, buttonDown);
  event->setStageX(x);
  event->setStageY(y);
  target.dispatchEvent(event);
}

void Stage::handleMouse(const std::string& type, double x, double y, bool buttonDown,
                        Modifiers mods) {
  // A strong reference, because a listener may drop the last other one during the dispatch and the
  // target is needed again for the click.
  Ref<InteractiveObject> target(pickTarget(x, y));
  sendMouse(type, *target, x, y, buttonDown, mods);
  if (type == MouseEvent::MOUSE_DOWN) {
    pressTarget_ = runtime::WeakRef<InteractiveObject>(target);
  } else if (type == MouseEvent::MOUSE_UP) {
    Ref<InteractiveObject> pressed = pressTarget_.lock();
    // Cleared before the click goes out, so one press gives at most one click. A release with no
    // press before it finds pressed null, which never equals the target.
    pressTarget_ = {};
    // A click is a press and a release on the same object.
    if (pressed == target) sendMouse(MouseEvent::CLICK, *target, x, y, buttonDown, mods);
  }
}

void Stage::handleTouch(const std::string& type, int id, bool primary, double x, double y,
                        double sizeX, double sizeY, double pressure, Modifiers mods) {
  Ref<InteractiveObject> target(pickTarget(x, y));
  auto local = target->globalToLocal(make<geom::Point>(x, y));
  auto event = make<events::TouchEvent>(type, true, false, id, primary, local->x, local->y, sizeX,
                                        sizeY, pressure);
  event->setStageX(x);
  event->setStageY(y);
  event->setCtrlKey(mods.ctrl);
  event->setAltKey(mods.alt);
  event->setShiftKey(mods.shift);
  target->dispatchEvent(event);
}

bool Stage::handleKey(const std::string& type, uint32_t charCode, uint32_t keyCode,
                      uint32_t keyLocation, Modifiers mods) {
  Ref<InteractiveObject> target(focus());
  if (!target) target = Ref<InteractiveObject>(this);
  return target->dispatchEvent(make<events::KeyboardEvent>(
      type, true, true, charCode, keyCode, keyLocation, mods.ctrl, mods.alt, mods.shift));
}

void Stage::handleMouseLeave() {
  // It does not bubble, so both faces of the stage get it.
  dispatchEvent(make<Event>(Event::MOUSE_LEAVE));
  native_->dispatchEvent(make<Event>(Event::MOUSE_LEAVE));
}

void Stage::advanceTimelines() {
  // Clips are gathered first: frame scripts may change the list.
  runtime::ScratchVector<Ref<MovieClip>> clips;
  // Raw pointers are enough here, since no script runs until the walk is over.
  runtime::ScratchVector<DisplayObjectContainer*> pending;
  pending->push_back(this);
  while (!pending->empty()) {
    DisplayObjectContainer* c = pending->back();
    pending->pop_back();
    if (auto* clip = dynamic_cast<MovieClip*>(c)) clips->emplace_back(clip);
    const auto& kids = c->children();
    // Pushed in reverse so that the first child is popped first. A stage holding A and B, with A1
    // inside A, is visited as stage, A, A1, B.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      if (auto* child = dynamic_cast<DisplayObjectContainer*>(it->get())) pending->push_back(child);
    }
  }
  for (auto& clip : *clips) {
    // An earlier clip's script may have taken this one off the stage; its Ref keeps it valid, but
    // it must not advance.
    if (clip->stage() == this) clip->enterFrame();
  }
}

BitmapData& Stage::overlay() {
  // At least 1 by 1, so a stage of zero size still gets a bitmap.
  const int w = std::max(1, stageWidth()), h = std::max(1, stageHeight());
  if (!overlay_ || overlay_->width() != w || overlay_->height() != h)
    overlay_ = make<BitmapData>(w, h, true, 0);
  return *overlay_;
}

bool Stage::renderIfChanged() {
  // Clamped just as in overlay(): a 0 by 0 stage is recorded as drawn at 1 by 1, and comparing the
  // raw size would redraw it on every frame.
  const bool resized =
      std::max(1, stageWidth()) != drawnWidth_ || std::max(1, stageHeight()) != drawnHeight_;
  if (!changed_ && !resized && !contentChanged()) return false;
  BitmapData& target = overlay();
  // Cleared before drawing, so a markChanged made while the list draws still asks for another
  // frame.
  changed_ = false;
  // Kept apart from the overlay, which may be dropped below; the size check must go on working
  // without it.
  drawnWidth_ = target.width();
  drawnHeight_ = target.height();
  cairo_t* cr = cairo_create(target.writableSurface());
  // The bitmap is reused while the size stays the same, so the previous picture has to be wiped
  // first.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  renderContent(cr);
  cairo_destroy(cr);
  target.changed();
  // Most of the time the list shows nothing: a stage-sized bitmap of nothing is not kept.
  if (!target.hitTest(make<geom::Point>(0, 0), 1, target.rect())) overlay_ = nullptr;
  // Also true when the overlay was just dropped: the list was redrawn and picture() is now null.
  return true;
}

void Stage::attachToApplication() {
  // A second call does nothing, so the hooks are not installed twice.
  if (!hooks_.empty()) return;
  auto& app = app::Application::instance();
  hooks_.push_back(app.addPhaseHook(app::Phase::EnterFrame, [this] { advanceTimelines(); }));
  hooks_.push_back(app.addPhaseHook(app::Phase::Render, [this] { renderIfChanged(); }));
}

RUNTIME_DEFINE_CLASS(Stage, "platform.display::Stage",
                     c.base<DisplayObjectContainer>()
                         .accessor("stageWidth", &Stage::stageWidth)
                         .accessor("stageHeight", &Stage::stageHeight)
                         .accessor("fullScreenWidth", &Stage::fullScreenWidth)
                         .accessor("fullScreenHeight", &Stage::fullScreenHeight)
                         .accessor("color", &Stage::color, &Stage::setColor)
                         .accessor("frameRate", &Stage::frameRate, &Stage::setFrameRate)
                         .accessor("align", &Stage::align, &Stage::setAlign)
                         .accessor("scaleMode", &Stage::scaleMode, &Stage::setScaleMode)
                         .accessor("quality", &Stage::quality, &Stage::setQuality)
                         .accessor("focus", &Stage::focus, &Stage::setFocus))

}  // namespace platform::display
