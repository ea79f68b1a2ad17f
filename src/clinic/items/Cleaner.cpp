/*
 * Puts a released tool back in two chained steps: stopDrag fades the graphic out, and the end of
 * that fade calls atHome, which places it and tweens it to scale 1 at the origin. Subclasses
 * supply the timing, pose and hooks through home, leaving and arrived.
 */
#include "clinic/items/Cleaner.h"

#include "tools/utils/SoundManager.h"
#include "tween/BasicTween.h"
#include "tween/easing/Back.h"

namespace clinic::items {

using runtime::vars;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(Cleaner, "clinic.items::Cleaner", c.base<DragItem>())

void Cleaner::stopDrag() {
  BasicTween::killTweensOf(dragSprite);
  if (finished) {
    // Its work is done: it fades where it was let go and is not taken up again.
    setTouchable(false);
    BasicTween::to(dragSprite, 0.2, vars({{"alpha", 0}}));
    return;
  }
  BasicTween::to(dragSprite, home().fade,
                 vars({{"alpha", 0}, {"onComplete", runtime::method(this, &Cleaner::atHome)}}));
  // Runs at once, while the fade is still going; arrived waits for atHome.
  leaving();
}

void Cleaner::atHome() {
  const Home h = home();
  // Sets the start pose, so it must precede the tween below: an offset of −40 makes the graphic
  // slide from (−40, −40) to (0, 0).
  placeHome(0.2, h.offset, h.offset, h.rotation);
  arrived();
  BasicTween::to(dragSprite, 0.3,
                 vars({{"scaleX", 1},
                       {"scaleY", 1},
                       {"x", 0},
                       {"y", 0},
                       {"ease", tween::easing::Back::easeOut()}}));
  tools::utils::SoundManager::playSound(itemSound, 1);
}

}  // namespace clinic::items
