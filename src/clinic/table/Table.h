#pragma once

#include <optional>

#include "clinic/items/Bin.h"
#include "clinic/items/DragItem.h"
#include "clinic/shell/Drugsbox.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/TouchEvent.h"
#include "platform/geom/Point.h"
#include "runtime/core/Function.h"

namespace clinic::patient {
class Child;
}

namespace clinic::table {

// The base of the case tables: the table top, the suitcase that hands out each tool, the waste
// bin, and the drag loop that moves the tools with the finger and reports pick-up, moves and
// drop to the patient scene. The drag follows the finger that picked the tool up.
class Table : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  Table();

  // Slides the suitcase in; it opens on a tap from 1.1 s on.
  virtual void showBox();
  void init(const runtime::Ref<runtime::Function>& onPickup,
            const runtime::Ref<runtime::Function>& onMove,
            const runtime::Ref<runtime::Function>& onDrop);
  virtual void create() {}
  void setupDragItem(items::DragItem* tool, const runtime::Ref<platform::geom::Point>& position,
                     const runtime::Ref<runtime::Function>& onStart = nullptr,
                     const runtime::Ref<runtime::Function>& onStop = nullptr,
                     const runtime::Ref<runtime::Function>& onMove = nullptr);
  // Takes the tool out of the loop; it is let go of when it is the held one.
  void stopDragItem(items::DragItem* tool);
  void onTouch(engine::events::TouchEvent* event);
  // One step of the case; the base only records it.
  virtual void setState(int state) { id = state; }
  virtual void setupChild(patient::Child* child);
  void finalZoom();
  // Also stops the suitcase's slide and the table's own tweens.
  void dispose() override;

  runtime::Ref<engine::display::Image> panel;
  runtime::Ref<items::DragItem> dragItem;
  int moveState = 0;
  runtime::Ref<items::Bin> bin;
  runtime::Ref<platform::geom::Point> localPos;
  double items_scale = 0.5;
  runtime::Ref<items::DragItem> tableItem;
  runtime::Ref<platform::geom::Point> center = runtime::make<platform::geom::Point>(192, 256);
  runtime::Ref<runtime::Function> onItemPickup;
  runtime::Ref<runtime::Function> onIteMove;
  runtime::Ref<runtime::Function> multiTouchHanler;
  runtime::Ref<runtime::Function> onItemDrop;
  int id = 0;
  runtime::Ref<shell::Drugsbox> doctorBox;
  bool multiTouch = false;

 private:
  void began(items::DragItem& tool, engine::events::Touch& touch);
  bool moved(engine::events::Touch& touch);
  void ended();
  void follow(const engine::events::Touch& touch);
  void openBox();

  // The finger that holds `dragItem`.
  std::optional<int> finger_;
};

}  // namespace clinic::table
