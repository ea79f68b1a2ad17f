#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "clinic/items/DragItem.h"
#include "clinic/tray/PadForDiagnostics.h"
#include "clinic/tray/PadForMedicine.h"
#include "clinic/tray/TableItem.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/TouchEvent.h"
#include "platform/geom/Point.h"
#include "runtime/core/Function.h"
#include "tween/BasicTween.h"

namespace clinic::tray {

// The free-play tool tray: a row of tray items on category pads that slides in, scrolls sideways
// with a glide, and hands an item's tool out when the finger pulls the item upward. The tool then
// follows that finger and goes to the pick-up, move and drop callbacks like a case table's tool.
// One finger at a time works the tray.
class Tablo : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  static constexpr double items_scale = 0.5;
  static constexpr double items_scaleTouch = 0.7;

  explicit Tablo(std::vector<std::string> tools);

  // Builds the panel, the items and the pads, lays the row out and starts the intro.
  virtual void init(const runtime::Ref<runtime::Function>& onItemPickup,
                    const runtime::Ref<runtime::Function>& onIteMove,
                    const runtime::Ref<runtime::Function>& onItemDrop);
  virtual void activate();
  virtual void onEnterFrame(engine::events::Event* event);
  virtual void onTouch(engine::events::TouchEvent* event);
  double itemsOffet() const { return _itemsOffet; }
  void setItemsOffet(double value);
  // Also stops the glide and the intro and lets go of the callbacks.
  void dispose() override;

  runtime::Ref<engine::display::Image> panel;
  runtime::Ref<items::DragItem> dragItem;
  runtime::Ref<TableItem> tableItem;
  runtime::Ref<platform::geom::Point> localPos;
  int moveState = 0;
  runtime::Ref<platform::geom::Point> tabloPos;
  std::vector<runtime::Ref<TableItem>> puodeliai;
  double lastX = NAN;
  int item_padding = 10;
  int items_left = 50;
  bool active = false;
  double _itemsOffet = NAN;
  double itemsOffetDest = NAN;
  runtime::Ref<tween::BasicTween> itemsOffetTw;
  double maxOfset = 0;
  double minOfset = 0;
  runtime::Ref<runtime::Function> onItemPickup;
  runtime::Ref<runtime::Function> onIteMove;
  runtime::Ref<runtime::Function> onItemDrop;
  double speed = 0;
  std::vector<std::string> tools;
  bool allowMoving = true;
  bool medicine_added = false;
  bool imunitet_added = false;
  // The items in layout order and the two pads.
  std::vector<runtime::Ref<TableItem>> items;
  runtime::Ref<PadForDiagnostics> diagnosticsPad;
  runtime::Ref<PadForMedicine> medicinePad;

 private:
  runtime::Ref<TableItem> makeItem(const std::string& name);
  void makePads();
  // Lays the row out; returns the cursor at its end.
  double layOut();
  void startIntro(double rowLength);
  void began(TableItem& item, engine::events::Touch& touch);
  void moved(TableItem& item, engine::events::Touch& touch);
  void ended(TableItem& item);
  void handOut(TableItem& item, engine::events::Touch& touch);
  void follow(const platform::geom::Point& finger);
  void drop(TableItem& item);
  void keepDestinationInBounds();

  // The finger that works the tray from its "began" to its "ended".
  std::optional<int> finger_;
};

}  // namespace clinic::tray
