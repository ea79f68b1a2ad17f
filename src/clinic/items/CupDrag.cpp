/*
 * Layers the tea between the back and front of a cup and animates holding, drinking and putting
 * back. startDrag tips the cup; drink runs a five-second tween whose updates lower drinkLevel, and
 * stopDrink halts it. stopDrag fades the cup, after which backHome reads drinkLevel to decide
 * whether it returns. The level is kept between sips, so several short ones add up.
 */
#include "clinic/items/CupDrag.h"

#include "clinic/items/ItemsType.h"
#include "clinic/patient/Child.h"
#include "clinic/scene/Emotions.h"
#include "clinic/scene/Scene.h"
#include "clinic/shell/Game.h"
#include "clinic/table/ColdTable.h"
#include "tools/utils/SoundManager.h"
#include "tools/utils/Time.h"
#include "tween/BasicTween.h"
#include "tween/easing/Linear.h"

namespace clinic::items {

using engine::display::Image;
using runtime::vars;
using tools::utils::SoundManager;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(CupDrag, "clinic.items::CupDrag", c.base<DragItem>())

namespace {

constexpr const char* kLoop = "geria_arbata";

runtime::Ref<Image> picture(const char* texture, double x, double y) {
  auto image = runtime::make<Image>(shell::Game::assets()->getTexture(texture));
  image->setX(x);
  image->setY(y);
  return image;
}

}  // namespace

CupDrag::CupDrag() {
  centerOnTouch = false;
  type = ItemsType::CUP;
  makeGraphics();
  itemSound = "Puodukas_stalas";
}

void CupDrag::makeGraphics() {
  dragSprite = runtime::make<engine::display::Sprite>();
  dragSprite->addChild(picture("cup/back", -1, -18).get());
  // Child order is drawing order: the tea must come after the back and before the front of the
  // cup.
  tea = picture("cup/tea", 14, 10);
  dragSprite->addChild(tea.get());
  dragSprite->addChild(picture("cup/cup", 0, 0).get());
  addChild(dragSprite.get());
  dragSprite->setPivotX(0);
  dragSprite->setPivotY(20);
}

// The cup turns by -0.3 and the tea inside it by +0.3, which cancel out to a level surface.
void CupDrag::startDrag(const platform::geom::Point& touchPoint) {
  SoundManager::playSound("Puodukas_paemimas", 1.0);
  BasicTween::killTweensOf(dragSprite);
  // The tea stays level while the cup tips.
  BasicTween::to(tea, 0.4, vars({{"rotation", 0.3}, {"x", 6}, {"y", 2}}));
  Grab grab;
  grab.dx = -50;
  grab.dy = -75;
  grab.rotation = -0.3;
  grab.tipX = -50;
  grab.tipY = -75;
  pickUp(touchPoint, grab);
}

void CupDrag::drink() {
  // Repeated calls during one sip must not start the tweens and the loop again.
  if (drinking) return;
  drinking = true;
  const auto linear = tween::easing::Linear::easeNone();
  BasicTween::to(tea, 5, vars({{"rotation", 1.2}, {"x", 25}, {"y", 25}, {"ease", linear}}));
  BasicTween::to(dragSprite, 5,
                 vars({{"rotation", -1},
                       {"ease", linear},
                       {"onUpdate", runtime::method(this, &CupDrag::onUpdate)}}));
  startLoop(kLoop, 1.0);
}

void CupDrag::onUpdate() {
  // Counts updates, not seconds: at 60 updates a second, 100 would last about 1.7 s of the 5 s
  // tween. It stops at 0, the value backHome tests for.
  if (drinkLevel > 0) --drinkLevel;
  // Only the cold case's table has steam; the free-play tray's cup may be drunk without one.
  if (drinkLevel > 0) return;
  if (table::ColdTable* cold = scene::Scene::coldTable.get()) cold->prt_smoke->stop();
}

void CupDrag::stopDrink() {
  if (!drinking) return;
  drinking = false;
  // Ending the cup's tween also ends its onUpdate calls, so the level stays where this sip left
  // it.
  BasicTween::killTweensOf(tea);
  BasicTween::killTweensOf(dragSprite);
  SoundManager::fadeVolume(kLoop, 1.0, 0, 0.3);
  // The loop is stopped after the 0.3 s fade, not at once, which would cut the sound off. The
  // callback captures nothing, so it does not depend on the cup still existing.
  tools::utils::Time::delay(runtime::fn([] { SoundManager::stopLoop(kLoop); }), 0.3);
  scene::Scene::child->face->newEmotion(scene::Emotions::ADSIDUSTA, true, 0.5);
}

void CupDrag::stopDrag() {
  BasicTween::killTweensOf(dragSprite);
  BasicTween::killTweensOf(tea);
  BasicTween::to(dragSprite, 0.3,
                 vars({{"alpha", 0}, {"onComplete", runtime::method(this, &CupDrag::backHome)}}));
}

void CupDrag::backHome() {
  // An empty cup stays invisible where it was let go.
  if (drinkLevel == 0) return;
  // Starts small and offset at (50, 80); the tween below then brings the graphic to full size at
  // the origin.
  placeHome(0.2, 50, 80);
  BasicTween::to(dragSprite, 0.3, vars({{"scaleX", 1}, {"scaleY", 1}, {"x", 0}, {"y", 0}}));
  // The same resting position as in makeGraphics, since startDrag and drink both move and turn the
  // tea.
  tea->setX(14);
  tea->setY(10);
  tea->setRotation(0);
  SoundManager::playSound(itemSound, 1.0);
}

void CupDrag::dispose() {
  // The base class ends the tweens of dragSprite but knows nothing of the tea's own.
  if (tea) BasicTween::killTweensOf(tea);
  DragItem::dispose();
}

}  // namespace clinic::items
