/*
 * Treats the splinters case with spray and plaster. Each spray move tests the zoomed hand, the
 * face and the body, leaves foam on one of them at most and keeps the spray's sound loop in step
 * with that; letting go stops the foam and checks whether the dirt is gone. A dropped plaster
 * looks for an open place near its tip, closes it and moves a new picture there, then checks
 * whether any place is left open.
 */
#include "clinic/scene/SplintersRules.h"

#include <cmath>

#include "clinic/items/ItemsType.h"
#include "clinic/items/PlasterDarg.h"
#include "clinic/items/PlasterPosition.h"
#include "clinic/patient/BodySplinters.h"
#include "clinic/patient/Child.h"
#include "clinic/scene/ToolsBehavior.h"
#include "clinic/shell/Game.h"
#include "runtime/core/Array.h"
#include "tools/display/EImage.h"
#include "tools/utils/DataUtil.h"
#include "tools/utils/SoundManager.h"
#include "tween/FullTween.h"

namespace clinic::scene {

using items::DragItem;
using patient::BodySplinters;
using platform::geom::Point;
using runtime::Ref;
using tools::utils::SoundManager;

namespace {

constexpr const char* kSprayLoop = "P_purskiklis";

// The child's body may be of another class; then there is no foam to stop and nothing happens.
void stopBody(patient::Child& child) {
  if (auto* body = dynamic_cast<BodySplinters*>(child.body.get())) body->stop();
}

void stopHand(patient::Child& child) {
  if (child.handZoom) child.handZoom->stop();
}

// Runs again on every move over a part, so both calls are repeated while the spray is already on.
void spraying(DragItem& tool) {
  tool.startUsig();
  SoundManager::startLoop(kSprayLoop, 1, "sound");
}

}  // namespace

void SplintersRules::add(ToolRules& rules) {
  rules.add(items::ItemsType::SPRAY, &moveSpray, &dropSpray);
  rules.add(items::ItemsType::PLASTER, nullptr, &putPlaster);
}

// Each part foams where it is hit; the first part hit, in the order hand, face, body, keeps
// its foam and the others stop theirs.
void SplintersRules::moveSpray(ToolsBehavior& rules, DragItem& tool) {
  patient::Child& child = *rules.child;
  patient::Face& face = *child.face;
  // All three parts are tested before one is chosen, because `hit` itself starts the foam. Folding
  // these calls into the conditions below would leave later parts untested.
  const bool onBody = child.body->hit(*rules.tipIn(*child.body, tool));
  const bool onHand = child.handZoom && child.handZoom->hit(*rules.tipIn(*child.handZoom, tool));
  const bool onFace = face.hit(*rules.tipIn(face, tool));
  if (onHand) {
    stopBody(child);
    face.stop();
    spraying(tool);
  } else if (onFace) {
    stopBody(child);
    stopHand(child);
    spraying(tool);
  } else if (onBody) {
    stopHand(child);
    face.stop();
    spraying(tool);
  } else {
    SoundManager::stopLoop(kSprayLoop);
    stopHand(child);
    stopBody(child);
    face.stop();
    tool.stopUsig();
  }
  rules.eyesSayNo(tool);
  auto* body = dynamic_cast<BodySplinters*>(child.body.get());
  // Tested apart from the choice above, so a tip over this area changes the face even when the
  // foam went to the hand.
  if (body && body->stomacArea->hit(*rules.tipIn(*body, tool))) {
    face.newEmotion("eSypsena", true, 0.5);
  }
}

void SplintersRules::dropSpray(ToolsBehavior& rules, DragItem&) {
  patient::Child& child = *rules.child;
  stopHand(child);
  stopBody(child);
  child.face->stop();
  // `checkGalls` may step the table on, so the foam is stopped on all parts first. The tool itself
  // was already stopped by `itemDrop`.
  ToolsBehavior::checkGalls();
  SoundManager::stopLoop(kSprayLoop);
}

void SplintersRules::putPlaster(ToolsBehavior& rules, DragItem& tool) {
  if (rules.plastersPositions.empty()) return;
  // Tip and places are compared on the stage, because the tool and the holders sit in different
  // parents.
  const Ref<Point> tip = tool.parent()->localToGlobal(*ToolsBehavior::tipOf(tool));
  auto slotOf = [](runtime::DynamicObject& entry) {
    return runtime::dynamicRef<items::PlasterPosition>(entry.getProperty("child").asObject());
  };
  slotOf(*rules.plastersPositions.front())->setAlpha(0.2);
  for (const auto& entry : rules.plastersPositions) {
    const Ref<items::PlasterPosition> slot = slotOf(*entry);
    auto holder =
        runtime::dynamicRef<engine::display::Sprite>(entry->getProperty("holder").asObject());
    const Ref<Point> place = holder->localToGlobal(Point(slot->x(), slot->y()));
    // The limit is strict: a place 18 across and 24 down from the tip is exactly 30 away and is
    // passed over, while 18 and 20, about 26.9, is taken.
    if (!slot->isOpen || std::hypot(place->x - tip->x, place->y - tip->y) >= 30) continue;
    slot->setAlpha(0.5);
    // Closed before `checkPlasters` below, which reads `isOpen` and would otherwise still count
    // this place as open.
    slot->isOpen = false;
    auto plaster = runtime::make<tools::display::EImage>(
        shell::Game::assets()->getTexture(items::PlasterDarg::colour().texture));
    const double width = plaster->width(), height = plaster->height();
    // The new picture takes the tool's position within the holder, so the tween starts from where
    // the plaster was let go.
    plaster->setTransformationMatrix(tool.getTransformationMatrix(holder.get()));
    // With the pivot in the middle, the tween's target position centres the picture on the place
    // and it turns about its own centre.
    plaster->setPivotX(width / 2);
    plaster->setPivotY(height / 2);
    const double scale = 1.2 * plaster->scaleX();
    plaster->setScaleX(scale);
    plaster->setScaleY(scale);
    holder->addChild(plaster.get());
    tween::FullTween::to(plaster, 0.3,
                         runtime::vars({{"x", slot->x()},
                                        {"y", slot->y()},
                                        {"rotation", slot->rotation()},
                                        {"scaleX", slot->scaleX() * 1.2},
                                        {"scaleY", slot->scaleY() * 1.2}}));
    // The shared list keeps the picture until the next `ToolsBehavior` is constructed and clears
    // it.
    ToolsBehavior::lists().plastersImg.push_back(plaster);
    const auto labels = runtime::make<runtime::Array>(
        std::initializer_list<runtime::Value>{"eSypsosi", "eSypsosi2"});
    rules.child->face->newEmotion(tools::utils::DataUtil::randomFromArray(*labels).toString(), true,
                                  1);
    SoundManager::playSound("Pleistriukas_prisiklijuoja", 1, 0, false);
    ToolsBehavior::checkPlasters();
    return;
  }
}

}  // namespace clinic::scene
