#include "clinic/patient/HandHoney.h"

#include "clinic/patient/Pictures.h"
#include "clinic/shell/EmbeddedAssets.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "platform/display/ImageCodec.h"
#include "runtime/core/WeakMethod.h"
#include "tools/utils/DragUtil.h"
#include "tween/FullTween.h"

namespace clinic::patient {

using platform::geom::Point;
using runtime::Ref;
using runtime::vars;

RUNTIME_DEFINE_CLASS(HandHoney, "clinic.patient::HandHoney", c.base<HandZoom>())

namespace {

// x, y, rotation, scale. The first and the last bump sit near the right edge of a 2:3 screen;
// their stings point into the hand (π + 0.49 rather than -0.49, π − 0.06 rather than 0.06), or
// the pull would take the finger off the screen.
constexpr double kBumps[][4] = {
    {-1.98, 43.74, 3.63, 1.27},
    {-0.82, -3.23, -1.97, 1},
    {-47.47, -5.84, -1.08, 1},
    {36.22, -48.01, 3.08, 0.83},
};
constexpr double kSirses[][4] = {{7.73, 0.16, 0, 0.7}};
// Where the bees fly to when the pot is picked up, and the curve's control point.
constexpr double kFlightTargets[][2] = {{-500, -200}};
constexpr double kFlightControl[] = {-200, -500};

}  // namespace

HandHoney::HandHoney() {
  image = Pictures::image("hand_zoom");
  bdata = platform::display::ImageCodec::decode(shell::EmbeddedAssets::find("hand_zoom_hit_png"));
  Pictures::scale(*image, 0.8);
  image->setX(-image->width() / 2);
  image->setY(-image->height() / 2);
  addChild(image.get());
  for (const auto& at : kBumps) bump = BiteBump::addTo(*this, at[0], at[1], at[2], at[3]);
  auto pot = runtime::make<HoneyPot>();
  pot->setX(7.38);
  pot->setY(-8.83);
  pot->setRotation(0.31);
  pot->onRemove->addOnce(runtime::weakMethod(this, &HandHoney::letOutSirses));
  createSirses();
  addChild(pot.get());
}

void HandHoney::createSirses() {
  for (const auto& at : kSirses) {
    auto bee = runtime::make<Sirse>();
    addChild(bee.get());
    bee->setX(at[0]);
    bee->setY(at[1]);
    bee->setScaleY(at[3]);
    bee->setScaleX(at[3]);
    bee->setRotation(at[2]);
    tools::utils::DragUtil::initDrag(*bee, false);
    if (auto* juggler = engine::core::Engine::juggler()) juggler->add(bee);
    sirsesMcs.push_back(bee);
  }
}

void HandHoney::letOutSirses() {
  for (size_t i = 0; i < sirsesMcs.size() && i < std::size(kFlightTargets); ++i) {
    const auto& end = kFlightTargets[i];
    auto path = runtime::make<runtime::Array>(std::initializer_list<runtime::Value>{
        vars({{"x", kFlightControl[0]}, {"y", kFlightControl[1]}}),
        vars({{"x", end[0]}, {"y", end[1]}})});
    tween::FullTween::to(sirsesMcs[i], 1.5, vars({{"bezier", path}}));
  }
}

void HandHoney::followGaze(const Point& local) {
  setY(100 - local.y / 200);
  setX(120 - local.x / 200);
}

bool HandHoney::hit(const Point& point) {
  if (!bdata) return false;
  return bdata->hitTest(runtime::make<Point>(0, 0), 0,
                        runtime::make<Point>(point.x - image->x(), point.y - image->y()));
}

void HandHoney::dispose() {
  for (const Ref<Sirse>& bee : sirsesMcs) {
    tween::FullTween::killTweensOf(bee);
    tools::utils::DragUtil::stopDrag(*bee);
  }
  sirsesMcs.clear();
  if (bdata) bdata->dispose();
  bdata.reset();
  HandZoom::dispose();
}

}  // namespace clinic::patient
