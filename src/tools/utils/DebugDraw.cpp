/*
 * Keeps a list of records of watched objects and repaints marks for them on one native shape
 * whenever a timer fires. setup supplies the stage, the scale and the shape; each show call then
 * adds a record, and the first one also starts the timer. A repaint clears the shape, walks the
 * records, converts positions to global coordinates and divides them by the scale. All of this
 * shares one static state. Records hold strong references and stay in the list, so a watched
 * object is kept alive.
 */
#include "tools/utils/DebugDraw.h"

#include <cmath>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "platform/app/Timeouts.h"
#include "runtime/core/Error.h"

namespace tools::utils {

using platform::geom::Point;

struct DebugDraw::State {
  double scale = NAN;
  runtime::Ref<platform::display::Stage> stage;
  bool instance = false;
  std::vector<DrawRecord> drawObjects;
  // Set to drawObjects.size() after each addition; the loops over the records run up to it.
  size_t len = 0;
  runtime::Ref<platform::display::Shape> debugWindow;
  uint32_t interval = 0;
};

DebugDraw::State& DebugDraw::state() {
  static State s;
  return s;
}

void DebugDraw::setup(platform::display::Stage& stage, double scale) {
  State& s = state();
  s.scale = scale;
  s.stage = runtime::Ref<platform::display::Stage>(&stage);
  s.debugWindow = runtime::make<platform::display::Shape>();
  stage.addChild(s.debugWindow);
}

void DebugDraw::init() {
  State& s = state();
  // One timer serves all records, however many are added.
  if (s.instance) return;
  s.instance = true;
  s.interval = platform::app::setInterval(runtime::fn([] { update(); }), 20);
}

void DebugDraw::add(DrawRecord record) {
  // Checked before the refresh starts, so that a refresh never runs without its shape.
  if (!state().stage) runtime::raise("Error: Stage not found");
  init();
  state().drawObjects.push_back(std::move(record));
  state().len = state().drawObjects.size();
}

void DebugDraw::showPoint(engine::display::DisplayObject& point,
                          engine::display::DisplayObjectContainer& parent) {
  // The parent is kept because the point's x and y are read as coordinates in its space.
  add({true, runtime::Ref<engine::display::DisplayObject>(&point),
       runtime::Ref<engine::display::DisplayObjectContainer>(&parent), false, false});
}

void DebugDraw::showPivotPoint(engine::display::DisplayObject& displayObject) {
  add({false, runtime::Ref<engine::display::DisplayObject>(&displayObject), nullptr, true, false});
}

void DebugDraw::showBounds(engine::display::DisplayObject& displayObject) {
  add({false, runtime::Ref<engine::display::DisplayObject>(&displayObject), nullptr, false, true});
}

void DebugDraw::removePivotPoint(engine::display::DisplayObject& displayObject) {
  State& s = state();
  // The search does not stop at the first match, since each showPivotPoint call adds a record of
  // its own.
  for (size_t i = 0; i < s.len; ++i) {
    if (s.drawObjects[i].object.get() == &displayObject) s.drawObjects[i].drawPivot = false;
  }
}

platform::display::Shape* DebugDraw::debugWindow() {
  return state().debugWindow.get();
}

const std::vector<DebugDraw::DrawRecord>& DebugDraw::drawObjects() {
  return state().drawObjects;
}

void DebugDraw::update() {
  State& s = state();
  // The marks of the last pass must go first, or moving objects would leave a trail.
  s.debugWindow->graphics()->clear();
  for (size_t i = 0; i < s.len; ++i) {
    DrawRecord record = s.drawObjects[i];
    engine::display::DisplayObject& o = *record.object;
    if (record.isPoint) {
      drawPoint(*record.parent->localToGlobal(Point(o.x(), o.y())));
      continue;
    }
    // Off the stage the object has no place to be marked at. Its record stays, so the marks return
    // when it does.
    if (!o.stage()) continue;
    if (record.drawPivot) drawPivot(*o.localToGlobal(Point(o.pivotX(), o.pivotY())));
    if (record.drawBounds) drawRec2(o);
  }
}

void DebugDraw::lineStyle(uint32_t color) {
  state().debugWindow->graphics()->lineStyle(1, color, 1, false, "normal", "", "", 3);
}

void DebugDraw::drawPoint(const Point& pp) {
  platform::display::Graphics& g = *state().debugWindow->graphics();
  // A global x of 200 at scale 2 lands at 100. The sizes of the mark itself are not divided, so it
  // looks equally large at any scale.
  double x = pp.x / state().scale, y = pp.y / state().scale;
  lineStyle(0x000000);
  g.moveTo(x, y - 4);
  g.lineTo(x, y + 4);
  g.moveTo(x - 4, y);
  g.lineTo(x + 4, y);
  // The white disc is painted over the middle of the cross, so that only the ends of the arms
  // stick out.
  g.beginFill(0xFFFFFF, 1);
  g.drawCircle(x, y, 3);
  g.endFill();
}

void DebugDraw::drawPivot(const Point& pp) {
  platform::display::Graphics& g = *state().debugWindow->graphics();
  double x = pp.x / state().scale, y = pp.y / state().scale;
  lineStyle(0x808080);
  // The half-transparent outer disc comes first, as the solid inner one must lie on top of it.
  g.beginFill(0xFFFFFF, 0.5);
  g.drawCircle(x, y, 6);
  g.endFill();
  lineStyle(0x000000);
  g.beginFill(0xFFFFFF, 1);
  g.drawCircle(x, y, 3);
  g.endFill();
}

// Outlines an image, or the images inside a sprite at any depth; other kinds of object draw
// nothing.
void DebugDraw::drawRec2(engine::display::DisplayObject& obj) {
  if (auto* image = dynamic_cast<engine::display::Image*>(&obj)) {
    // The matrix already places the pivot, so the corners are exact for any pivot.
    runtime::Ref<platform::geom::Matrix> m = image->getTransformationMatrix(image->stage());
    // The frame: a picture stored trimmed still covers its whole size.
    const runtime::Ref<platform::geom::Rectangle> frame = image->texture()->frame();
    double w = frame->width, h = frame->height, s = state().scale;
    // The origin of the picture, then its lower left and upper right corners; d completes the
    // parallelogram, which also holds under rotation and skew. An unrotated, unscaled 100 by 50
    // frame at (10, 20) gives (10, 20), (10, 70), (110, 20) and (110, 70).
    Point a(m->tx, m->ty);
    Point b(m->tx + m->c * h, m->ty + m->d * h);
    Point c(m->tx + m->a * w, m->ty + m->b * w);
    Point d(b.x + c.x - a.x, b.y + c.y - a.y);
    platform::display::Graphics& g = *state().debugWindow->graphics();
    lineStyle(0xFF0000);
    g.moveTo(b.x / s, b.y / s);
    g.lineTo(a.x / s, a.y / s);
    g.lineTo(c.x / s, c.y / s);
    g.lineTo(d.x / s, d.y / s);
    // The path goes back to b to close the outline.
    g.lineTo(b.x / s, b.y / s);
  } else if (auto* sprite = dynamic_cast<engine::display::Sprite*>(&obj)) {
    for (int i = 0; i < sprite->numChildren(); ++i) drawRec2(*sprite->getChildAt(i));
  }
}

}  // namespace tools::utils
