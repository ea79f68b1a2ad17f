/*
 * Turns taps on the seated bottle into single pumps. startSpray arms the tap handler, and each
 * accepted tap presses the top, shows the cloud and mist, and asks the nose to heal. Two delayed
 * calls then end the pump: stopSpray at 0.3 s and release at 1.0 s. The flag started locks out
 * further taps and is not cleared anywhere in this class.
 */
#include "clinic/items/SeawaterDrag.h"

#include "clinic/items/ItemsType.h"
#include "clinic/patient/Child.h"
#include "clinic/scene/Particles.h"
#include "clinic/scene/Scene.h"
#include "clinic/shell/Game.h"
#include "tools/utils/SoundManager.h"
#include "tools/utils/Time.h"
#include "tools/utils/TouchUtil.h"
#include "tween/BasicTween.h"
#include "tween/easing/Cubic.h"

namespace clinic::items {

using engine::display::Image;
using runtime::vars;
using tools::utils::SoundManager;
using tools::utils::Time;
using tween::BasicTween;
using tween::easing::Cubic;

RUNTIME_DEFINE_CLASS(SeawaterDrag, "clinic.items::SeawaterDrag", c.base<DragItem>())

namespace {

runtime::Ref<Image> picture(const char* texture, double x, double y) {
  auto image = runtime::make<Image>(shell::Game::assets()->getTexture(texture));
  image->setX(x);
  image->setY(y);
  return image;
}

}  // namespace

SeawaterDrag::SeawaterDrag() {
  type = ItemsType::SEAWATER;
  makeGraphics();
  itemSound = "Dezute_stalas";
}

void SeawaterDrag::makeGraphics() {
  dragSprite = runtime::make<engine::display::Sprite>();
  // The y of 110 is the rest position of the top: a tap presses it to 120 and release brings it
  // back.
  top = picture("seawater/seawater_top", -2, 110);
  dragSprite->addChild(top.get());
  dragSprite->addChild(picture("seawater/seawater_bottle", -2, 206).get());
  prt = scene::Particles::createSeawaterParticle();
  prt->setX(33);
  prt->setY(109);
  dragSprite->addChild(prt.get());
  spray = picture("seawater/spray", 11, 27);
  spray->setAlpha(0);
  spray->setScaleX(1.3);
  spray->setScaleY(1.0);
  dragSprite->addChild(spray.get());
  // The pivot is taken after the parts are added because it depends on their combined size. The
  // factor 1.05 puts it slightly below the measured height.
  dragSprite->setPivotX(dragSprite->width() * 0.4);
  dragSprite->setPivotY(dragSprite->height() * 1.05);
  addChild(dragSprite.get());
}

void SeawaterDrag::startDrag(const platform::geom::Point& touchPoint) {
  Grab grab;
  grab.sound = "Bonkute_paemimas";
  grab.tipX = 4;
  grab.tipY = -225;
  grab.untouchable = true;
  pickUp(touchPoint, grab);
}

void SeawaterDrag::stopDrag() {
  // The condition is constantly true, unlike the spoon's, which depends on what is left in it.
  putBack(0.2, [] { return true; });
}

void SeawaterDrag::gotoZero() {
  BasicTween::to(dragSprite, 0.3, vars({{"x", 0}, {"y", 0}, {"alpha", 1}}));
}

void SeawaterDrag::startSpray() {
  tools::utils::TouchUtil::addTap(*this, runtime::method(this, &SeawaterDrag::onTaphandler));
  // startDrag asked for an untouchable grab, so touch has to be enabled again for taps to arrive.
  setTouchable(true);
  active = true;
}

void SeawaterDrag::onTaphandler() {
  // The nose clears `started` when its nose-up gaze ends, so taps come at most every 1.4 s.
  if (!active || started) return;
  started = true;
  prt->start();
  spray->setVisible(true);
  // movePoint runs on each update, so the mist and the cloud travel down with the top.
  BasicTween::to(top, 0.2,
                 vars({{"y", 120},
                       {"ease", Cubic::easeInOut()},
                       {"onUpdate", runtime::method(this, &SeawaterDrag::movePoint)}}));
  BasicTween::to(spray, 0.1, vars({{"alpha", 1}}));
  Time::delay(runtime::method(this, &SeawaterDrag::stopSpray), 0.3);
  SoundManager::playSound("K_purskiklis_trumpas", 1);
  Time::delay(runtime::method(this, &SeawaterDrag::release), 1.0);
  scene::Scene::child->face->nose->heal();
}

void SeawaterDrag::release() {
  spray->setVisible(false);
  BasicTween::to(spray, 0.1, vars({{"alpha", 0}}));
  // There is no onUpdate here, so the mist and the cloud keep their pressed positions until the
  // next tap.
  BasicTween::to(top, 0.2, vars({{"y", 110}, {"ease", Cubic::easeInOut()}}));
}

// Hides the cloud at once but leaves its alpha for release to bring back to 0, from where the next
// tap fades it in.
void SeawaterDrag::stopSpray() {
  prt->stop();
  spray->setVisible(false);
}

void SeawaterDrag::movePoint() {
  // With the top fully pressed at 120, the mist sits at 120 and the cloud at 60.
  prt->setY(top->y());
  spray->setY(top->y() - 60);
}

void SeawaterDrag::dispose() {
  // Both delayed calls use the parts of this bottle, so they are cancelled before the base class
  // tears it down.
  Time::clearDelay(runtime::method(this, &SeawaterDrag::stopSpray));
  Time::clearDelay(runtime::method(this, &SeawaterDrag::release));
  for (auto* part : {top.get(), spray.get()}) {
    if (part) BasicTween::killTweensOf(runtime::Ref<Image>(part));
  }
  // The mist is the visit's shared effect; the scene releases it.
  if (prt && prt->parent()) prt->parent()->removeChild(prt.get());
  DragItem::dispose();
}

}  // namespace clinic::items
