/*
 * Lays out the folder once in the constructor, while setup fills in the current character and can
 * be called again for another one. A touch on a tile goes through onTouch to chooseTile, which
 * checks that the case exists, enlarges the tile and schedules openScene. sceneSelected blocks
 * further choices from that moment until the next setup. The way back goes through the parent
 * scene.
 */
#include "clinic/shell/Papke.h"

#include <algorithm>

#include "clinic/shell/Game.h"
#include "clinic/shell/HomeScene.h"
#include "clinic/shell/Setup.h"
#include "clinic/shell/setParams.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchPhase.h"
#include "runtime/core/Trace.h"
#include "tools/utils/SoundManager.h"
#include "tools/utils/Time.h"
#include "tween/BasicTween.h"

namespace clinic::shell {

using engine::display::Image;
using engine::events::TouchPhase;
using runtime::Ref;
using runtime::vars;
using tools::utils::SoundManager;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(Papke, "clinic.shell::Papke", c.base<engine::display::Sprite>())

namespace {

struct Tile {
  const char* texture;
  double x, y;
};
// The order matters: a tile's position here becomes its index in buts, which is also the stage
// number looked up and passed to the "child" scene. "scenne_rentgen" is case 2.
constexpr Tile kTiles[] = {
    {"scenne_pipette", 140.22, 201.53}, {"scenne_plaster", 260.13, 191.94},
    {"scenne_rentgen", 104.37, 342.73}, {"scenne_thermo", 298.13, 329.06},
    {"scenne_tooth", 200.77, 353.11},
};

Ref<engine::textures::Texture> texture(const char* name) {
  return Game::assets()->getTexture(name);
}

}  // namespace

Papke::Papke() {
  auto folder = runtime::make<Image>(texture("papke"));
  addChild(folder.get());
  folder->setScaleX(0.5);
  folder->setScaleY(0.5);
  folder->setX(-8);
  folder->setY(-22);
  for (const Tile& t : kTiles) {
    auto tile = runtime::make<Image>(texture(t.texture));
    tile->setPivotX(tile->width() / 2);
    tile->setPivotY(tile->height() / 2);
    setParams(*tile,
              *vars({{"x", t.x}, {"y", t.y}, {"rotation", 0}, {"scaleX", 0.5}, {"scaleY", 0.5}}));
    addChild(tile.get());
    tile->addEventListener(engine::events::TouchEvent::TOUCH,
                           runtime::method(this, &Papke::onTouch));
    buts.push_back(tile);
  }
  backb = runtime::make<engine::display::Button>(texture("header_back"), "");
  backb->setAlpha(0);
  addChild(backb.get());
  setParams(
      *backb,
      *vars({{"x", 45.68}, {"y", 52.62}, {"rotation", 0}, {"scaleX", 0.119}, {"scaleY", 0.85}}));
  backb->addEventListener(engine::events::Event::TRIGGERED,
                          runtime::method(this, &Papke::onTouchBack));
}

void Papke::setup() {
  sceneSelected = false;
  const auto& v = Setup::values();
  // The girl flag is tested before the boy flag, and with neither set the third character is
  // shown.
  const char* photo = v.isGirl ? "girlFoto" : v.isBoy ? "boyFoto" : "afroFoto";
  const char* name = v.isGirl ? "girlName" : v.isBoy ? "boyName" : "afroName";
  // The photo and the name are created together, so testing one covers both; later calls only swap
  // the textures.
  if (foto) {
    foto->setTexture(texture(photo));
    namei->setTexture(texture(name));
  } else {
    foto = runtime::make<Image>(texture(photo));
    setParams(*foto,
              *vars({{"x", 48.6}, {"y", 50.3}, {"rotation", 0}, {"scaleX", 0.5}, {"scaleY", 0.5}}));
    namei = runtime::make<Image>(texture(name));
    setParams(*namei,
              *vars({{"x", 68}, {"y", 35.06}, {"rotation", 0}, {"scaleX", 0.5}, {"scaleY", 0.5}}));
  }
  // Added again on every call, with the back area last so that it lies above the photo and the
  // name.
  addChild(foto.get());
  addChild(namei.get());
  addChild(backb.get());
}

void Papke::onTouch(engine::events::TouchEvent* e) {
  auto* tile = dynamic_cast<Image*>(e->currentTarget());
  if (!tile) return;
  auto touches = e->getTouches(tile);
  // The event may carry no touch on this tile, and front() on an empty list would be undefined.
  if (touches.empty()) return;
  engine::events::Touch& touch = *touches.front();
  Ref<Image> target(tile);
  if (touch.phase() == TouchPhase::BEGAN) {
    BasicTween::to(target, 0.1, vars({{"scaleX", 0.45}, {"scaleY", 0.45}}));
    SoundManager::playSound("Herojaus_ligos_paspaudimas", 1, 0, false);
  } else if (touch.phase() == TouchPhase::ENDED) {
    BasicTween::to(target, 0.1, vars({{"scaleX", 0.5}, {"scaleY", 0.5}}));
    // The release counts only if it is still over the tile, so sliding off cancels the choice. The
    // flag stops a second tile from being chosen during the delay before the scene opens.
    if (tile->hitTest(*touch.getLocation(tile)) && !sceneSelected) chooseTile(*tile);
  }
}

void Papke::chooseTile(Image& tile) {
  // The touch listener is attached only to tiles stored in buts, so the search finds the tile.
  const int index =
      static_cast<int>(std::find(buts.begin(), buts.end(), Ref<Image>(&tile)) - buts.begin());
  // A tile without a case record would build a patient scene with nothing to treat.
  if (!Game::stagesProxy() || !Game::stagesProxy()->getStage(index)) {
    runtime::trace("No case for tile", index);
    return;
  }
  // Set only after the case check, so a tile without a record leaves the others usable.
  sceneSelected = true;
  addChild(&tile);
  BasicTween::to(Ref<Image>(&tile), 0.5,
                 vars({{"x", 194.21}, {"y", 257.49}, {"scaleX", 0.67}, {"scaleY", 0.67}}));
  // The delay is shorter than the 0.5 s tween, so the scene change begins while the tile is still
  // growing. The callback holds a reference that keeps the folder alive until it has run.
  tools::utils::Time::delay(
      runtime::fn([self = Ref<Papke>(this), index] { self->openScene(index); }), 0.4);
}

void Papke::openScene(int index) {
  runtime::trace("OpenScene:", index);
  Setup::currentScene() = "child";
  Game::newScene("child",
                 runtime::make<runtime::Array>(std::initializer_list<runtime::Value>{index}));
  SoundManager::stopLoop("Doctor_muzikike");
}

void Papke::onTouchBack(engine::events::Event*) {
  // Works only as a direct child of a HomeScene; under another parent the tap does nothing. The
  // handler is called with a null event.
  if (auto* home = dynamic_cast<HomeScene*>(parent())) home->exitTochars(nullptr);
}

}  // namespace clinic::shell
