/*
 * Handles the two X-ray tools. While the screen moves, its tip places the window over the skeleton
 * and the distances to four listening points set the sound volumes, which are also written to the
 * X-ray table. The cast acts only when let go: over the limb, it is taken out of the drag and
 * handed to the body.
 */
#include "clinic/scene/RentgenRules.h"

#include "clinic/items/ItemsType.h"
#include "clinic/patient/BodyRentgen.h"
#include "clinic/patient/Child.h"
#include "clinic/scene/Scene.h"
#include "clinic/scene/ToolsBehavior.h"
#include "clinic/shell/Setup.h"
#include "clinic/table/RentgenTable.h"
#include "tools/utils/SoundManager.h"

namespace clinic::scene {

using platform::geom::Point;
using tools::utils::SoundManager;

namespace {

// Sounds are heard within 200 units of their listening point, louder nearer.
double level(const tools::display::HitArea& point, const Point& tip) {
  const double d = point.distance(tip);
  // At distance 50 the level is 0.75, and from 200 on it is 0, so it never turns negative.
  return d < 200 ? (200 - d) / 200 : 0;
}

}  // namespace

void RentgenRules::add(ToolRules& rules) {
  rules.add(items::ItemsType::RENTGEN, &moveScreen, nullptr);
  rules.add(items::ItemsType::GYPS, nullptr, &dropCast);
}

void RentgenRules::moveScreen(ToolsBehavior& rules, items::DragItem& tool) {
  patient::BodyRentgenBlack& view = *rules.child->body_rentgen;
  const runtime::Ref<Point> tip = rules.tipIn(view, tool);
  view.showWindowAt(Point(tip->x - 90, tip->y - 62));
  // Distances are measured from a point slightly off the tip, in the skeleton's own space like the
  // hit areas.
  const Point heard(tip->x + 10, tip->y + 5);
  table::RentgenTable& table = *Scene::rentgenTable.operator->();
  // The beep is held to 0.7 even when the listening point is met exactly.
  table.beepLevel = level(*view.hitpoint, heard) * 0.7;
  SoundManager::setVolume("R_pypsi_rengenas", table.beepLevel);
  table.plauciaiLevel = level(*view.hitpoint_pl, heard);
  SoundManager::setVolume("R_plauciai_short", table.plauciaiLevel);
  table.mouthLevel = level(*view.hitpoint_mth, heard);
  for (int i = 1; i <= 6; ++i) SoundManager::setVolume("emo" + std::to_string(i), table.mouthLevel);
  table.legLevel = level(*view.hitpoint_leg, heard);
  const double fonas = shell::Setup::values().fonasSoundLevel;
  if (table.legLevel > 0) {
    // The leg's music and the background cross-fade: with a leg level of 0.25 and a background
    // setting of 0.8, the background plays at 0.6.
    SoundManager::setVolume("P_fonas", (1 - table.legLevel) * fonas);
    SoundManager::setVolume("R_kojyciu_muzikike", table.legLevel);
  } else {
    SoundManager::setVolume("R_kojyciu_muzikike", 0);
    // Leaving the leg's range has to bring the background back to its full setting, since the last
    // move within range had lowered it.
    SoundManager::setVolume("P_fonas", fonas);
  }
}

// The cast goes to the body when its tip lies on the healed limb.
void RentgenRules::dropCast(ToolsBehavior& rules, items::DragItem& tool) {
  auto* body = dynamic_cast<patient::BodyRentgen*>(rules.child->body.get());
  if (!body) runtime::throwNullReference();
  if (!body->handHit || !body->handHit->hit(*rules.tipIn(*body, tool))) return;
  // The stop callback is dropped before the table ends the drag, so it is no longer set when
  // `stopDragItem` runs.
  tool.onStopDrag.reset();
  rules.tablo->stopDragItem(&tool);
  body->putGyps(&tool);
}

}  // namespace clinic::scene
