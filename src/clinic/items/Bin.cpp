/*
 * Builds a bin from a back, a front and a lid clip, and throws display objects into it. prepare
 * counts an item ahead and opens the lid; putInside locks the bin against taps, makes the item a
 * child and tweens it along a bezier path. Halfway through, addtop lifts the front over the item,
 * and swallowed removes it at the end. itemCount holds what is announced or flying, inFlight_ only
 * what is flying, and the lid closes when itemCount falls to zero.
 */
#include "clinic/items/Bin.h"

#include <algorithm>

#include "clinic/shell/Game.h"
#include "clinic/shell/setParams.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "runtime/core/Array.h"
#include "tools/utils/DisplayObjectUtil.h"
#include "tools/utils/SoundManager.h"
#include "tools/utils/Time.h"
#include "tools/utils/TouchUtil.h"
#include "tween/BasicTween.h"
#include "tween/FullTween.h"
#include "tween/easing/Linear.h"
#include "tween/easing/Quad.h"

namespace clinic::items {

using engine::display::DisplayObject;
using engine::display::Image;
using runtime::Ref;
using runtime::vars;
using shell::Game;
using tools::utils::SoundManager;

RUNTIME_DEFINE_CLASS(Bin, "clinic.items::Bin", c.base<engine::display::Sprite>())

Bin::Bin() {
  auto back = runtime::make<Image>(Game::assets()->getTexture("bin/bin_back"));
  bin = runtime::make<Image>(Game::assets()->getTexture("bin/bin"));
  addChild(back.get());
  addChild(bin.get());
  // The back takes its pivot from the front image's width, not its own, so both pictures hang from
  // the same offset.
  back->setPivotX(bin->width() / 2);
  bin->setPivotX(bin->width() / 2);
  back->setPivotY(40);
  bin->setPivotY(40);
  cap = runtime::make<engine::display::MovieClip>(Game::assets()->getTextures("bin/bin_cap_"), 12);
  if (auto* juggler = engine::core::Engine::juggler()) juggler->add(cap);
  cap->setLoop(false);
  cap->stop();
  addChild(cap.get());
  shell::setParams(*cap,
                   *vars({{"x", -75}, {"y", -135}, {"rotation", 0}, {"scaleX", 1}, {"scaleY", 1}}));
  cap->setCurrentFrame(0);
  // The lid's frames leave room above it for the open lid; over that empty room the touches go
  // to what shows there (a sting on the patient's arm). Taps on the bin go to the tap area.
  cap->setTouchable(false);
  tp = runtime::make<Image>(Game::assets()->getTexture("kvd"));
  tp->setAlpha(0);
  shell::setParams(
      *tp,
      *vars({{"x", -75.78}, {"y", -49.31}, {"rotation", 0}, {"scaleX", 9.38}, {"scaleY", 12.5}}));
  addChild(tp.get());
  tools::utils::TouchUtil::addTap(*tp, runtime::method(this, &Bin::onBinTap));
}

// Drives the stopped clip by tweening its frame number, so one call runs the lid both ways: frame
// 2 is open, frame 0 closed.
void Bin::moveCap(int frame) {
  tween::BasicTween::to(
      cap, 0.08, vars({{"currentFrame", frame}, {"ease", tween::easing::Linear::easeNone()}}));
}

void Bin::onBinTap() {
  if (isLocked) return;
  if (isOpen)
    close();
  else
    open();
}

void Bin::open() {
  if (isOpen) return;
  isOpen = true;
  moveCap(2);
  SoundManager::playSound("P_deze_atsidaro", 0.7);
}

void Bin::close() {
  if (!isOpen) return;
  isOpen = false;
  moveCap(0);
  addChild(cap.get());
  SoundManager::playSound("P_deze_uzsidaro", 0.7);
}

void Bin::prepare() {
  isOpen = true;
  moveCap(2);
  // After a throw that came first, itemCount and unannounced_ are both 1. The late announcement
  // then only lowers unannounced_ to 0, so a single swallow still closes the lid.
  if (unannounced_ > 0) {
    --unannounced_;
  } else {
    ++itemCount;
  }
  SoundManager::playSound("P_deze_atsidaro", 0.7);
}

void Bin::putInside(DisplayObject* item) {
  if (!item) return;
  isLocked = true;
  // Does nothing when prepare has already opened the lid, but reopens one that a tap has closed
  // since.
  open();
  // An item thrown without an announcement still counts, so the lid closes after it.
  if (itemCount <= inFlight_) ++unannounced_;
  // With two announced and one flying, max(2, 2) keeps 2; with none announced, max(0, 1) raises
  // the count to 1.
  itemCount = std::max(itemCount, ++inFlight_);
  tween::BasicTween::killTweensOf(runtime::Value(Ref<DisplayObject>(item)));
  tools::utils::DisplayObjectUtil::changeParent(*item, *this);
  // Smaller y is higher. An item at −350 keeps −350 as its peak, while one at 50 rises to −200
  // before it drops.
  const double peak = std::min(-200.0, item->y());
  tools::utils::Time::delay(runtime::method(this, &Bin::addtop), 0.5);
  addChild(tp.get());
  auto path = runtime::make<runtime::Array>(std::initializer_list<runtime::Value>{
      vars({{"x", 0}, {"y", peak}}), vars({{"x", 0}, {"y", 40}})});
  // The completion callback holds this reference, so the item stays alive until swallowed has
  // removed it.
  Ref<DisplayObject> held(item);
  tween::FullTween::to(
      held, 1,
      vars({{"bezier", path},
            {"rotation", item->rotation() - 3},
            {"scaleX", item->scaleX() / 5},
            {"scaleY", item->scaleY() / 5},
            {"ease", tween::easing::Quad::easeInOut()},
            {"onComplete", runtime::fn([this, held] { swallowed(held.get()); })}}));
}

void Bin::swallowed(DisplayObject* item) {
  removeChild(item, true);
  --inFlight_;
  if (--itemCount == 0) {
    // An item thrown without ever being announced leaves no announcement to wait for.
    unannounced_ = 0;
    isLocked = false;
    addChild(tp.get());
    close();
  }
  addChild(tp.get());
}

void Bin::addtop() {
  addChild(bin.get());
  addChild(tp.get());
}

void Bin::dispose() {
  if (tp) tools::utils::TouchUtil::removeTap(*tp);
  // The pending delay and the tween callbacks point at this bin, so they are cancelled before the
  // base class tears it down.
  tools::utils::Time::clearDelay(runtime::method(this, &Bin::addtop));
  if (cap) {
    tween::BasicTween::killTweensOf(runtime::Value(cap));
    if (auto* juggler = engine::core::Engine::juggler()) juggler->remove(cap.get());
  }
  // Items in flight are children since putInside, so this loop reaches their throws too and
  // swallowed is not called for them afterwards.
  for (int i = 0; i < numChildren(); ++i) {
    tween::BasicTween::killTweensOf(runtime::Value(Ref<DisplayObject>(getChildAt(i))));
  }
  Sprite::dispose();
}

}  // namespace clinic::items
