/*
 * Runs a held tool with a spinning head and two loops. startDrag puts the head on the juggler and
 * starts the idle loop, startUsig and stopUsig swap it for the drilling loop and back, and
 * leaving, called by Cleaner on a put-back, ends both loops and the spin.
 */
#include "clinic/items/CleanerDrag.h"

#include "clinic/items/ItemsType.h"
#include "clinic/patient/Pictures.h"
#include "clinic/shell/setParams.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"

namespace clinic::items {

using patient::Pictures;
using runtime::vars;

RUNTIME_DEFINE_CLASS(CleanerDrag, "clinic.items::CleanerDrag", c.base<Drill>())

namespace {

constexpr const char* IDLE = "D_graztukas02_sukasi";
constexpr const char* DRILLING = "D_graztukas02_grezia";

}  // namespace

CleanerDrag::CleanerDrag() {
  type = ItemsType::CLEANER;
  // A virtual call in a constructor runs this class's own version, even if a subclass overrides
  // it.
  makeGraphics();
  itemSound = "Graztas_stalas";
}

void CleanerDrag::makeGraphics() {
  dragSprite = runtime::make<engine::display::Sprite>();
  addChild(dragSprite.get());
  head = runtime::make<patient::CreanerHead>();
  head->setY(21);
  dragSprite->addChild(head.get());
  addTubes(98.44, 299.22, -0.46);
  auto body = Pictures::image("cleaner/cleaner");
  // Added after the head, so the body is drawn over it.
  dragSprite->addChild(body.get());
  shell::setParams(*body, *vars({{"x", -19.53}, {"y", -17.19}, {"rotation", -0.35}}));
}

void CleanerDrag::startDrag(const platform::geom::Point& grab) {
  Grab g;
  g.sound = "Graztas_paemimas";
  g.rotation = 0.2;
  g.dx = -75;
  g.dy = -20;
  g.tipX = -95;
  g.tipY = -207;
  pickUpDrill(grab, g);
  if (auto* juggler = engine::core::Engine::juggler()) juggler->add(head);
  startLoop(IDLE, 1);
}

void CleanerDrag::startUsig() {
  // The flag makes repeated calls harmless: the loops are swapped only when the state changes.
  if (started) return;
  started = true;
  stopLoop(IDLE);
  startLoop(DRILLING, 1);
}

void CleanerDrag::stopUsig() {
  if (!started) return;
  started = false;
  startLoop(IDLE, 1);
  stopLoop(DRILLING);
}

void CleanerDrag::leaving() {
  // The tool can be let go while idle or while drilling, so both loops are stopped.
  stopLoop(IDLE);
  stopLoop(DRILLING);
  if (auto* juggler = engine::core::Engine::juggler()) juggler->remove(head.get());
}

void CleanerDrag::dispose() {
  // Disposal can come while the tool is held, before leaving has run, so the head is taken off
  // here as well.
  if (auto* juggler = engine::core::Engine::juggler(); juggler && head) juggler->remove(head.get());
  Drill::dispose();
}

}  // namespace clinic::items
