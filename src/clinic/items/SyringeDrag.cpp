/*
 * Builds the syringe from layered pictures and runs it through two phases. While it is a tool,
 * startDrag and stopDrag carry it and send it home. moveDent then grows the needle and starts the
 * second phase, in which touches on the plunger go through onTouch to pushed, which slides the
 * plunger and the liquid's mask together. Passing the end calls emptied, which reports through
 * onEmpty, fades the syringe, takes it off its parent and disposes it.
 */
#include "clinic/items/SyringeDrag.h"

#include "clinic/items/ItemsType.h"
#include "clinic/patient/Child.h"
#include "clinic/patient/Pictures.h"
#include "clinic/scene/Emotions.h"
#include "clinic/scene/Scene.h"
#include "engine/events/TouchPhase.h"
#include "engine/extensions/PixelMaskDisplayObject.h"
#include "tools/utils/SoundManager.h"
#include "tween/BasicTween.h"

namespace clinic::items {

using engine::events::TouchEvent;
using engine::events::TouchPhase;
using patient::Pictures;
using runtime::Ref;
using runtime::vars;
using tools::utils::SoundManager;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(SyringeDrag, "clinic.items::SyringeDrag", c.base<DragItem>())

namespace {

// The plunger's end.
constexpr double kEnd = 69;

// Only the vertical pivot moves to the middle, so x still places the left edge; pushed relies on
// that for the plunger.
Ref<engine::display::Image> centredY(const char* texture) {
  auto image = Pictures::image(texture);
  image->setPivotY(image->height() / 2);
  return image;
}

}  // namespace

SyringeDrag::SyringeDrag() : onEmpty(runtime::make<signals::Signal>()) {
  type = ItemsType::SYRINGE;
  makeGraphics();
  itemSound = "Svirkstas_stalas";
}

void SyringeDrag::makeGraphics() {
  dragSprite = runtime::make<engine::display::Sprite>();
  addChild(dragSprite.get());
  dragSprite->addChild(centredY("syringe/syringe_back").get());
  auto masked = runtime::make<engine::extensions::PixelMaskDisplayObject>();
  masked->setX(88);
  masked->setY(-23.5);
  liquid = Pictures::image("syringe/syringe_liquid");
  // The same texture a second time: this copy is the mask and slides, while the liquid itself
  // stays still.
  moske = Pictures::image("syringe/syringe_liquid");
  masked->setMask(moske.get());
  masked->addChild(liquid.get());
  liquid->setX(0);
  dragSprite->addChild(masked.get());
  dent = centredY("syringe/dent");
  dent->setX(-22.72);
  dent->setY(0.5);
  dent->setWidth(1);
  dent->setVisible(false);
  dragSprite->addChild(dent.get());
  mov = centredY("syringe/syringe_move");
  mov->setX(174);
  mov->setY(-1);
  dragSprite->addChild(mov.get());
  top = Pictures::image("syringe/syringe_top");
  top->setX(83.13);
  top->setY(-44.37);
  // The top lies over the plunger, so it must let touches through or it would catch those meant
  // for mov.
  top->setTouchable(false);
  dragSprite->addChild(top.get());
}

void SyringeDrag::startDrag(const platform::geom::Point& grab) {
  Grab g;
  g.sound = "Svirkstas_paemimas";
  g.startScaleRotation = std::make_pair(0.5, 0.0);
  g.dx = -150;
  g.dy = 50;
  g.scale = 1;
  g.rotation = -0.46;
  g.duration = 0.2;
  g.tipX = -150;
  g.tipY = 50;
  g.untouchable = true;
  pickUp(grab, g);
}

// The fade ends any running pick-up tween first. At 0.2 s atHome takes over, and the delayed scale
// tween begins at that same moment.
void SyringeDrag::stopDrag() {
  BasicTween::killTweensOf(dragSprite);
  BasicTween::to(dragSprite, 0.2,
                 vars({{"alpha", 0}, {"onComplete", runtime::method(this, &SyringeDrag::atHome)}}));
  BasicTween::to(dragSprite, 0.3, vars({{"scaleX", 1}, {"scaleY", 1}, {"delay", 0.2}}));
}

void SyringeDrag::atHome() {
  placeHome(0.5);
  SoundManager::playSound(itemSound, 1);
}

void SyringeDrag::movetozero() {
  BasicTween::to(dragSprite, 0.5, vars({{"alpha", 1}, {"x", 0}, {"y", 0}}));
}

void SyringeDrag::gotoZero() {
  BasicTween::to(dragSprite, 0.4, vars({{"x", 0}, {"y", 0}}));
}

void SyringeDrag::moveDent() {
  dent->setVisible(true);
  dent->setX(0);
  BasicTween::to(dent, 0.2, vars({{"width", 10}}));
  initSecontAction();
}

// Touch is switched back on here because the plunger has to receive touches from now on.
void SyringeDrag::initSecontAction() {
  setTouchable(true);
  mov->addEventListener(TouchEvent::TOUCH, runtime::method(this, &SyringeDrag::onTouch));
}

void SyringeDrag::onTouch(TouchEvent* e) {
  const auto touches = e->getTouches(mov.get());
  if (touches.empty()) return;
  engine::events::Touch& t = *touches.front();
  const Ref<platform::geom::Point> loc = t.getLocation(dragSprite.get());
  if (t.phase() == TouchPhase::BEGAN) {
    moveState = 1;
    // Remembers where inside the plunger the finger landed, so the plunger keeps its place under
    // the finger. Grabbed 10 units from its left edge, with the finger now at 160, it goes to 150.
    localPos = t.getLocation(mov.get());
  }
  if (t.phase() == TouchPhase::MOVED && moveState == 1) pushed(loc->x - localPos->x);
}

// Takes the wanted left edge of the plunger in dragSprite's coordinates. A value below 69 finishes
// the injection, while exactly 69 does not. emptied runs before the plunger is moved, so onEmpty's
// listeners run while it is still at its previous place.
void SyringeDrag::pushed(double pos) {
  if (pos < kEnd) {
    pos = kEnd;
    emptied();
  }
  // The plunger only goes in.
  if (pos > mov->x()) pos = mov->x();
  mov->setX(pos);
  // Keeps the mask's right edge 57 units left of the plunger's x. At the starting 174 that edge is
  // at 117, and at the end, 69, it is at 12, so less liquid shows.
  moske->setX(pos - 57 - liquid->width());
  scene::Scene::child->face->newEmotion(scene::Emotions::D_SUSIRAUKUSI, true, 0.5);
}

void SyringeDrag::emptied() {
  // Without this, further moves of the same finger would empty the syringe and dispatch again.
  mov->removeEventListener(TouchEvent::TOUCH, runtime::method(this, &SyringeDrag::onTouch));
  onEmpty->dispatch();
  // The callback's own reference keeps the syringe alive after its parent lets it go, until
  // dispose has run.
  Ref<SyringeDrag> self(this);
  BasicTween::to(self, 0.5, vars({{"alpha", 0}, {"onComplete", runtime::fn([self] {
                                                   if (auto* holder = self->parent())
                                                     holder->removeChild(self.get());
                                                   self->dispose();
                                                 })}}));
  SoundManager::playSound("Svirkstas_baige_leisti", 1);
}

void SyringeDrag::dispose() {
  if (mov)
    mov->removeEventListener(TouchEvent::TOUCH, runtime::method(this, &SyringeDrag::onTouch));
  BasicTween::killTweensOf(Ref<SyringeDrag>(this));
  if (dent) BasicTween::killTweensOf(dent);
  DragItem::dispose();
}

}  // namespace clinic::items
