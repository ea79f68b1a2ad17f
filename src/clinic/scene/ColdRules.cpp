/*
 * Supplies the move and drop handlers of six cold-case tools and enters them in the tool rules by
 * item type. A move handler tests the tool's tip against a part of the face on each call and
 * starts or stops the effect to match, so crossing the edge of an area is enough to switch it. A
 * drop handler ends what the moves began, or gives the tool to the patient. A null in the
 * registration means that the tool has no handler for that moment.
 */
#include "clinic/scene/ColdRules.h"

#include "clinic/items/CupDrag.h"
#include "clinic/items/ItemsType.h"
#include "clinic/items/NapkinDarg.h"
#include "clinic/items/SeawaterDrag.h"
#include "clinic/items/SpoonDrag.h"
#include "clinic/items/ThermometerDrag.h"
#include "clinic/patient/BodyCold.h"
#include "clinic/patient/Child.h"
#include "clinic/patient/ColdMouth.h"
#include "clinic/patient/CursorMovement.h"
#include "clinic/scene/ChildScene.h"
#include "clinic/scene/Emotions.h"
#include "clinic/scene/Scene.h"
#include "clinic/scene/ToolsBehavior.h"
#include "clinic/table/Table.h"
#include "tools/utils/SoundManager.h"

namespace clinic::scene {

using items::DragItem;
using items::ItemsType;
using tools::utils::SoundManager;

namespace {

constexpr const char* kSprayLoop = "K_purskiklis_ilgas";

// Turns a tool registered under the wrong item type into a null reference error instead of a call
// through a null pointer.
template <class T>
T& as(DragItem& tool) {
  auto* typed = dynamic_cast<T*>(&tool);
  if (!typed) runtime::throwNullReference();
  return *typed;
}

patient::Face& faceOf(ToolsBehavior& rules) {
  return *rules.child->face;
}

bool atMouth(ToolsBehavior& rules, DragItem& tool) {
  patient::Face& face = faceOf(rules);
  return face.hitArea1->hit(*rules.tipIn(face, tool));
}

void moveSpoon(ToolsBehavior& rules, DragItem& tool) {
  auto& spoon = as<items::SpoonDrag>(tool);
  // A used spoon gets neither the expression nor a stop call from further moves.
  if (spoon.used) return;
  if (atMouth(rules, tool)) {
    faceOf(rules).newEmotion(Emotions::E_GERIA, false, 1);
    spoon.emptySpoon();
  } else {
    spoon.stop();
  }
}

void moveCup(ToolsBehavior& rules, DragItem& tool) {
  auto& cup = as<items::CupDrag>(tool);
  if (atMouth(rules, tool)) {
    faceOf(rules).newEmotion(Emotions::E_GERIA, false, 1);
    cup.drink();
    rules.childScene->toolsUsedOk();
    cup.used = true;
  } else {
    cup.stopDrink();
  }
}

void moveNapkin(ToolsBehavior& rules, DragItem& tool) {
  patient::Face& face = faceOf(rules);
  // The napkin is spent only when the nose still has drops and the tip is on it; a miss leaves it
  // unused, so later moves can try again.
  if (!face.nose->dropsOn) return;
  if (!face.hit_nose->hit(*rules.tipIn(face, tool))) return;
  face.nose->clear();
  rules.childScene->toolsUsedOk();
  patient::CursorMovement::noseDown();
  as<items::NapkinDarg>(tool).pusti();
  tool.used = true;
}

void moveSpray2(ToolsBehavior& rules, DragItem& tool) {
  patient::ColdMouth* mouth = faceOf(rules).coldMouthClose();
  // Moving the spray needs the closed cold mouth and raises an error without it, while dropSpray2
  // accepts its absence.
  if (!mouth) runtime::throwNullReference();
  const auto tip = rules.tipIn(*mouth, tool);
  // The tip may have been inside on the move before, so leaving the mouth has to end both the
  // tool's use and the sound.
  if (!mouth->hit(*tip)) {
    tool.stopUsig();
    SoundManager::stopLoop(kSprayLoop);
    return;
  }
  tool.startUsig();
  // A copy: a bacterium that bursts leaves the display tree, not the list.
  const auto bacteria = mouth->bacilas;
  for (const auto& bacila : bacteria) {
    // The tip is stored in each bacterium, even one that is missed or has no life left, but only a
    // living one under the tip is shot.
    bacila->pp = runtime::make<platform::geom::Point>(tip->x, tip->y);
    if (bacila->life > 0 && bacila->hitTest(*rules.tipIn(*bacila, tool), false)) bacila->shoot();
  }
  SoundManager::startLoop(kSprayLoop, 0.5, "sound");
}

void dropCup(ToolsBehavior& rules, DragItem& tool) {
  as<items::CupDrag>(tool).stopDrink();
  faceOf(rules).returnToNeutral();
}

void dropSpoon(ToolsBehavior&, DragItem& tool) {
  as<items::SpoonDrag>(tool).stop();
}

void dropSpray2(ToolsBehavior& rules, DragItem&) {
  if (patient::ColdMouth* mouth = faceOf(rules).coldMouthClose()) mouth->stop();
  SoundManager::stopLoop(kSprayLoop);
}

// The patient takes the tool over: it leaves the drag loop with no stop callback for this drop.
void handOver(ToolsBehavior& rules, DragItem& tool) {
  tool.onStopDrag = nullptr;
  rules.tablo->stopDragItem(&tool);
}

void dropSeawater(ToolsBehavior& rules, DragItem& tool) {
  patient::Face& face = faceOf(rules);
  // The test uses the tip in stage coordinates. A miss returns before the handover, so the drag is
  // left as it was.
  if (!face.hit_nose->globalHit(*rules.tipOnStage(tool))) return;
  handOver(rules, tool);
  face.nose->putSeawater(&as<items::SeawaterDrag>(tool));
}

void dropThermometer(ToolsBehavior& rules, DragItem& tool) {
  // Only the cold case's body has a place for it.
  patient::BodyCold* body = Scene::coldBody.get();
  if (!body || !body->hitarea->globalHit(*rules.tipOnStage(tool))) return;
  // The tool has to be out of the drag before the body takes it, or both would handle it.
  handOver(rules, tool);
  body->putThermometer(&as<items::ThermometerDrag>(tool));
}

}  // namespace

void ColdRules::add(ToolRules& rules) {
  rules.add(ItemsType::SPOON, &moveSpoon, &dropSpoon);
  rules.add(ItemsType::SEAWATER, nullptr, &dropSeawater);
  rules.add(ItemsType::CUP, &moveCup, &dropCup);
  rules.add(ItemsType::THERMOMETER, nullptr, &dropThermometer);
  rules.add(ItemsType::NAPKIN, &moveNapkin, nullptr);
  rules.add(ItemsType::SPRAY2, &moveSpray2, &dropSpray2);
}

}  // namespace clinic::scene
