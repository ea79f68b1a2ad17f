/*
 * Moves a pupil toward the shared gaze point and fades the redness of an eye. CursorMovement
 * supplies the gaze in this eye's coordinates, and an interval drives healredness until it stops
 * itself. dispose ends that interval and unregisters the eye, so neither source calls a disposed
 * eye.
 */
#include "clinic/patient/EyeBall.h"

#include <algorithm>
#include <cmath>

#include "clinic/patient/CursorMovement.h"
#include "clinic/patient/Pictures.h"
#include "platform/app/Timeouts.h"
#include "tween/BasicTween.h"

namespace clinic::patient {

using runtime::vars;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(EyeBall, "clinic.patient::EyeBall", c.base<engine::display::Sprite>())

EyeBall::EyeBall(bool invert) : invert(invert) {
  auto white = Pictures::centred("white");
  blue = Pictures::image("blue");
  blue->setPivotX(blue->width() / 2);
  blue->setPivotY(blue->height() * 0.6);
  addChild(white.get());
  addChild(blue.get());
}

void EyeBall::update(const platform::geom::Point& newPosition) {
  if (CursorMovement::state().using_inhalator) return;
  const platform::geom::Point& p = CursorMovement::localGaze(*this, newPosition);
  // The arguments are x, y, so the angle is measured from the y axis, and cos gives y while sin
  // gives x. A gaze at (300, 400) is 500 away, capped to 300; divided by 25 that is 12, so the
  // pupil goes to (7.2, 9.6).
  const double a = std::atan2(p.x, p.y);
  dist = std::min(std::hypot(p.x, p.y), 300.0);
  blue->setY(std::cos(a) * dist / 25);
  blue->setX(std::sin(a) * dist / 25);
  if (blue->y() < -3) blue->setY(-3);
}

void EyeBall::updateEq(const EyeBall& eyebal) {
  blue->setY(eyebal.blue->y());
  blue->setX(eyebal.blue->x());
}

void EyeBall::addRed() {
  red = Pictures::centred("red");
  addChild(red.get());
  rednessOn = true;
}

bool EyeBall::healingRed(runtime::Ref<runtime::Function> done) {
  onComplete = std::move(done);
  if (!rednessOn || redInt != 0) return false;
  redInt = platform::app::setInterval(runtime::method(this, &EyeBall::healredness), 20);
  return true;
}

void EyeBall::healredness() {
  red->setAlpha(red->alpha() - 0.02);
  auto lidRed = eyeCover ? eyeCover->redEyesMc : nullptr;
  if (lidRed) lidRed->setAlpha(lidRed->alpha() - 0.02);
  // From alpha 1 this takes about 30 ticks of 20 ms, some 0.6 s; the rest fades in one tween of
  // 0.5 s. The lid's red layer loses the same amount per tick but does not decide the end.
  if (red->alpha() >= 0.4) return;
  BasicTween::to(red, 0.5, vars({{"alpha", 0}}));
  if (lidRed) BasicTween::to(lidRed, 0.5, vars({{"alpha", 0}}));
  rednessOn = false;
  stopHealingRed();
  if (onComplete) onComplete->call(std::span<const runtime::Value>{});
}

void EyeBall::stopHealingRed() {
  platform::app::clearInterval(redInt);
  redInt = 0;
}

void EyeBall::dispose() {
  stopHealingRed();
  CursorMovement::unregisterEye(*this);
  Sprite::dispose();
}

}  // namespace clinic::patient
