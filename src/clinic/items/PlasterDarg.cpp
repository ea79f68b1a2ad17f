/*
 * Cycles one box through its colours: createNewPaslter builds the resting clip of the next colour,
 * startDrag plays it with a looped sound, and stopDrag fades the sprite out. When that fade
 * completes, returned puts the box home, builds the next colour and runs the callback that
 * startDrag had set aside. The colour state is a single static object, so every instance advances
 * the same counter.
 */
#include "clinic/items/PlasterDarg.h"

#include "clinic/shell/Game.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "tools/utils/SoundManager.h"
#include "tween/BasicTween.h"

namespace clinic::items {

using tools::utils::SoundManager;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(PlasterDarg, "clinic.items::PlasterDarg", c.base<DragItem>())

namespace {

struct Look {
  const char* sound;
  const char* clip;
  double fps;
  int restFrame;
  const char* texture;
};

// Rows are picked by id - 1, so their order is the colour order, and their number must match the
// wrap limit of 5 in createNewPaslter.
constexpr Look kColours[] = {
    {"P_pleistriukas_geltonas", "plastersbox/geltonas", 8, 1, "plastersbox/geltonas2"},
    {"P_pleistriukas_melynas", "plastersbox/melynas", 9, 2, "plastersbox/melynas3"},
    {"P_pleistriukas_purpurinis", "plastersbox/ruzavas", 9, 2, "plastersbox/ruzavas3"},
    {"P_pleistriukas_tamsei_melynas", "plastersbox/violetas", 9, 2, "plastersbox/violetas3"},
    {"P_pleistriukas_zalias", "plastersbox/zalias", 2, 1, "plastersbox/zalias2"},
};

}  // namespace

// Building a box already moves this state on, because the constructor reaches createNewPaslter
// through makeGraphics.
PlasterDarg::Colour& PlasterDarg::colour() {
  static Colour current;
  return current;
}

PlasterDarg::PlasterDarg() {
  centerOnTouch = false;
  type = "plaster";
  makeGraphics();
}

void PlasterDarg::makeGraphics() {
  dragSprite = runtime::make<engine::display::Sprite>();
  addChild(dragSprite.get());
  createNewPaslter();
  dragSprite->setScaleX(1);
  dragSprite->setScaleY(1);
  marker = runtime::make<tools::display::Marker>();
  // An invisible pad that widens the area the box can be taken by.
  auto pad = runtime::make<engine::display::Image>(shell::Game::assets()->getTexture("kvd"));
  pad->setWidth(170);
  pad->setX(-95);
  pad->setHeight(150);
  pad->setAlpha(0);
  addChild(pad.get());
}

void PlasterDarg::createNewPaslter() {
  dropClip();
  Colour& c = colour();
  // The id stays within 1 to 5: the initial 0 becomes 1 and picks row 0, while 5 becomes 6 and
  // wraps back to 1.
  if (++c.id > 5) c.id = 1;
  const Look& look = kColours[c.id - 1];
  sound = look.sound;
  c.texture = look.texture;
  mc = runtime::make<engine::display::MovieClip>(shell::Game::assets()->getTextures(look.clip),
                                                 look.fps);
  // Stopped before it joins the juggler, so the clip rests on its restFrame until startDrag plays
  // it.
  mc->stop();
  mc->setCurrentFrame(look.restFrame);
  if (auto* juggler = engine::core::Engine::juggler()) juggler->add(mc);
  mc->setLoop(true);
  dragSprite->addChild(mc.get());
  dragSprite->setPivotX(dragSprite->width() / 2);
  dragSprite->setPivotY(dragSprite->height() / 2);
}

// Does nothing on the first build, when there is no clip yet. It leaves mc set, and
// createNewPaslter then replaces it.
void PlasterDarg::dropClip() {
  if (!mc) return;
  if (auto* juggler = engine::core::Engine::juggler()) juggler->remove(mc.get());
  mc->removeFromParent();
}

void PlasterDarg::startDrag(const platform::geom::Point& point) {
  // Taken while it still rises out of its box, it follows the finger, not the rise.
  BasicTween::killTweensOf(runtime::Ref<PlasterDarg>(this));
  // Saved only while onstt is empty, so later drags keep the callback of the first one. Clearing
  // onStopDrag below keeps the drop itself from running it.
  if (!onstt) onstt = onStopDrag;
  mc->play();
  onStopDrag.reset();
  touchPoint = runtime::make<platform::geom::Point>(point.x, point.y);
  Grab grab;
  grab.dy = -100;
  grab.scale = 1.5;
  grab.duration = 0.2;
  grab.tipY = -50;
  grab.untouchable = true;
  pickUp(point, grab);
  startLoop(sound, 1.0);
}

void PlasterDarg::stopDrag() {
  stopLoop(sound);
  // A tween still running on the sprite would compete with the fade.
  BasicTween::killTweensOf(dragSprite);
  BasicTween::to(
      dragSprite, 0.2,
      runtime::vars({{"alpha", 0}, {"onComplete", runtime::method(this, &PlasterDarg::returned)}}));
}

// Home at once with the next colour; the table's callback may then take the box away.
void PlasterDarg::returned() {
  placeHome(1);
  mc->stop();
  mc->setCurrentFrame(1);
  createNewPaslter();
  // createNewPaslter has already moved the counter, so during this call colour() describes the new
  // plaster in the box, not the one just dropped.
  if (onstt) (*onstt)(runtime::null);
}

void PlasterDarg::dispose() {
  dropClip();
  onstt.reset();  // the table's callback, bound to the table that holds this tool
  DragItem::dispose();
}

}  // namespace clinic::items
