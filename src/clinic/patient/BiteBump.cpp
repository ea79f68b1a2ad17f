/*
 * Models a sting that is dragged out of a swelling, and the swelling's shrinking under cream.
 * While the sting is in, `pull` moves it only along x and with resistance; once it passes
 * `maxPull`, `comeLoose` sets `removed` and the same drag carries it freely. `release` then either
 * springs it back or fades it out. `clear` works only after `removed` is set, and both stages
 * notify the honey table, which must exist by then.
 */
#include "clinic/patient/BiteBump.h"

#include <algorithm>

#include "clinic/patient/Pictures.h"
#include "clinic/scene/Scene.h"
#include "clinic/table/HoneyTable.h"
#include "engine/events/TouchPhase.h"
#include "tools/utils/SoundManager.h"
#include "tween/BasicTween.h"

namespace clinic::patient {

using engine::events::TouchPhase;
using platform::geom::Point;
using runtime::Ref;
using runtime::vars;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(BiteBump, "clinic.patient::BiteBump", c.base<engine::display::Sprite>())

namespace {

// An invisible pad that still takes part in hit tests.
Ref<engine::display::Image> pad() {
  auto image = Pictures::image("kvd");
  image->setAlpha(0);
  return image;
}

}  // namespace

BiteBump::BiteBump() {
  createSplinter();
  createActions();
}

Ref<BiteBump> BiteBump::addTo(engine::display::Sprite& holder, double x, double y, double rotation,
                              double scale) {
  auto bump = runtime::make<BiteBump>();
  holder.addChild(bump.get());
  bump->setX(x);
  bump->setY(y);
  bump->setScaleY(scale);
  bump->setScaleX(scale);
  bump->setRotation(rotation);
  // The table's list shares ownership, so the bump stays alive there even after it leaves the
  // display tree.
  scene::Scene::honeyTable->bumps.push_back(bump);
  return bump;
}

void BiteBump::createSplinter() {
  auto area = pad();
  Pictures::scale(*area, 2.5);
  area->setX(-20);
  area->setY(-20);
  addChild(area.get());
  auto sting = Pictures::image("splinter");
  splinter = runtime::make<engine::display::Sprite>();
  sting->setPivotY(sting->height() * 0.5);
  splinter->addChild(sting.get());
  wound = Pictures::centred("bump");
  addChild(wound.get());
  wound->setX(-4);
  wound->setTouchable(false);
  // The order of adding matters: the sting lies above the swelling and below `bump_over`, which
  // hides its embedded end. Both pictures ignore touches so that they do not block the sting.
  addChild(splinter.get());
  bump_over = Pictures::centred("bump_over");
  addChild(bump_over.get());
  bump_over->setX(4);
  bump_over->setY(1);
  bump_over->setTouchable(false);
  // The invisible pad is a child of the sting, so it moves along and makes the thin picture easier
  // to grab.
  auto grab = pad();
  splinter->addChild(grab.get());
  grab->setPivotY(grab->height() * 0.5);
  grab->setScaleY(2);
  grab->setScaleX(3);
}

void BiteBump::createActions() {
  splinter->addEventListener(engine::events::TouchEvent::TOUCH,
                             runtime::method(this, &BiteBump::onTouch));
}

void BiteBump::onTouch(engine::events::TouchEvent* event) {
  const auto touches = event->getTouches(splinter.get());
  if (touches.empty()) return;
  engine::events::Touch& touch = *touches.front();
  const Ref<Point> location = touch.getLocation(this);
  if (touch.phase() == TouchPhase::BEGAN) {
    moveState = 1;
    // The grab point is kept in the sting's own coordinates, while `location` is in the bump's;
    // `pull` subtracts one from the other.
    localPos = touch.getLocation(splinter.get());
    BasicTween::to(splinter, 0.3, vars({{"scaleX", 1.2}, {"scaleY", 1.2}}));
  }
  if (touch.phase() == TouchPhase::MOVED && moveState == 1) pull(*location);
  if (touch.phase() == TouchPhase::ENDED) release();
}

void BiteBump::pull(const Point& location) {
  if (removed) {
    splinter->setX(location.x - localPos->x);
    splinter->setY(location.y - localPos->y);
    return;
  }
  // Only a pull along the sting's own axis counts.
  const double amount = std::max(0.0, (location.x - localPos->x) * 0.3);
  splinter->setX(amount);
  if (amount >= maxPull) comeLoose();
}

void BiteBump::comeLoose() {
  // Set before the table is told, so that its check already finds this sting out.
  removed = true;
  // Adding a present child again brings it to the front: first the sting within the bump, then the
  // bump among its siblings.
  addChild(splinter.get());
  if (parent()) parent()->addChild(this);
  scene::Scene::honeyTable->checkBumps();
  if (bump_over && bump_over->parent() == this) {
    removeChild(bump_over.get());
    bump_over->dispose();
  }
  BasicTween::to(wound, 1, vars({{"scaleX", 0.8}, {"scaleY", 0.8}}));
  tools::utils::SoundManager::playSound("splinter_pop", 1, 0, false);
}

void BiteBump::release() {
  moveState = 0;
  if (!removed) {
    BasicTween::to(splinter, 0.2, vars({{"x", 0}, {"scaleX", 1}, {"scaleY", 1}}));
    return;
  }
  splinter->removeEventListener(engine::events::TouchEvent::TOUCH,
                                runtime::method(this, &BiteBump::onTouch));
  // The callback holds its own reference, so the sting lives until the fade ends.
  Ref<engine::display::Sprite> sting = splinter;
  BasicTween::to(sting, 0.5, vars({{"alpha", 0}, {"onComplete", runtime::fn([sting] {
                                                    sting->removeFromParent();
                                                    sting->dispose();
                                                  })}}));
}

void BiteBump::clear() {
  if (!removed || cleared) return;
  // Each call takes 0.01 off the scale. From the 0.8 that `comeLoose` tweens to, it takes about
  // ten or eleven calls to fall below 0.7, after which `cleared` blocks further steps.
  const double s = wound->scaleX() - 0.01;
  wound->setScaleY(s);
  wound->setScaleX(s);
  if (wound->scaleX() < 0.7) {
    cleared = true;
    BasicTween::to(wound, 0.3, vars({{"alpha", 0}, {"scaleX", 0.2}, {"scaleY", 0.2}}));
    scene::Scene::honeyTable->checkBumps2();
  }
}

void BiteBump::dispose() {
  // `release` fades the same object that `splinter` points to, so this covers that tween too.
  BasicTween::killTweensOf(splinter);
  BasicTween::killTweensOf(wound);
  Sprite::dispose();
}

}  // namespace clinic::patient
