#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "engine/display/Sprite.h"
#include "platform/geom/Point.h"
#include "runtime/core/Function.h"

namespace clinic::table {
class Table;
}
namespace clinic::tray {
class TableItem;
}

namespace clinic::items {

// A treatment tool on a case table. The table moves it with the finger; the treatment rules read
// its type and working tip; the tool itself owns only its look, sounds and animations, which the
// concrete tools supply by overriding the operations below (the base bodies do nothing).
class DragItem : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  DragItem();
  ~DragItem() override;

  virtual void makeGraphics() {}
  // The pick-up animation; `touchPoint` is the grab point in the tool's own coordinates.
  virtual void startDrag(const platform::geom::Point& touchPoint);
  virtual void prepare() {}
  virtual void startUsig() {}
  // The put-back animation after a drop the treatment rules did not consume.
  virtual void stopDrag() {}
  virtual void stopUsig() {}
  virtual void reset() {}
  // Takes the tool out of its table's drag loop.
  virtual void removeDrag();
  const runtime::Ref<platform::geom::Point>& defaultPosition() const { return _defaultPosition; }
  // Keeps the given point itself, not a copy.
  void setDefaultPosition(const runtime::Ref<platform::geom::Point>& value) {
    _defaultPosition = value;
  }
  // Also stops the sound loops the tool started and lets go of its table and callbacks; safe to
  // call more than once.
  void dispose() override;

  bool draging = false;
  runtime::Ref<engine::display::Sprite> dragSprite;
  std::string type;
  bool centerOnTouch = false;
  bool used = false;
  runtime::Ref<platform::geom::Point> hitPoint;
  runtime::Ref<platform::geom::Point> _defaultPosition;
  int state = 0;
  runtime::Ref<runtime::Function> onStartDrag;
  runtime::Ref<runtime::Function> onStopDrag;
  runtime::Ref<runtime::Function> onMoveDrag;
  std::string title;
  runtime::Ref<platform::geom::Point> dragOfset;
  runtime::Ref<table::Table> table;
  bool isMoving = false;
  std::string itemSound = "G_Stikline_ant_staliuko_01";
  bool finished = false;

  // The free-play tray: the tray item that hands the tool out (owned by it, so not counted) and
  // the item's home in the tray row.
  tray::TableItem* tableItem = nullptr;
  runtime::Ref<platform::geom::Point> defPosition;

 protected:
  // A sound loop of the tool (group "sound"): it stops at the latest when the tool is disposed.
  void startLoop(const std::string& name, double level);
  void stopLoop(const std::string& name);

  // How a tool is picked up: its pick-up sound (empty: none), an optional start pose of the
  // graphic, where the graphic jumps relative to the grab point, its scale and rotation there,
  // the working tip relative to the grab point, and whether the tool stops taking new touches
  // until it is home again.
  struct Grab {
    std::string sound;
    std::optional<std::pair<double, double>> startScaleRotation;
    double dx = 0, dy = 0;
    double scale = 1.2;
    std::optional<double> rotation;
    double duration = 0.4;
    double tipX = 0, tipY = 0;
    bool untouchable = false;
  };
  // The common pick-up animation.
  void pickUp(const platform::geom::Point& touchPoint, const Grab& grab);
  // The common put-back: the graphic fades out in `fade` seconds; a tool still `wanted` then
  // pops in at home with its put-back sound, growing with `ease` (null: the tween default), any
  // other stays hidden where it was dropped.
  void putBack(double fade, const std::function<bool()>& wanted, double homeRotation = 0,
               const runtime::Ref<runtime::Object>& ease = nullptr);
  // The tool at home and touchable, its graphic opaque at (x, y) with `scale` and `rotation`.
  void placeHome(double scale, double x = 0, double y = 0, double rotation = 0);

 private:
  std::set<std::string> loops_;
  void arriveHome(double homeRotation, const runtime::Ref<runtime::Object>& ease);
};

}  // namespace clinic::items
