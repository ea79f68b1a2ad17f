/*
 * Treats the sick ears with the cotton pad, the cotton stick and the pipette. Pad and stick act
 * while they move, the pipette only when let go. Each handler casts the tool to its own class,
 * takes both `EarSick` parts from the child's face and tests the tool's tip in the space of each
 * ear. The handlers keep their progress on the tools and ears themselves, so nothing is stored
 * here between calls.
 */
#include "clinic/scene/MushroomRules.h"

#include "clinic/items/CottonDrag.h"
#include "clinic/items/CottonDrag2.h"
#include "clinic/items/ItemsType.h"
#include "clinic/items/PipetteDrag.h"
#include "clinic/patient/Child.h"
#include "clinic/patient/EarSick.h"
#include "clinic/patient/Face.h"
#include "clinic/scene/Emotions.h"
#include "clinic/scene/Scene.h"
#include "clinic/scene/ToolsBehavior.h"
#include "clinic/table/MushromTable.h"
#include "tools/utils/SoundManager.h"
#include "tween/BasicTween.h"

namespace clinic::scene {

using items::DragItem;
using patient::EarSick;
using platform::geom::Point;
using runtime::Ref;

namespace {

// A tool whose class does not fit its registered type throws here instead of being used through a
// wrong reference.
template <class T>
T& as(DragItem& tool) {
  auto* typed = dynamic_cast<T*>(&tool);
  if (!typed) runtime::throwNullReference();
  return *typed;
}

// The left ear first; both react when the tip is over both.
void wipe(ToolsBehavior& behavior, items::CottonDrag2& pad, EarSick& sick, bool right) {
  if (!sick.hit->hit(*behavior.tipIn(sick, pad))) return;
  patient::Face& face = *behavior.child->face;
  tools::utils::SoundManager::playSound("G_Valo_ausi_i_apacia", 1, 0, true);
  face.newEmotion(Emotions::E_VALO_AUSIS, true, 1);
  // `isClear` is tested first, so an ear already clear costs the pad no more dirt. When `addDirt`
  // returns false the ear stays as it is, though the sound and the emotion have already been
  // given.
  if (sick.isClear || !pad.addDirt()) return;
  sick.clear();
  if (right) face.newEmotion(Emotions::E_VALO_AUSIS, true, 1);
}

// An end is armed once it has been well away from its ear, and goes into an empty ear.
void insert(ToolsBehavior& behavior, items::CottonDrag& stick, EarSick& sick, bool& ready) {
  const Ref<Point> tip = behavior.tipIn(sick, stick);
  if (!ready) {
    // Arming and inserting take separate moves: a tip 201 away arms the end, one exactly 200 away
    // does not. The flag lives on the stick, one per ear, and is not taken back here.
    ready = sick.hit->distance(*tip) > 200;
  } else if (sick.hit->hit(*tip) && sick.empty) {
    sick.putCottonInside(&stick);
  }
}

// The ear must be red, show its silhouette and have the tip over its drop zone, all at once.
bool takesDrops(ToolsBehavior& behavior, items::PipetteDrag& pipette, EarSick& sick) {
  return sick.rednessOn && sick.isSiluetOn && sick.dropsHit->hit(*behavior.tipIn(sick, pipette));
}

void seat(items::PipetteDrag& pipette, EarSick& sick) {
  pipette.makeDrops(runtime::method(&sick, &EarSick::healredness));
  // `dropPipette` returns early on this flag, so a seated pipette is not seated a second time.
  pipette.inPlace = true;
  table::MushromTable& table = *Scene::mushroomTable;
  table.stopDragItem(&pipette);
  // The drop zone's position is in the ear's space, so it goes through the stage into the table's
  // space, where the pipette is placed.
  const Ref<Point> at =
      table.globalToLocal(*sick.localToGlobal(Point(sick.dropsHit->x(), sick.dropsHit->y())));
  // Subtracting the scaled hit point brings the tip, not the pipette's origin, to the zone, 10
  // lower. With the zone at (300, 200), a hit point of (20, 80) and scale 0.5, the pipette goes to
  // (290, 170) and its tip to (300, 210).
  tween::BasicTween::to(
      Ref<DragItem>(&pipette), 0.4,
      runtime::vars({{"x", at->x - pipette.hitPoint->x * pipette.scaleX()},
                     {"y", at->y - pipette.hitPoint->y * pipette.scaleY() + 10}}));
  pipette.initDrops();
}

}  // namespace

void MushroomRules::add(ToolRules& rules) {
  rules.add(items::ItemsType::COTTON2, &movePad, nullptr);
  // Without a drop handler, letting go of the pad or the stick returns the face to neutral; the
  // pipette has one, so `dropPipette` sets the face itself.
  rules.add(items::ItemsType::COTTON, &moveStick, nullptr);
  rules.add(items::ItemsType::PIPITTE, nullptr, &dropPipette);
}

void MushroomRules::movePad(ToolsBehavior& behavior, DragItem& tool) {
  auto& pad = as<items::CottonDrag2>(tool);
  patient::Face& face = *behavior.child->face;
  wipe(behavior, pad, EarSick::of(face.ausis_sick_left), false);
  wipe(behavior, pad, EarSick::of(face.ausis_sick_right), true);
}

void MushroomRules::moveStick(ToolsBehavior& behavior, DragItem& tool) {
  auto& stick = as<items::CottonDrag>(tool);
  patient::Face& face = *behavior.child->face;
  insert(behavior, stick, EarSick::of(face.ausis_sick_left), stick.readyl);
  insert(behavior, stick, EarSick::of(face.ausis_sick_right), stick.readyr);
}

void MushroomRules::dropPipette(ToolsBehavior& behavior, DragItem& tool) {
  auto& pipette = as<items::PipetteDrag>(tool);
  if (pipette.inPlace) return;
  patient::Face& face = *behavior.child->face;
  EarSick& left = EarSick::of(face.ausis_sick_left);
  EarSick& right = EarSick::of(face.ausis_sick_right);
  const bool onLeft = takesDrops(behavior, pipette, left);
  // The right ear is tested only when the left one does not take the drops, so one drop treats one
  // ear.
  if (!onLeft && !takesDrops(behavior, pipette, right)) return;
  if (onLeft) face.newEmotion(Emotions::NEAUTRAL, false, 1);
  seat(pipette, onLeft ? left : right);
  left.hideSiluet();
  right.hideSiluet();
  if (!onLeft) face.newEmotion(Emotions::NEAUTRAL, false, 1);
}

}  // namespace clinic::scene
