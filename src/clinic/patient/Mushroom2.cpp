/*
 * Builds a mushroom from three pictures and turns touches into pulling, coming loose and being
 * binned. onTouch passes movement to pull, which stretches the stem until comeLoose sets removed;
 * after that the same calls drag the mushroom freely and release hands it to the bin. The
 * constructor takes its id from Scene::mushroomTable and adds itself to that table's list, so the
 * table must exist first.
 */
#include "clinic/patient/Mushroom2.h"

#include <array>
#include <cmath>
#include <string>

#include "clinic/patient/Child.h"
#include "clinic/patient/Face.h"
#include "clinic/scene/Scene.h"
#include "clinic/shell/Game.h"
#include "clinic/table/MushromTable.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchPhase.h"
#include "runtime/core/Random.h"
#include "tools/utils/DisplayObjectUtil.h"
#include "tools/utils/SoundManager.h"
#include "tween/BasicTween.h"
#include "tween/easing/Elastic.h"

namespace clinic::patient {

using engine::display::Image;
using engine::events::TouchPhase;
using platform::geom::Point;
using runtime::Ref;
using runtime::vars;
using scene::Scene;
using tools::utils::SoundManager;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(Mushroom2, "clinic.patient::Mushroom2", c.base<engine::display::Sprite>())

namespace {

Ref<Image> picture(const char* texture, double rotation, double x, double y, double scale) {
  auto image = runtime::make<Image>(shell::Game::assets()->getTexture(texture));
  image->setRotation(rotation);
  image->setX(x);
  image->setY(y);
  image->setScaleX(scale);
  image->setScaleY(scale);
  return image;
}

}  // namespace

Mushroom2::Mushroom2() {
  table::MushromTable& table = *Scene::mushroomTable;
  id = table.mushroomId++;
  createMushroom();
  createActions();
  onRemove = runtime::make<signals::Signal>();
  table.mushrooms.push_back(Ref<Mushroom2>(this));
}

void Mushroom2::createActions() {
  mushroom->addEventListener(engine::events::TouchEvent::TOUCH,
                             runtime::method(this, &Mushroom2::onTouch));
}

void Mushroom2::createMushroom() {
  stem = picture("grybo_kotas2", 1.67, 0, 0, 0.8);
  stem->setPivotX(45);
  stem->setPivotY(142);
  auto cap = picture("grybo_galva1", 1.78, 100, -25, 0.6);
  auto foot = picture("grybo_apacia", 1.78, 100, -26, 0.6);
  mushroom = runtime::make<engine::display::Sprite>();
  // Later children are drawn over earlier ones, which puts the cap over the stem and the stem over
  // the foot.
  mushroom->addChild(foot.get());
  mushroom->addChild(stem.get());
  mushroom->addChild(cap.get());
  // The resting size is stored before any pull, since pull and release compute the stem's height
  // from it.
  stem_width = stem->width();
  stem_height = stem->height();
  addChild(mushroom.get());
}

// Turns the mushroom to point at the finger. From (100, 100), a finger at (100, 150) gives
// atan2(50, 0), about 1.57 radians or a quarter turn. Once loose, it keeps its last angle.
void Mushroom2::updateRotation(const Point& point) {
  if (!removed) setRotation(std::atan2(point.y - y(), point.x - x()));
}

void Mushroom2::onTouch(engine::events::TouchEvent* e) {
  engine::events::Touch* touch = e->getTouch(mushroom.get());
  if (!touch) return;
  // Pulling is measured in this sprite's own turned axes, but the angle in the parent's, which
  // don't turn with it.
  Ref<Point> p = touch->getLocation(this);
  Ref<Point> q = touch->getLocation(parent());
  if (touch->phase() == TouchPhase::BEGAN) {
    moveState = 1;
    localPos = touch->getLocation(mushroom.get());
    BasicTween::to(mushroom, 0.3, vars({{"scaleX", 1.2}, {"scaleY", 1.2}}));
    updateRotation(*q);
    SoundManager::playSound("G_Grybas_reakcijos_0" + std::to_string(id), 1, 0);
  } else if (touch->phase() == TouchPhase::MOVED) {
    updateRotation(*q);
    // moveState is 1 between the start and end of a touch, so movement without a press pulls
    // nothing.
    if (moveState == 1) pull(*p);
  } else if (touch->phase() == TouchPhase::ENDED) {
    release();
  }
}

void Mushroom2::pull(const Point& p) {
  if (removed) {
    mushroom->setX(p.x - localPos->x);
    mushroom->setY(p.y - localPos->y);
    return;
  }
  // The mushroom resists by moving 0.3 of the finger's way, and pushing inwards counts as 0. A
  // finger 50 out gives 15: the stem grows by 3 and shifts to -13.5. With maxPull at 20 it comes
  // loose at about 67.
  const double pulled = std::max(0.0, (p.x - localPos->x) * 0.3);
  mushroom->setX(pulled);
  stem->setHeight(stem_height + pulled * 0.2);
  stem->setX(pulled * -0.9);
  if (pulled >= maxPull) comeLoose();
}

void Mushroom2::comeLoose() {
  // Set first, so listeners of onRemove and the table's check already see this mushroom as gone.
  removed = true;
  addChild(mushroom.get());
  // The ear has to be reached through parent() here, because changeParent below makes the table
  // the parent.
  auto* ear = parent();
  ear->addChild(this);
  if (ear->parent()) ear->parent()->addChild(ear);
  SoundManager::playSound("D_bakterijos_sprogsta_05", 1, 0);
  onRemove->dispatch();
  BasicTween::to(
      stem, 0.7,
      vars({{"x", 0}, {"height", stem_height * 0.8}, {"ease", tween::easing::Elastic::easeOut()}}));
  table::MushromTable& table = *Scene::mushroomTable;
  table.chekMushrooms();
  tools::utils::DisplayObjectUtil::changeParent(*this, table);
  table.bin->prepare();
  static const std::array<const char*, 4> kFaces = {"syosena_nustebusi", "eSypsosi",
                                                    "eJaustukasOoo", "eSypsena"};
  // A random 0.6 times four gives 2.4, so index 2.
  const auto pick = static_cast<size_t>(runtime::Random::next() * kFaces.size());
  Scene::child->face->newEmotion(kFaces[pick], true, 1);
}

void Mushroom2::release() {
  moveState = 0;
  if (removed) {
    // A mushroom on its way to the bin must not be grabbed again. Only the inner sprite goes into
    // the bin, not this object.
    mushroom->removeEventListener(engine::events::TouchEvent::TOUCH,
                                  runtime::method(this, &Mushroom2::onTouch));
    Scene::mushroomTable->bin->putInside(mushroom.get());
    return;
  }
  // Let go too early, it springs back to its resting place, size and stem height.
  BasicTween::to(mushroom, 0.2, vars({{"x", 0}, {"y", 0}, {"scaleX", 1}, {"scaleY", 1}}));
  BasicTween::to(stem, 0.2, vars({{"x", 0}, {"height", stem_height}}));
}

}  // namespace clinic::patient
