/*
 * Replaces the arm pictures of the base with two still hands and a broken leg lying over the
 * torso, and makes no swing timeline. The base's `putGyps()` still takes the cast, but reads the
 * end pose from this class's `castPose()` and finishes in its `createBintas()`, where a single
 * bandage appears as the cast fades.
 */
#include "clinic/patient/BodyRentgenAfro.h"

#include "clinic/patient/Pictures.h"
#include "clinic/scene/ChildScene.h"
#include "clinic/shell/Game.h"
#include "clinic/shell/Setup.h"
#include "tween/BasicTween.h"

namespace clinic::patient {

using runtime::Ref;
using runtime::vars;
using tools::display::EImage;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(BodyRentgenAfro, "clinic.patient::BodyRentgenAfro", c.base<BodyRentgen>())

namespace {

Ref<engine::display::Image> torso(const char* texture) {
  auto image = Pictures::image(texture);
  image->setPivotX(image->width() / 2);
  Pictures::scale(*image, 2.0 / 3);
  return image;
}

}  // namespace

void BodyRentgenAfro::create() {
  // The back picture goes in first so that it lies behind the hands and torso.
  if (shell::Setup::values().isAfro) addChild(torso("body_dress2_back").get());
  bodyImg = torso("body_dress2");
  leg = picture("broken_leg", {-54.71, 321.72, 0, 0.67});
  const auto handImage = [this](const Pose& pose, double scaleX) {
    auto image = runtime::make<EImage>(shell::Game::assets()->getTexture("hand"));
    image->setPivotX(18);
    image->setPivotY(20);
    place(*image, pose);
    // Must follow `place()`, which sets both scales from the pose; the left hand's -0.67 then
    // mirrors the shared picture.
    image->setScaleX(scaleX);
    addChild(image.get());
    return image;
  };
  rightHandImg = handImage({47.88, 79.58, 0.03, 0.67}, 0.67);
  leftHandImg = handImage({-43.7, 78.35, -0.02, 0.67}, -0.67);
  addChild(bodyImg.get());
  bodyImg->setTouchable(false);
  addChild(leg.get());
}

void BodyRentgenAfro::prepareHand() {
  // Only the texture changes, so the leg keeps its pose and its place in the drawing order.
  leg->setTexture(shell::Game::assets()->getTexture("broken_leg_2"));
  addHandHit(-20, 370);
}

BodyRentgen::CastPose BodyRentgenAfro::castPose() const {
  // Ends about 12 units from the centre of the drop zone at (-20, 370).
  return {{-26.66, 360.56, 0, 0.69}, 0.5};
}

void BodyRentgenAfro::createBintas() {
  auto bandage = picture("broken_leg_bintas", {-68.95, 320.05, 0, 0.67});
  bandage->setAlpha(0);
  addChild(bandage.get());
  BasicTween::to(dragItem, 0.2, vars({{"alpha", 0}}));
  BasicTween::to(bandage, 0.3, vars({{"alpha", 1}}));
  scene::ChildScene::childScene->showFinal();
}

}  // namespace clinic::patient
