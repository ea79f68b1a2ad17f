/*
 * Applies the dentist's tools to the teeth of the open mouth, looking the mouth up again on each
 * call because it may not be there. The two moving treatments share a pattern: first stop the work
 * on the teeth, then restart it on those under the tip, so a tooth progresses only while the tool
 * rests on it. The result is kept in the teeth, in isCleanTooth and in the tool's finished flag.
 * The drop handlers stop particles or sounds, advance the table or hand over the syringe.
 */
#include "clinic/scene/DentistRules.h"

#include "clinic/items/ItemsType.h"
#include "clinic/items/SyringeDrag.h"
#include "clinic/patient/BigMouth.h"
#include "clinic/patient/BodyDentist.h"
#include "clinic/patient/Child.h"
#include "clinic/patient/CursorMovement.h"
#include "clinic/patient/props/Tooth.h"
#include "clinic/scene/Emotions.h"
#include "clinic/scene/Scene.h"
#include "clinic/scene/ToolsBehavior.h"
#include "clinic/table/DentistTable.h"
#include "tools/utils/SoundManager.h"

namespace clinic::scene {

using items::DragItem;
using items::ItemsType;
using patient::BigMouth;
using patient::props::ITooth;
using patient::props::Tooth;
using tools::utils::SoundManager;

namespace {

// Gives null when the face's newMouth is empty or is some other kind of mouth; the handlers then
// have no teeth to treat.
BigMouth* bigMouth(ToolsBehavior& behavior) {
  return dynamic_cast<BigMouth*>(behavior.child->face->newMouth.get());
}

bool under(ToolsBehavior& behavior, engine::display::DisplayObject& tooth, const DragItem& tool) {
  return tooth.hitTest(*behavior.tipIn(tooth, tool), false) != nullptr;
}

void emitAtTip(ToolsBehavior& behavior, BigMouth& mouth, const DragItem& tool) {
  const auto tip = behavior.tipIn(mouth, tool);
  mouth.toothParticle->setEmitterX(tip->x);
  mouth.toothParticle->setEmitterY(tip->y);
}

// Stops the loops of both drills without asking which tool was let go.
void stopLoops() {
  for (const char* loop : {"D_graztukas01_sukasi", "D_graztukas01_balina", "D_graztukas02_sukasi",
                           "D_graztukas02_grezia"}) {
    SoundManager::stopLoop(loop);
  }
}

void grimace(ToolsBehavior& behavior) {
  behavior.child->face->newEmotion(Emotions::E_GREZIA_DANTI, true, 1);
}

}  // namespace

void DentistRules::add(ToolRules& rules) {
  rules.add(ItemsType::CLEANER2, &moveCleaner, &dropCleaner);
  // Both cleaners share these handlers; moveCleaner tells them apart by the item type.
  rules.add(ItemsType::CLEANER, &moveCleaner, &dropCleaner);
  rules.add(ItemsType::CLEANER3, &moveWhitening, &dropWhitening);
  rules.add(ItemsType::SYRINGE, nullptr, &dropSyringe);
  rules.add(ItemsType::DENTIST_NAPKIN, nullptr, &dropNapkin);
}

void DentistRules::moveCleaner(ToolsBehavior& behavior, DragItem& tool) {
  BigMouth* mouth = bigMouth(behavior);
  if (!mouth) return;
  auto& particles = *mouth->toothParticle;
  emitAtTip(behavior, *mouth, tool);
  // Starts as true and is withdrawn by the first unclean tooth below. It lives in the rules
  // because dropCleaner reads it after the last move.
  behavior.isCleanTooth = true;
  for (const auto& entry : mouth->yelowToths) {
    // This pass also promotes nearly clean teeth. With a toothTime of 2, a tooth at alpha 0.4 has
    // its fade killed and, if under the tip, restarted for 0.8; one at 0.25 is clean from here on
    // and is skipped by the cleaning step below.
    if (auto* tooth = dynamic_cast<ITooth*>(entry.get())) tooth->stopCleaning();
  }
  const bool brush = tool.type == ItemsType::CLEANER2;
  bool cleaning = false;
  for (const auto& entry : mouth->yelowToths) {
    auto* tooth = dynamic_cast<ITooth*>(entry.get());
    if (!tooth) continue;
    if (!tooth->isClean()) {
      if (under(behavior, *entry, tool)) {
        particles.start();
        tooth->clean();
        tool.startUsig();
        if (!brush) grimace(behavior);
        cleaning = true;
      }
      // Stands outside the hit test: an unclean tooth anywhere in the mouth, even the one being
      // cleaned now, keeps the job open.
      behavior.isCleanTooth = false;
    }
    // The brush foams and sounds on clean teeth too, whereas the other cleaner has an effect on
    // unclean ones only.
    if (brush && under(behavior, *entry, tool)) {
      particles.start();
      SoundManager::playSound("Dantu_sepetukas", 1, 0, true);
      cleaning = true;
    }
  }
  if (!cleaning) {
    particles.stop();
    tool.stopUsig();
  }
  // Comes after the pass over the teeth, so it overrides particles that the brush has just started
  // on a clean tooth.
  if (behavior.isCleanTooth) {
    tool.stopUsig();
    particles.stop();
    tool.finished = true;
  }
  behavior.eyesSayNo(tool);
}

void DentistRules::dropCleaner(ToolsBehavior& behavior, DragItem&) {
  if (BigMouth* mouth = bigMouth(behavior)) mouth->toothParticle->stop();
  stopLoops();
  // The table moves on at the release, not at the moment the last tooth becomes clean.
  if (behavior.isCleanTooth) Scene::dentistTable->setState(2);
}

void DentistRules::moveWhitening(ToolsBehavior& behavior, DragItem& tool) {
  BigMouth* mouth = bigMouth(behavior);
  if (!mouth) return;
  bool allFree = true;
  for (const auto& entry : mouth->yelowToths) {
    // The caries state belongs to Tooth itself and not to ITooth, hence the narrower cast than in
    // moveCleaner.
    auto* tooth = dynamic_cast<Tooth*>(entry.get());
    if (!tooth) continue;
    tooth->stopCleaning2();
    // Teeth without caries have carFree set from the start, so only sick ones hold up the finish.
    allFree = allFree && tooth->carFree;
  }
  if (allFree) tool.finished = true;
  auto& particles = *mouth->toothParticle;
  emitAtTip(behavior, *mouth, tool);
  bool cleaning = false;
  for (const auto& entry : mouth->yelowToths) {
    auto* tooth = dynamic_cast<Tooth*>(entry.get());
    if (!tooth || tooth->carFree) continue;
    if (under(behavior, *tooth, tool)) {
      tool.startUsig();
      particles.start();
      tooth->clean2();
      cleaning = true;
      grimace(behavior);
    }
    behavior.isCleanTooth = false;
  }
  if (!cleaning) {
    particles.stop();
    tool.stopUsig();
  }
  // The bad tooth has its own reaction, which replaces the usual eyesSayNo for this move.
  if (mouth->badTooth->hit(*behavior.tipIn(*mouth, tool))) {
    behavior.child->face->newEmotion(Emotions::E_NO_UZSIMERKUSI, true, 1);
    patient::CursorMovement::sayNo();
  } else {
    behavior.eyesSayNo(tool);
  }
}

void DentistRules::dropWhitening(ToolsBehavior& behavior, DragItem& tool) {
  tool.stopUsig();
  // Every release of a cleaner ends its loops, also the idle loop the stop just started.
  stopLoops();
  BigMouth* mouth = bigMouth(behavior);
  if (!mouth) return;
  for (const auto& entry : mouth->yelowToths) {
    // Without this pass a shrink in progress would run to its end although the drill has been let
    // go.
    if (auto* tooth = dynamic_cast<Tooth*>(entry.get())) tooth->stopCleaning2();
  }
}

void DentistRules::dropSyringe(ToolsBehavior& behavior, DragItem& tool) {
  // A reference cast throws when the tool is not a syringe, so nothing below has to check for
  // null.
  auto& syringe = dynamic_cast<items::SyringeDrag&>(tool);
  BigMouth* mouth = bigMouth(behavior);
  // Before the mouth is open there is no outline to drop it on.
  if (!syringe.isMoveable || !mouth) return;
  if (!mouth->syringe_hit->hit(*behavior.tipIn(*mouth, tool))) return;
  // Blocks a second drop of the same syringe; the drag is then ended before the mouth takes the
  // tool.
  syringe.isMoveable = false;
  Scene::dentistTable->stopDragItem(&tool);
  mouth->putSyrenge(&tool);
}

// The dentist body makes no napkin area, and another case's body has none: nothing to land on.
void DentistRules::dropNapkin(ToolsBehavior& behavior, DragItem& tool) {
  auto* body = dynamic_cast<patient::BodyDentist*>(behavior.child->body.get());
  if (!body || !body->napkinArea) return;
  if (body->napkinArea->hit(*behavior.tipIn(*body, tool))) body->showNapkin();
}

}  // namespace clinic::scene
