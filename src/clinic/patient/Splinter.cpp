/*
 * Lets a finger pull a splinter out of a wound and drop it in the bin. `onTouch` has two modes,
 * chosen by `removed`: before, moves go to `pullTo`, which shifts `splinter` along x and widens
 * the wound; after, the splinter follows the finger freely. `comeLoose` switches between them in
 * the middle of a drag and hands this object over to the table. Meanwhile a timeline wobbles `img`
 * inside `splinter`, so the wobble and the drag never set the same object's properties.
 */
#include "clinic/patient/Splinter.h"

#include <algorithm>
#include <iterator>

#include "clinic/patient/Child.h"
#include "clinic/patient/Pictures.h"
#include "clinic/scene/Scene.h"
#include "clinic/scene/ToolsBehavior.h"
#include "clinic/shell/Setup.h"
#include "clinic/table/SplinterTable.h"
#include "engine/events/TouchPhase.h"
#include "runtime/core/Array.h"
#include "runtime/core/Random.h"
#include "runtime/core/WeakMethod.h"
#include "tools/utils/DataUtil.h"
#include "tools/utils/DisplayObjectUtil.h"
#include "tools/utils/SoundManager.h"
#include "tools/utils/Time.h"
#include "tween/BasicTween.h"
#include "tween/easing/Cubic.h"

namespace clinic::patient {

using engine::events::TouchEvent;
using engine::events::TouchPhase;
using platform::geom::Point;
using runtime::Ref;
using runtime::vars;
using tools::utils::Time;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(Splinter, "clinic.patient::Splinter",
                     c.base<engine::display::Sprite>().variable("removed", &Splinter::removed))

Splinter::Splinter()
    : restart_(runtime::fn([this] {
        if (timeline) timeline->restart();
      })) {
  maxPull = 12;
  createSplinter();
  createActions();
}

void Splinter::createSplinter() {
  img = Pictures::image("splinter");
  Pictures::scale(*img, 0.5);
  splinter = runtime::make<engine::display::Sprite>();
  img->setPivotY(img->height() / 2);
  splinter->addChild(img.get());
  addChild(splinter.get());
  wound = Pictures::image(shell::Setup::values().isAfro ? "splinter_wound_afro"
                                                        : "splinter_wound_girl");
  wound->setPivotY(wound->width() / 2);
  // With the pivot at the left edge, a greater width stretches the wound toward +x only, after the
  // splinter.
  wound->setPivotX(0);
  wound->setWidth(4);
  addChild(wound.get());
  // An invisible pad that widens the area the finger can take the splinter by.
  auto pad = Pictures::image("kvd");
  pad->setX(0);
  pad->setPivotY(pad->height() / 2);
  pad->setScaleY(3);
  pad->setScaleX(3.2);
  pad->setAlpha(0);
  splinter->addChild(pad.get());
  createVibro();
}

void Splinter::createActions() {
  splinter->addEventListener(TouchEvent::TOUCH, runtime::method(this, &Splinter::onTouch));
}

// Chains eight turns of 0.1 s, ending at 0. The first waits 4 to 9 s; that delay is drawn once per
// call, so several splinters wobble out of step.
void Splinter::createVibro() {
  timeline = runtime::make<tween::TweenTimeline>();
  const double angles[] = {-0.05, 0.08, -0.08, 0.08, -0.08, 0.08, -0.05, 0};
  for (size_t i = 0; i < std::size(angles); ++i) {
    auto v = vars({{"rotation", angles[i]}, {"ease", tween::easing::Cubic::easeInOut()}});
    if (i == 0) v->setProperty("delay", 4 + 5 * runtime::Random::next());
    if (i + 1 == std::size(angles))
      v->setProperty("onComplete", runtime::weakMethod(this, &Splinter::resset));
    timeline->append(BasicTween::to(img, 0.1, v));
  }
}

// `restart_` captures a bare `this`, so a pending delay has to be cleared by `endWobble` before
// the object goes away.
void Splinter::resset() {
  Time::delay(restart_, 1);
}

void Splinter::onTouch(TouchEvent* event) {
  const auto touches = event->getTouches(splinter.get());
  if (touches.empty()) return;
  auto& touch = *touches.front();
  const Ref<Point> p = touch.getLocation(this);
  const std::string& phase = touch.phase();
  if (phase == TouchPhase::BEGAN) {
    moveState = 1;
    // The grab point is kept in the splinter's own space, while `p` is in this object's space;
    // their difference is where the splinter's origin belongs.
    localPos = touch.getLocation(splinter.get());
    BasicTween::to(splinter, 0.3, vars({{"scaleX", 1.2}, {"scaleY", 1.2}}));
  } else if (phase == TouchPhase::MOVED && moveState == 1) {
    if (removed) {
      splinter->setX(p->x - localPos->x);
      splinter->setY(p->y - localPos->y);
    } else {
      pullTo(*p);
    }
  } else if (phase == TouchPhase::ENDED) {
    moveState = 0;
    released();
  }
}

// Only a pull along the splinter's own +x counts.
void Splinter::pullTo(const Point& p) {
  // Three tenths of the finger's travel counts, and a push the other way gives 0. Grabbed at 10
  // with the finger at 30, the pull is 6 and the wound 10 wide; `maxPull` of 12 is reached at 50.
  const double pull = std::max(0.0, (p.x - localPos->x) * 0.3);
  splinter->setX(pull);
  wound->setWidth(pull + 4);
  if (pull >= maxPull) comeLoose();
}

void Splinter::released() {
  if (removed) {
    // The listener goes first, so the splinter can't be taken out of the bin again.
    splinter->removeEventListener(TouchEvent::TOUCH, runtime::method(this, &Splinter::onTouch));
    table::SplinterTable::current().bin->putInside(splinter.get());
    return;
  }
  BasicTween::to(wound, 0.2, vars({{"width", 4}}));
  BasicTween::to(splinter, 0.2, vars({{"x", 0}, {"scaleX", 1}, {"scaleY", 1}}));
}

void Splinter::comeLoose() {
  // Set first, so that later moves of this drag take the free branch and `comeLoose` runs only
  // once.
  removed = true;
  BasicTween::to(wound, 0.2, vars({{"scaleX", 1}, {"scaleY", 1}, {"alpha", 0}}));
  // Adding again raises the splinter above the wound, and the next line raises this object above
  // its siblings.
  addChild(splinter.get());
  parent()->addChild(this);
  scene::Scene::child->stopHeadMove();
  if (!scene::ToolsBehavior::checkSplinters()) {
    table::SplinterTable::current().react(kReactions, 0.8);
  }
  const auto sounds = runtime::make<runtime::Array>(std::initializer_list<runtime::Value>{
      "P_rakstis_01", "P_rakstis_02", "P_rakstis_03", "P_rakstis_04", "P_rakstis_05"});
  tools::utils::SoundManager::playSound(tools::utils::DataUtil::randomFromArray(*sounds).toString(),
                                        1);
  endWobble();
  table::SplinterTable& table = table::SplinterTable::current();
  Time::delay(runtime::method(table.bin.get(), &items::Bin::prepare), 0.6);
  // Comes last, since the steps above still work with the old parent.
  tools::utils::DisplayObjectUtil::changeParent(*this, table);
}

// Both steps are needed: between two wobbles only the delayed restart is pending, and during one
// only the timeline is running.
void Splinter::endWobble() {
  Time::clearDelay(restart_);
  if (timeline) timeline->kill();
}

void Splinter::dispose() {
  endWobble();
  BasicTween::killTweensOf(wound);
  BasicTween::killTweensOf(splinter);
  Sprite::dispose();
}

}  // namespace clinic::patient
