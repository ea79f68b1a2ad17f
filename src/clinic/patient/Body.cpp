/*
 * Assembles the torso and two hands from pictures and swings the hands until told to stop.
 * `initObject` calls the virtual `create`, which places the parts according to `Setup`.
 * `startHandsMovemont` then builds one self-restarting timeline per hand with `swing`;
 * `stopHandsMovemont` halts both but keeps them, and `dispose` kills them.
 */
#include "clinic/patient/Body.h"

#include "clinic/patient/Pictures.h"
#include "clinic/shell/Game.h"
#include "clinic/shell/Setup.h"
#include "clinic/shell/setParams.h"
#include "runtime/core/Trace.h"
#include "tween/BasicTween.h"
#include "tween/easing/Quad.h"

namespace clinic::patient {

using runtime::Ref;
using runtime::vars;
using tools::display::EImage;
using tween::BasicTween;
using tween::TweenTimeline;
using tween::easing::Quad;

RUNTIME_DEFINE_CLASS(Body, "clinic.patient::Body", c.base<engine::display::Sprite>())

void Body::initObject() {
  Sprite::initObject();
  create();
}

void Body::create() {
  const auto& setup = shell::Setup::values();
  if (setup.isAfro) {
    auto back = Pictures::image("body_dress2_back");
    back->setPivotX(back->width() / 2);
    Pictures::scale(*back, 2.0 / 3);
    addChildAt(back.get(), 0);
  }
  bodyImg = Pictures::image("body_dress2");
  bodyImg->setPivotX(bodyImg->width() / 2);
  Pictures::scale(*bodyImg, 2.0 / 3);
  const double handX = setup.isGirl ? 52.93 : 58.93;
  // The hands are added before the torso so that it covers their inner ends. The left one uses the
  // negated x and a negative scale, which mirrors the same picture.
  rightHandImg = hand(handX, 2.0 / 3);
  leftHandImg = hand(-handX, -2.0 / 3);
  addChild(bodyImg.get());
}

Ref<EImage> Body::hand(double x, double scaleX) {
  auto picture = runtime::make<EImage>(shell::Game::assets()->getTexture("hand"));
  // The pivot is the point that the hand turns about when it swings, and also the point that x and
  // y place.
  picture->setPivotX(45);
  picture->setPivotY(54);
  shell::setParams(
      *picture,
      *vars({{"x", x}, {"y", 97}, {"rotation", 0}, {"scaleX", scaleX}, {"scaleY", 2.0 / 3}}));
  addChild(picture.get());
  return picture;
}

bool Body::hit(const platform::geom::Point& point) {
  return hitTest(point, false) != nullptr;
}

Ref<TweenTimeline> Body::swing(const Ref<EImage>& hand, double away, double rest) {
  auto line = runtime::make<TweenTimeline>();
  line->append(BasicTween::to(hand, 1, vars({{"rotation", away}, {"ease", Quad::easeInOut()}})));
  // The timeline holds the tween and the tween holds this callback, so a strong reference here
  // would form a cycle and keep the timeline alive for ever.
  runtime::WeakRef<TweenTimeline> weak(line.get());
  line->append(BasicTween::to(
      hand, 1,
      vars({{"rotation", rest}, {"ease", Quad::easeInOut()}, {"onComplete", runtime::fn([weak] {
                                                                if (auto l = weak.lock())
                                                                  l->restart();
                                                              })}})));
  return line;
}

void Body::startHandsMovemont() {
  runtime::trace("startHandsMovemont");
  if (rightHandImg) {
    // The rest angle is whatever rotation the hand has at this moment, while the -0.1 passed to
    // `swing` is absolute. From the 0 set by `hand`, the arm moves between 0 and -0.1.
    startPosR = rightHandImg->rotation();
    timeLine = swing(rightHandImg, -0.1, startPosR);
  }
  if (leftHandImg) {
    startPosL = leftHandImg->rotation();
    timeLine2 = swing(leftHandImg, 0.1, startPosL);
  }
}

void Body::stopHandsMovemont() {
  if (timeLine) timeLine->stop();
  if (timeLine2) timeLine2->stop();
}

void Body::dispose() {
  for (Ref<TweenTimeline>* line : {&timeLine, &timeLine2})
    if (*line) (*line)->kill();
  Sprite::dispose();
}

}  // namespace clinic::patient
