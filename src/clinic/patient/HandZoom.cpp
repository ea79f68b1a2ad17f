/*
 * Builds the hand's close-up from the tables below and keeps it moving. create adds the picture,
 * the props and the foam emitter and schedules the first twitch; after that moveHand reschedules
 * itself. A twitch changes just addY, which shows when followGaze next places the hand. hit turns
 * a spray position into foam and cleaning, and dispose ends delay, tweens and emitter before it
 * gives up the mask.
 */
#include "clinic/patient/HandZoom.h"

#include "clinic/patient/Foam.h"
#include "clinic/patient/HitBitmap.h"
#include "clinic/patient/Leaf.h"
#include "clinic/patient/Pictures.h"
#include "clinic/patient/PlasterSlots.h"
#include "clinic/patient/Splinter.h"
#include "clinic/scene/ToolsBehavior.h"
#include "clinic/shell/Setup.h"
#include "runtime/core/Random.h"
#include "tools/utils/Time.h"
#include "tween/BasicTween.h"

namespace clinic::patient {

using platform::geom::Point;
using runtime::Ref;
using tools::utils::Time;
using tween::BasicTween;

// The tweens in moveHand name "addY" as their target property, so the two spellings have to agree.
RUNTIME_DEFINE_CLASS(HandZoom, "clinic.patient::HandZoom",
                     c.base<engine::display::Sprite>().accessor("addY", &HandZoom::addY,
                                                                &HandZoom::setAddY))

namespace {

// Row n shows picture "hand_n", so reordering the rows swaps the pictures.
const Galls::Place kGalls[] = {{-7.62, -43.12, 0, 0.57},
                               {19.25, 17.5, 0, 0.57},
                               {-33.12, 48.63, 0, 0.57},
                               {26.5, 66.75, 0, 0.57}};
const Galls::Place kAfroGalls[] = {{-7.61, -45.8, -0.17, 0.57},
                                   {25.62, 10.24, 0, 0.57},
                                   {-28.7, 56.85, 0, 0.57},
                                   {26.3, 73.63, 0, 0.57}};

struct Placement {
  double x, y, rotation;
};
// The afro hand has the first two.
const Placement kSplinters[] = {{10.35, 90.52, 1.32}, {56.21, 54.61, 0.23}, {3.53, 28.42, -0.58}};

struct LeafRow {
  int id;
  double x, y, rotation, scale;
};
// The id, not the row, picks the picture; later rows lie on top of earlier ones.
const LeafRow kLeaves[] = {{3, -9.22, -36.78, 0.39, 0.77},
                           {2, -31.51, 52.28, -0.87, 0.67},
                           {4, 15.26, 14.7, 0.49, 0.73},
                           {1, 19.67, 64.55, 1.81, 0.75}};

const PlasterSlots::Slot kSlots[] = {{-34.95, 49.58, 2.56, 0.41},
                                     {29.21, 64.21, -2.22, 0.36},
                                     {18.62, 14.82, 2, 0.46},
                                     {-10.65, -44.34, -2.99, 0.34}};
const PlasterSlots::Slot kAfroSlots[] = {{-9.37, -44.37, 3.06, 0.34},
                                         {27.49, 9, 2, 0.46},
                                         {-32.36, 55.28, 2.65, 0.41},
                                         {29.86, 69.75, -2.22, 0.36}};

}  // namespace

void HandZoom::initObject() {
  Sprite::initObject();
  // A virtual call from the base constructor would run this class's create even for HandHoney,
  // whose own create is empty.
  create();
}

void HandZoom::create() {
  const bool afro = shell::Setup::values().isAfro;
  image = Pictures::image("hand_zoom");
  bdata = HitBitmap::load("hand_zoom_hit_png");
  if (afro) {
    image->setPivotX(-10);
    image->setPivotY(-9);
  }
  image->setX(-image->width() / 2);
  image->setY(-image->height() / 2);
  addChild(image.get());
  gallArr = Galls::place(*this, "hand_", afro ? std::span(kAfroGalls) : std::span(kGalls));
  auto& splinters = scene::ToolsBehavior::lists().splinters;
  for (size_t i = 0; i < (afro ? 2u : 3u); ++i) {
    auto splinter = runtime::make<Splinter>();
    addChild(splinter.get());
    splinter->setX(kSplinters[i].x);
    splinter->setY(kSplinters[i].y);
    splinter->setRotation(kSplinters[i].rotation);
    splinters.push_back(splinter);
  }
  for (const LeafRow& row : kLeaves) {
    auto leaf = runtime::make<Leaf>(row.id);
    addChild(leaf.get());
    leaf->setX(row.x);
    leaf->setScaleY(row.scale);
    leaf->setScaleX(row.scale);
    leaf->setY(row.y);
    leaf->setRotation(row.rotation);
    splinters.push_back(leaf);
  }
  // A slot lies close to each leaf (slot at 18.62, 14.82, leaf at 15.26, 14.7), so a touchable one
  // could catch the finger meant for the leaf.
  for (const auto& slot :
       PlasterSlots::place(*this, afro ? std::span(kAfroSlots) : std::span(kSlots))) {
    slot->setTouchable(false);
  }
  prt = Foam::create();
  addChild(prt.get());
  Time::delay(runtime::method(this, &HandZoom::moveHand), runtime::Random::next() * 2);
}

// Four tweens take addY to 10, back to 0, to 7 and back again, 1.5 s in all.
void HandZoom::moveHand() {
  timeLine = runtime::make<tween::TweenTimeline>();
  const double steps[][2] = {{10, 0.4}, {0, 0.3}, {7, 0.3}, {0, 0.5}};
  for (const auto& step : steps) {
    timeLine->append(
        BasicTween::to(Ref<HandZoom>(this), step[1], runtime::vars({{"addY", step[0]}})));
  }
  // The wait of 2 to 4 s counts from the start of this twitch, so its 1.5 s are over before
  // timeLine is replaced.
  Time::delay(runtime::method(this, &HandZoom::moveHand), runtime::Random::next() * 2 + 2);
}

void HandZoom::stopHand() {
  if (!timeLine) return;
  timeLine->stop();
  timeLine->kill();
}

void HandZoom::stop() {
  prt->stop();
}

void HandZoom::followGaze(const Point& local) {
  // With addY at 0, a gaze at y 500 moves the hand from 100 to 90.
  setY(100 + addY() - local.y / 50);
  setX(100 + addX - local.x / 50);
}

bool HandZoom::hit(const Point& point) {
  // Subtracting the picture's position gives mask pixels: a picture 200 wide has x -100, so a
  // point at x -30 falls on column 70.
  const bool onHand = HitBitmap::hit(*bdata, point.x - image->x(), point.y - image->y());
  if (Foam::spray(*prt, *this, point, onHand)) drawFoam2(point);
  return onHand;
}

void HandZoom::drawFoam2(const Point& point) {
  Galls::foam(gallArr, *this, point);
}

// The pending delay goes first, or moveHand would start tweens on a disposed hand. HandHoney makes
// neither timeline nor emitter, which stopHand and Foam::release both accept.
void HandZoom::dispose() {
  Time::clearDelay(runtime::method(this, &HandZoom::moveHand));
  stopHand();
  BasicTween::killTweensOf(Ref<HandZoom>(this));
  Foam::release(prt.get());
  Sprite::dispose();
  if (bdata) bdata->dispose();
}

}  // namespace clinic::patient
