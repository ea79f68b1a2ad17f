#include "clinic/patient/BodyHoney.h"

#include "clinic/patient/Foam.h"
#include "clinic/patient/HitBitmap.h"
#include "clinic/patient/Pictures.h"
#include "tween/BasicTween.h"

namespace clinic::patient {

using runtime::vars;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(BodyHoney, "clinic.patient::BodyHoney", c.base<Body>())

namespace {

// x, y, rotation, scale. The first bump sits at the edge of a 2:3 screen; its sting points into
// the screen (π − 2.5 rather than 2.5), or no finger could reach it there.
constexpr double kBumps[][4] = {
    {-161.54, 122.45, 0.64, 0.67},
    {-112.5, 150.58, -0.43, 0.98},
};

}  // namespace

void BodyHoney::create() {
  bodyImg = Pictures::image("body_onhand_dressed");
  bodyImg->setPivotX(bodyImg->width() / 2);
  addChild(bodyImg.get());
  crateSplinters();
  if (prt) addChild(prt.get());
}

void BodyHoney::crateSplinters() {
  bdata = HitBitmap::load("body_onhand_hit_png");
  prt = Foam::create();
  for (const auto& at : kBumps) bump = BiteBump::addTo(*this, at[0], at[1], at[2], at[3]);
}

void BodyHoney::stop() {
  if (prt) prt->stop();
}

void BodyHoney::finalbody() {
  final_body = Pictures::image("body_dressed");
  final_body->setPivotX(final_body->width() / 2);
  addChild(final_body.get());
  final_body->setAlpha(0);
  BasicTween::to(final_body, 0.2, vars({{"alpha", 1}}));
  BasicTween::to(bodyImg, 0.2, vars({{"alpha", 0}, {"delay", 0.1}}));
  BasicTween::to(handZoom, 0.2, vars({{"alpha", 0}, {"delay", 0.1}}));
}

void BodyHoney::dispose() {
  if (final_body) BasicTween::killTweensOf(final_body);
  if (bodyImg) BasicTween::killTweensOf(bodyImg);
  if (handZoom) BasicTween::killTweensOf(handZoom);
  handZoom.reset();
  Foam::release(prt.get());
  Body::dispose();
  if (bdata) bdata->dispose();
}

}  // namespace clinic::patient
