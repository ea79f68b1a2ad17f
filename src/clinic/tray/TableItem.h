#pragma once

#include <optional>
#include <string>

#include "clinic/items/DragItem.h"
#include "clinic/tray/ITableItem.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/extensions/PexParticleSystem.h"
#include "platform/geom/Point.h"
#include "runtime/core/DynamicObject.h"

namespace clinic::tray {

// One piece of the free-play tray: the pictures of a tool at rest, its category, the width the
// row reserves for it, its home in the row, and the tool it hands out. The base gives the plain
// press look (scale 0.7 lifted, back to 0.5) and puts the tool where the item stands.
class TableItem : public engine::display::Sprite, public ITableItem {
  RUNTIME_CLASS
 public:
  TableItem();

  // A short burst of the table sparkle where the item stands; the arguments are not used.
  virtual void showParticle(double x, double y);
  void touchBegin() override;
  void touchEnd() override;
  void makeGraphics() override {}
  void startState() override {}
  void startDragState() override {}
  void stopDragState() override {}
  void setupDragItem() override;
  virtual double tableWidht() const { return _tableWidht; }
  virtual void setTableWidht(double value) { _tableWidht = value; }
  // The item owns its tool, wherever the tool stands.
  void dispose() override;

  bool draging = false;
  runtime::Ref<engine::display::Sprite> startSprite;
  runtime::Ref<platform::geom::Point> defPosition;
  std::string type;
  bool centerOnTouch = false;
  runtime::Ref<items::DragItem> dragItem;
  double _tableWidht = 50;
  runtime::Ref<engine::display::Quad> back;
  runtime::Ref<engine::extensions::PexParticleSystem> tp;
  runtime::Ref<engine::display::Image> shadow;
  std::string items_class;

 protected:
  using Vars = runtime::Ref<runtime::DynamicObject>;
  using Target = runtime::Ref<engine::display::DisplayObject>;

  // A picture of the game's texture `texture` at (x, y).
  static runtime::Ref<engine::display::Image> picture(const std::string& texture, double x = 0,
                                                      double y = 0);
  static void tween(const Target& target, double duration, const Vars& to);
  // The common tweens of the press looks: to a height and a scale, to a scale, to an alpha.
  static void lift(const Target& target, double y, double toScale, double duration = 0.2);
  static void grow(const Target& target, double toScale, double duration = 0.2);
  static void fade(const Target& target, double alpha, double duration = 0.2);
  static void scale(engine::display::DisplayObject& object, double value);
  // Pivot at fractions of the object's current size.
  static void pivot(engine::display::DisplayObject& object, double fx, double fy);
  // A press sound; one that cannot play is a warning, not a failure of the press.
  static void pressSound(const std::string& name);
  // Takes `tool` as this item's tool: its owner and home, the scale and drag offset given.
  // Shows the tool again after the fade of its last drop.
  void showTool() { dragItem->setAlpha(1); }
  void adopt(const runtime::Ref<items::DragItem>& tool, std::optional<double> toolScale,
             std::optional<std::pair<double, double>> offset);
};

}  // namespace clinic::tray
