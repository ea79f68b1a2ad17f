#pragma once

#include <cstdint>
#include <vector>

#include "engine/display/DisplayObjectContainer.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"

namespace tools::utils {

// Draws marks for watched objects of the engine's display tree on one native shape above the
// GPU picture, redrawn 50 times a second: cross-hairs at positions, rings at pivots and red
// outlines of images. Engine-stage coordinates become native pixels by dividing by the scale.
class DebugDraw {
 public:
  struct DrawRecord {
    bool isPoint = false;
    runtime::Ref<engine::display::DisplayObject> object;
    runtime::Ref<engine::display::DisplayObjectContainer> parent;
    bool drawPivot = false;
    bool drawBounds = false;
  };

  // Places the empty drawing shape on top of the stage.
  static void setup(platform::display::Stage& stage, double scale);
  // Each starts the refresh on first use; "Error: Stage not found" before setup.
  static void showPoint(engine::display::DisplayObject& point,
                        engine::display::DisplayObjectContainer& parent);
  static void showPivotPoint(engine::display::DisplayObject& displayObject);
  static void showBounds(engine::display::DisplayObject& displayObject);
  // Switches off every pivot ring of the object; its records stay.
  static void removePivotPoint(engine::display::DisplayObject& displayObject);

  static platform::display::Shape* debugWindow();
  static const std::vector<DrawRecord>& drawObjects();

 private:
  struct State;
  static State& state();
  static void init();
  static void add(DrawRecord record);
  static void update();
  static void drawPoint(const platform::geom::Point& pp);
  static void drawPivot(const platform::geom::Point& pp);
  static void drawRec2(engine::display::DisplayObject& obj);
  static void lineStyle(uint32_t color);
};

}  // namespace tools::utils
