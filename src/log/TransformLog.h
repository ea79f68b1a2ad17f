#pragma once

#include <vector>

#include "engine/display/DisplayObject.h"
#include "log/Area.h"
#include "log/Borders.h"
#include "log/Pivot.h"
#include "platform/display/Stage.h"
#include "platform/geom/Rectangle.h"

namespace logs {

// Marks things of the engine's display tree on the native stage: a pivot marker, a bounds frame
// and area frames that follow registered objects 25 times a second. Engine-stage coordinates
// become native pixels by dividing by the stage scale.
class TransformLog : public platform::display::Sprite {
  RUNTIME_CLASS
 public:
  struct AreaRecord {
    runtime::Ref<engine::display::DisplayObject> obj;
    runtime::Ref<Area> area;
  };

  // Only `init` constructs: "Error: Instantiation failed" otherwise.
  TransformLog();

  static void init(platform::display::Stage& stage,
                   const runtime::Ref<platform::geom::Rectangle>& viewport, double scale);
  static void setPoint(double x, double y);
  static void hidePoint();
  // Once per object; an object's true `title` value becomes the frame's caption.
  static void setArea(engine::display::DisplayObject& target);
  // Null keeps the frame's last place and size.
  static void showBounds(const runtime::Ref<platform::geom::Rectangle>& rect);
  static void hideBounds();

  // What init made; null before.
  static Pivot* pivot2();
  static Borders* borders();
  static const std::vector<AreaRecord>& areasList();
  static double stageScale();

 private:
  struct State;
  static State& state();
  static void update();
  static void follow(const AreaRecord& record);
};

}  // namespace logs
