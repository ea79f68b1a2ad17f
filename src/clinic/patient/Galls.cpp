/*
 * Sets out dirt spots from a table and cleans those the foam touches. Each spot is shared by two
 * lists: the returned records, which foam walks, and the case's list in ToolsBehavior.
 */
#include "clinic/patient/Galls.h"

#include "clinic/patient/Child.h"
#include "clinic/scene/Scene.h"
#include "clinic/scene/ToolsBehavior.h"

namespace clinic::patient {

using platform::geom::Point;

std::vector<Galls::Record> Galls::place(engine::display::DisplayObjectContainer& holder,
                                        const std::string& prefix, std::span<const Place> places) {
  std::vector<Record> placed;
  for (const Place& at : places) {
    // The number follows the records so far: with prefix "hand_" the first spot is "hand_1" and
    // its clean look "hand_1w".
    auto gall = runtime::make<Gall>(prefix + std::to_string(placed.size() + 1));
    holder.addChild(gall.get());
    gall->setX(at.x);
    gall->setY(at.y);
    gall->setRotation(at.rotation);
    gall->setScaleY(at.scale);
    gall->setScaleX(at.scale);
    scene::ToolsBehavior::lists().galls.push_back(gall);
    placed.push_back({gall});
  }
  return placed;
}

void Galls::foam(std::vector<Record>& records, engine::display::DisplayObject& space,
                 const Point& point, bool smileAnyway) {
  for (Record& record : records) {
    if (record.cleared) continue;
    Gall& gall = *record.image;
    // Going through global coordinates takes the spot's own position, turn and scale into account.
    const auto local = gall.globalToLocal(*space.localToGlobal(point));
    const bool hit = !gall.isClear && gall.hitTest(*local, false);
    if (hit || smileAnyway) scene::Scene::child->face->newEmotion("eSypsosi", true, 0.5);
    if (!hit) continue;
    record.cleared = true;
    gall.clear();
  }
}

}  // namespace clinic::patient
