/*
 * Draws a thermometer from stacked pictures and animates its reading by changing the width of the
 * liquid strip. startDrag and stopDrag handle it as a tool, and gotoZero settles it once it is in
 * place. setTemp then plays one step: the first raises the liquid, pulses the red glow and brings
 * in the face, and the later ones go through fall, which shortens the liquid under a blue pulse.
 * Both glows share the one timeline field, which holds the latest pulse.
 */
#include "clinic/items/ThermometerDrag.h"

#include <numbers>

#include "clinic/items/ItemsType.h"
#include "clinic/shell/Game.h"
#include "clinic/shell/setParams.h"
#include "tools/utils/SoundManager.h"
#include "tween/BasicTween.h"
#include "tween/easing/Cubic.h"
#include "tween/easing/Quad.h"

namespace clinic::items {

using engine::display::Image;
using runtime::Ref;
using runtime::vars;
using tools::utils::SoundManager;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(ThermometerDrag, "clinic.items::ThermometerDrag", c.base<DragItem>())

namespace {

Ref<Image> picture(const char* texture) {
  return runtime::make<Image>(shell::Game::assets()->getTexture(texture));
}

}  // namespace

ThermometerDrag::ThermometerDrag() {
  centerOnTouch = false;
  type = ItemsType::THERMOMETER;
  makeGraphics();
  itemSound = "Termometras_stalas";
}

void ThermometerDrag::makeGraphics() {
  dragSprite = runtime::make<engine::display::Sprite>();
  addChild(dragSprite.get());
  blue = picture("thermometer/termo_blue");
  red = picture("thermometer/termo_red");
  // Both glows lie under the body, added first, and stay invisible until pulse raises their alpha.
  for (const Ref<Image>& glow : {blue, red}) {
    shell::setParams(
        *glow,
        *vars({{"x", -188.67}, {"y", -60.94}, {"rotation", 0}, {"scaleX", 2}, {"scaleY", 2}}));
    glow->setAlpha(0);
    dragSprite->addChild(glow.get());
  }
  top = runtime::make<tools::display::EImage>(
      shell::Game::assets()->getTexture("thermometer/new_thermo"));
  top->setPivotX(top->width() / 2);
  top->setPivotY(top->height() / 2);
  dragSprite->addChild(top.get());
  thermo_liq = picture("thermometer/thermo_liq");
  thermo_liq->setX(-52);
  thermo_liq->setY(-8);
  dragSprite->addChild(thermo_liq.get());
  thermo_top = picture("thermometer/new_thermo_padalos");
  // The pivot comes from the body's size, not from this picture's own, so both pictures have their
  // top left corners at the same point.
  thermo_top->setPivotX(top->width() / 2);
  thermo_top->setPivotY(top->height() / 2);
  eyes = picture("thermometer/new_thermo_eyes");
  shell::setParams(
      *eyes, *vars({{"x", 112.5}, {"y", -30.47}, {"rotation", 0}, {"scaleX", 1}, {"scaleY", 1}}));
  eyes->setAlpha(0);
  mouth = picture("thermometer/new_thermo_mouth");
  shell::setParams(
      *mouth, *vars({{"x", -89.06}, {"y", -26.95}, {"rotation", 0}, {"scaleX", 1}, {"scaleY", 1}}));
  mouth->setAlpha(0);
  dragSprite->addChild(mouth.get());
  dragSprite->addChild(eyes.get());
  // The picture rests turned by half a turn. startDrag adds its tilt to this angle and stopDrag
  // passes the same angle, so a change here must be made there too.
  dragSprite->setRotation(std::numbers::pi);
  dragSprite->addChild(thermo_top.get());
}

void ThermometerDrag::startDrag(const platform::geom::Point& touchPoint) {
  Grab grab;
  grab.sound = "Termometras_paemimas";
  grab.dy = -20;
  grab.rotation = std::numbers::pi + 0.7;
  grab.tipX = 134;
  grab.tipY = 98;
  grab.untouchable = true;
  pickUp(touchPoint, grab);
}

void ThermometerDrag::stopDrag() {
  putBack(
      0.2, [] { return true; }, std::numbers::pi);
}

// The body is centred on the sprite's origin, so taking half its width off the pivot puts the left
// end of its picture on the tool's origin. With a pivot of 0 and a body 300 wide, the pivot
// becomes -150. The shift starts from the current pivot, so each further call would add another
// half width.
void ThermometerDrag::gotoZero() {
  BasicTween::to(
      dragSprite, 0.2,
      vars({{"pivotX", dragSprite->pivotX() - top->pivotX()}, {"x", 0}, {"y", 0}, {"alpha", 1}}));
}

void ThermometerDrag::setTemp(int id) {
  switch (id) {
    case 1:
      createVibro();
      // The liquid has no pivot of its own, so its left edge stays at -52 and only the other end
      // moves. It reaches full width at 4.2 s, and the face appears at 2 s, about halfway up.
      BasicTween::to(
          thermo_liq, 4,
          vars({{"width", 155}, {"delay", 0.2}, {"ease", tween::easing::Quad::easeInOut()}}));
      SoundManager::playSound("K_termometras_up", 1.5, 0.5);
      BasicTween::to(mouth, 0.2, vars({{"alpha", 1}, {"delay", 2}}));
      BasicTween::to(eyes, 0.2, vars({{"alpha", 1}, {"delay", 2}}));
      return;
    case 2:
      // Steps 2 to 5 shorten the liquid from 155 to 117, 80, 44 and finally 4, so a thin strip is
      // left at the healthy reading.
      return fall(117, 0.8, "K_termometras_down_01");
    case 3:
      return fall(80, 0.8, "K_termometras_down_02");
    case 4:
      return fall(44, 0.8, "K_termometras_down_03");
    case 5:
      return fall(4, 0.8, "K_termometras_down_03");
    default:
      return;
  }
}

void ThermometerDrag::fall(double width, double delay, const char* sound) {
  createSmallVibro();
  BasicTween::to(thermo_liq, 2, vars({{"width", width}, {"delay", delay}}));
  SoundManager::playSound(sound, 1.0);
}

// Chains one half-second tween per value, so the length of the list sets the duration. The last
// value should be 0, or the glow stays visible.
void ThermometerDrag::pulse(const Ref<Image>& glow, std::initializer_list<double> alphas) {
  // A running older pulse is left to finish on its own.
  timeline = runtime::make<tween::TweenTimeline>();
  for (double alpha : alphas) {
    timeline->append(BasicTween::to(
        glow, 0.5, vars({{"alpha", alpha}, {"ease", tween::easing::Cubic::easeInOut()}})));
  }
}

// Ten values give 5 s, a little longer than the 4.2 s the liquid needs to rise.
void ThermometerDrag::createVibro() {
  pulse(red, {1, 0.5, 1, 0.5, 1, 0.5, 1, 0.5, 1, 0});
}

// Six values give 3 s, just covering a fall that waits 0.8 s and then runs for 2 s.
void ThermometerDrag::createSmallVibro() {
  pulse(blue, {1, 0.5, 1, 0.5, 1, 0});
}

}  // namespace clinic::items
