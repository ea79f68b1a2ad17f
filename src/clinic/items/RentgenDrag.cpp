/*
 * Runs the switch-on of the X-ray view as timed steps that begin at the pick-up. startDrag
 * enlarges the screen and plays the clip, switchOn shows the mask after 0.2 s, and the clip's fade
 * starts at 0.5 s and ends in dropAnimation. The clip's alpha also serves as the record of the
 * first pick-up.
 */
#include "clinic/items/RentgenDrag.h"

#include "clinic/items/ItemsType.h"
#include "clinic/patient/BodyRentgenBlack.h"
#include "clinic/patient/Child.h"
#include "clinic/patient/Pictures.h"
#include "clinic/scene/Scene.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "tools/utils/SoundManager.h"
#include "tools/utils/Time.h"
#include "tween/BasicTween.h"

namespace clinic::items {

using patient::Pictures;
using runtime::vars;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(RentgenDrag, "clinic.items::RentgenDrag", c.base<DragItem>())

RentgenDrag::RentgenDrag() {
  type = ItemsType::RENTGEN;
  makeGraphics();
}

void RentgenDrag::makeGraphics() {
  dragSprite = runtime::make<engine::display::Sprite>();
  addChild(dragSprite.get());
  // Added before the screen and the handle, so both are drawn over the clip.
  tvani = Pictures::clip("tv/tv", 25);
  Pictures::scale(*tvani, 1.3);
  tvani->setX(-36);
  tvani->setY(-31);
  dragSprite->addChild(tvani.get());
  if (auto* juggler = engine::core::Engine::juggler()) juggler->add(tvani);
  tvani->stop();
  auto screen = Pictures::centred("rentgenttv", 0.7);
  dragSprite->addChild(screen.get());
  auto handle = Pictures::image("rentgenttv_hand");
  Pictures::scale(*handle, 0.7);
  handle->setX(-323);
  handle->setY(-91.5);
  dragSprite->addChild(handle.get());
  Pictures::scale(*dragSprite, 0.8);
}

void RentgenDrag::startDrag(const platform::geom::Point&) {
  BasicTween::killTweensOf(dragSprite);
  BasicTween::killTweensOf(runtime::Ref<RentgenDrag>(this));
  BasicTween::to(dragSprite, 0.2, vars({{"scaleX", 1.2}, {"scaleY", 1.2}, {"alpha", 1}}));
  // The screen's window sits at a fixed point, wherever it is held.
  hitPoint = runtime::make<platform::geom::Point>(5, 5);
  tvani->play();
  // The delay equals the length of the growth tween, so the view comes on when the screen reaches
  // full size.
  tools::utils::Time::delay(runtime::method(this, &RentgenDrag::switchOn), 0.2);
  BasicTween::to(tvani, 0.2,
                 vars({{"alpha", 0},
                       {"delay", 0.5},
                       {"onComplete", runtime::method(this, &RentgenDrag::dropAnimation)}}));
}

void RentgenDrag::switchOn() {
  scene::Scene::child->body_rentgen->maske->setVisible(true);
  // On the first pick-up this runs at 0.2 s, before the fade begins, so alpha is still 1 and the
  // sound plays. Afterwards alpha stays at 0 and later pick-ups are silent.
  if (tvani->alpha() > 0.5) tools::utils::SoundManager::playSound("R_isijungia_rengenas", 1);
}

void RentgenDrag::dropAnimation() {
  if (auto* juggler = engine::core::Engine::juggler()) juggler->remove(tvani.get());
  tvani->removeFromParent(true);
}

void RentgenDrag::dispose() {
  // switchOn reaches into the scene's child, so it must not fire after the tool is gone.
  tools::utils::Time::clearDelay(runtime::method(this, &RentgenDrag::switchOn));
  if (tvani) {
    // Killing the fade first keeps its onComplete from calling dropAnimation later on a disposed
    // tool.
    BasicTween::killTweensOf(tvani);
    dropAnimation();
  }
  DragItem::dispose();
}

}  // namespace clinic::items
