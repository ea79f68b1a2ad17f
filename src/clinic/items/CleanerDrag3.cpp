/*
 * Runs a held tool with an animated head, a light and two loops. The head sits on the juggler from
 * construction and is switched by play in startDrag and stop in arrived, so it keeps turning
 * through the fade-out of a put-back. startUsig and stopUsig switch the light and swap the loops.
 */
#include "clinic/items/CleanerDrag3.h"

#include "clinic/items/ItemsType.h"
#include "clinic/patient/Pictures.h"
#include "clinic/shell/setParams.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"

namespace clinic::items {

using patient::Pictures;
using runtime::vars;

RUNTIME_DEFINE_CLASS(CleanerDrag3, "clinic.items::CleanerDrag3", c.base<Drill>())

namespace {

constexpr const char* IDLE = "D_graztukas01_sukasi";
constexpr const char* WHITENING = "D_graztukas01_balina";

}  // namespace

CleanerDrag3::CleanerDrag3() {
  type = ItemsType::CLEANER3;
  makeGraphics();
  itemSound = "Graztas_stalas";
}

void CleanerDrag3::makeGraphics() {
  dragSprite = runtime::make<engine::display::Sprite>();
  addChild(dragSprite.get());
  head = Pictures::clip("cleaner/headtt/graztas", 24);
  head->setY(-24);
  head->setX(0);
  Pictures::scale(*head, 0.7);
  dragSprite->addChild(head.get());
  if (auto* juggler = engine::core::Engine::juggler()) juggler->add(head);
  // Being on the juggler does not move a stopped clip, so the head rests until startDrag plays it.
  head->stop();
  addTubes(90, 230.22, -0.2);
  // The body and its eye share one sprite, so the position and rotation set below apply to both
  // and the light stays in place on the body.
  auto inner = runtime::make<engine::display::Sprite>();
  inner->addChild(Pictures::image("cleaner/cleaner2").get());
  kotasEye = Pictures::image("cleaner/cleaner_eye");
  kotasEye->setVisible(false);
  inner->addChild(kotasEye.get());
  shell::setParams(*inner, *vars({{"x", -0.53}, {"y", -27}, {"rotation", -0.3}}));
  dragSprite->addChild(inner.get());
}

void CleanerDrag3::startDrag(const platform::geom::Point& grab) {
  Grab g;
  g.sound = "Graztas_paemimas";
  g.rotation = 0;
  g.dx = -95;
  g.dy = -60;
  g.tipX = -150;
  g.tipY = -242;
  pickUpDrill(grab, g);
  head->play();
}

void CleanerDrag3::startUsig() {
  kotasEye->setVisible(true);
  stopLoop(IDLE);
  startLoop(WHITENING, 1.7);
}

void CleanerDrag3::stopUsig() {
  kotasEye->setVisible(false);
  startLoop(IDLE, 1.7);
  stopLoop(WHITENING);
}

void CleanerDrag3::leaving() {
  // Either loop may be running at release, so both are stopped.
  stopLoop(IDLE);
  stopLoop(WHITENING);
}

void CleanerDrag3::arrived() {
  // The override replaces Drill's hook, so the base step has to be called explicitly.
  Drill::arrived();
  head->stop();
}

void CleanerDrag3::dispose() {
  // leaving does not take the head off the juggler, so this is the place where it comes off.
  if (auto* juggler = engine::core::Engine::juggler(); juggler && head) juggler->remove(head.get());
  Drill::dispose();
}

}  // namespace clinic::items
