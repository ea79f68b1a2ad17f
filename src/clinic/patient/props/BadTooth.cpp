/*
 * Builds a tooth from layered pictures and lets it be cleaned, wobbled and pulled out. createVibro
 * makes it touchable and starts the wobble, which resset repeats after a pause. Touches on
 * splinter go through pulled, which at maxPull calls comeLoose; from then on removed is true, the
 * piece follows the finger, and released hands it to the table's bin and fires onRemove. Cleaning
 * runs apart from this, on the alpha of yelow.
 */
#include "clinic/patient/props/BadTooth.h"

#include <algorithm>

#include "clinic/patient/Pictures.h"
#include "clinic/scene/Scene.h"
#include "clinic/scene/ToolsBehavior.h"
#include "clinic/shell/setParams.h"
#include "clinic/table/Table.h"
#include "engine/events/TouchPhase.h"
#include "tools/utils/SoundManager.h"
#include "tools/utils/Time.h"
#include "tween/BasicTween.h"
#include "tween/easing/Cubic.h"

namespace clinic::patient::props {

using engine::events::TouchEvent;
using engine::events::TouchPhase;
using platform::geom::Point;
using runtime::vars;
using tools::utils::SoundManager;
using tools::utils::Time;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(BadTooth, "clinic.patient.props::BadTooth",
                     c.base<engine::display::Sprite>().implements<ITooth>())

namespace {

constexpr const char* KNOCK = "D_dantukas_kliba";

// Raises a null reference error when the scene's table is absent or of another type, so callers
// can use the result unchecked.
table::Table& dentistTable() {
  auto* table = dynamic_cast<table::Table*>(scene::Scene::dentistTable.object());
  if (!table) runtime::throwNullReference();
  return *table;
}

}  // namespace

BadTooth::BadTooth()
    : onRemove(runtime::make<signals::Signal>()), restart_(runtime::fn([this] {
        if (timeline) timeline->restart();
      })) {
  createSplinter();
  setTouchable(false);
}

void BadTooth::createSplinter() {
  bck = Pictures::image("badt_dantena_back");
  bck->setX(-4.5);
  bck->setY(-46);
  addChild(bck.get());
  img = runtime::make<engine::display::Sprite>();
  img->addChild(Pictures::image("badt").get());
  splinter = runtime::make<engine::display::Sprite>();
  // Set while img holds just the tooth picture, so the layers added later do not shift the point
  // it swings about.
  img->setPivotY(img->height() / 2);
  splinter->addChild(img.get());
  addChild(splinter.get());
  smile = Pictures::image("face_smile");
  img->addChild(smile.get());
  shell::setParams(*smile, *vars({{"alpha", 1},
                                  {"x", 48.11},
                                  {"y", -2.39},
                                  {"rotation", 0.76},
                                  {"scaleX", 1},
                                  {"scaleY", 1}}));
  wound = Pictures::image("badt_dantena");
  wound->setPivotY(wound->width() / 2);
  wound->setX(6.5);
  wound->setY(-23.5);
  addChild(wound.get());
  auto grab = Pictures::image("kvd");
  splinter->addChild(grab.get());
  // Half the height before stretching, so the transparent area grows evenly up and down.
  grab->setPivotY(grab->height() / 2);
  grab->setScaleY(2);
  grab->setScaleX(3);
  grab->setAlpha(0);
  yelow = Pictures::image("bad_geltonas");
  img->addChild(yelow.get());
}

void BadTooth::createVibro() {
  setTouchable(true);
  SoundManager::playSound(KNOCK, 1);
  splinter->addEventListener(TouchEvent::TOUCH, runtime::method(this, &BadTooth::onTouch));
  timeline = runtime::make<tween::TweenTimeline>();
  const double angles[] = {-0.05, 0.08, -0.1, 0.1, -0.1, 0.08, -0.05, 0};
  for (double angle : angles) {
    auto v = vars({{"rotation", angle}, {"ease", tween::easing::Cubic::easeInOut()}});
    // The closing angle 0 occurs once, so a pass of 8 swings, 0.8 in all, calls resset a single
    // time.
    if (angle == 0) v->setProperty("onComplete", runtime::method(this, &BadTooth::resset));
    timeline->append(BasicTween::to(img, 0.1, v));
  }
}

void BadTooth::resset() {
  if (toothremoved) return;
  Time::delay(restart_, 1);
  SoundManager::playSound(KNOCK, 1, 1);
}

void BadTooth::onTouch(TouchEvent* event) {
  const auto touches = event->getTouches(splinter.get());
  if (touches.empty()) return;
  engine::events::Touch& touch = *touches.front();
  const runtime::Ref<Point> p = touch.getLocation(this);
  const std::string& phase = touch.phase();
  if (phase == TouchPhase::BEGAN) {
    moveState = 1;
    // Measured inside splinter, while p is measured in the tooth; their difference is where
    // splinter must stand to keep the grabbed point under the finger.
    localPos = touch.getLocation(splinter.get());
    BasicTween::to(img, 0.1, vars({{"x", 10}}));
  } else if (phase == TouchPhase::MOVED && moveState == 1) {
    pulled(*p);
  } else if (phase == TouchPhase::ENDED) {
    moveState = 0;
    released();
  }
}

void BadTooth::pulled(const Point& p) {
  if (removed) {
    splinter->setX(p.x - localPos->x);
    splinter->setY(p.y - localPos->y);
    return;
  }
  // Until it gives way the piece moves by 0.3 of the drag and never below 0: a drag of 30 gives 9,
  // one of 50 gives 15, past the initial maxPull of 12.
  const double pull = std::max(0.0, (p.x - localPos->x) * 0.3);
  splinter->setX(pull);
  if (pull >= maxPull) comeLoose();
}

void BadTooth::comeLoose() {
  // Set first, so the next move takes the free branch of pulled and this runs once.
  removed = true;
  addChild(splinter.get());
  if (auto* holder = parent()) holder->addChild(this);
  scene::ToolsBehavior::checkSplinters();
  SoundManager::playSound("D_dantukas_istraukia", 1);
  BasicTween::killTweensOf(img);
  if (timeline) {
    timeline->stop();
    timeline->kill();
  }
  // A restart may be waiting between two passes, when stopping the timeline alone would not end
  // the wobble.
  Time::clearDelay(restart_);
  removeImages();
  toothremoved = true;
  dentistTable().bin->prepare();
}

void BadTooth::released() {
  if (!removed) {
    BasicTween::to(splinter, 0.2, vars({{"x", 0}, {"scaleX", 1}, {"scaleY", 1}}));
    BasicTween::to(img, 0.3, vars({{"x", 0}}));
    return;
  }
  splinter->removeEventListener(TouchEvent::TOUCH, runtime::method(this, &BadTooth::onTouch));
  dentistTable().bin->putInside(splinter.get());
  onRemove->dispatch();
}

void BadTooth::removeImages() {
  BasicTween::to(bck, 5, vars({{"scaleX", 0.46}, {"scaleY", 0.46}, {"y", -18}}));
  BasicTween::to(wound, 5, vars({{"scaleX", 0.46}, {"scaleY", 0.46}, {"x", -1}, {"y", -9}}));
}

void BadTooth::clean() {
  if (_isClean) return;
  // The time is proportional to the dirt left, so the pace stays even after a pause: alpha 1 takes
  // 2.5, alpha 0.4 takes 1.
  BasicTween::to(yelow, yelow->alpha() * 2.5,
                 vars({{"alpha", 0}, {"onComplete", runtime::fn([this] { _isClean = true; })}}));
}

void BadTooth::stopCleaning() {
  // At 0.3 or less the tooth counts as clean at once, and a running fade is left to finish.
  if (yelow->alpha() > 0.3) {
    BasicTween::killTweensOf(yelow);
  } else {
    _isClean = true;
  }
}

void BadTooth::dispose() {
  Time::clearDelay(restart_);
  // The splinter may be flying into the bin, which owns it by then.
  using Part = runtime::Ref<engine::display::DisplayObject>;
  for (const Part& part : {Part(img), Part(bck), Part(wound), Part(yelow)}) {
    // The fade of yelow ends in a callback that writes to this tooth, so it must not outlive it.
    if (part) BasicTween::killTweensOf(part);
  }
  Sprite::dispose();
  if (timeline) {
    timeline->stop();
    timeline->kill();
    timeline = nullptr;
  }
}

}  // namespace clinic::patient::props
