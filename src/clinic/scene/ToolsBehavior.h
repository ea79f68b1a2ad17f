#pragma once

#include <vector>

#include "clinic/items/DragItem.h"
#include "clinic/scene/ToolRules.h"
#include "platform/geom/Point.h"
#include "runtime/core/DynamicObject.h"

namespace clinic::patient {
class Child;
class BodySounds;
}  // namespace clinic::patient
namespace engine::display {
class DisplayObject;
}
namespace clinic::table {
class Table;
}

namespace clinic::scene {

class ChildScene;

// The treatment rules of a visit: what a dragged tool does while it moves and where it is let
// go. The rules never move a tool; they test its working tip against the targets of its type.
class ToolsBehavior : public runtime::Object {
  RUNTIME_CLASS
 public:
  using List = std::vector<runtime::Ref<runtime::Object>>;

  // Every visit starts from empty lists.
  ToolsBehavior();

  void itemMove(items::DragItem* tool);
  void itemDrop(items::DragItem* tool);
  // True when every pull-out prop of the splinters case is out; then that case steps to 1.
  static bool checkSplinters();
  // Steps the splinters case to 2 when every dirt spot is clear.
  static void checkGalls();
  // Steps the splinters case to 3 when no plaster slot is open.
  static void checkPlasters();

  // The working tip in table coordinates.
  static runtime::Ref<platform::geom::Point> tipOf(const items::DragItem& tool);
  // The working tip taken from the table to the stage and into `target`'s own space.
  runtime::Ref<platform::geom::Point> tipIn(engine::display::DisplayObject& target,
                                            const items::DragItem& tool) const;
  // The working tip on the stage.
  runtime::Ref<platform::geom::Point> tipOnStage(const items::DragItem& tool) const;
  // A tool over an eye makes the patient squint and shake the head; the left eye is tested first.
  void eyesSayNo(const items::DragItem& tool);

  ToolRules rules;

  bool isCleanTooth = false;
  runtime::Ref<table::Table> tablo;
  runtime::Ref<ChildScene> childScene;
  runtime::Ref<patient::Child> child;
  runtime::Ref<patient::BodySounds> bodySound;
  std::vector<runtime::Ref<runtime::DynamicObject>> plastersPositions;

  struct Lists {
    runtime::Ref<items::DragItem> current_tool;
    List splinters, galls, plasters, plastersImg;
  };
  static Lists& lists();
};

}  // namespace clinic::scene
