/*
 * Turns a table of places into plaster positions. Each new position goes three ways: into `holder`
 * as a child, into the current scene's `plastersPositions` paired with that holder, and into the
 * shared `plasters` list. The result keeps the order of `slots`. `ChildScene::childScene` and its
 * `toolsBehavior` must exist by then, as both are dereferenced here.
 */
#include "clinic/patient/PlasterSlots.h"

#include "clinic/scene/ChildScene.h"
#include "clinic/scene/ToolsBehavior.h"

namespace clinic::patient {

using items::PlasterPosition;
using runtime::Ref;

std::vector<Ref<PlasterPosition>> PlasterSlots::place(engine::display::Sprite& holder,
                                                      std::span<const Slot> slots) {
  std::vector<Ref<PlasterPosition>> placed;
  for (const Slot& slot : slots) {
    auto position = runtime::make<PlasterPosition>();
    holder.addChild(position.get());
    position->setX(slot.x);
    position->setY(slot.y);
    position->setScaleY(slot.scale);
    position->setScaleX(slot.scale);
    position->setRotation(slot.rotation);
    scene::ChildScene::childScene->toolsBehavior->plastersPositions.push_back(
        runtime::vars({{"child", position}, {"holder", Ref<engine::display::Sprite>(&holder)}}));
    scene::ToolsBehavior::lists().plasters.push_back(position);
    placed.push_back(position);
  }
  return placed;
}

}  // namespace clinic::patient
