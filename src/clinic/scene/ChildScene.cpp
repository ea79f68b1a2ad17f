/*
 * Runs one visit from construction to disposal. The constructor finds the case by the stage's id
 * and either builds patient, table and button or leaves just a frame listener that returns to the
 * menu, so the rest of the scene may be absent when it is disposed. During play the table's three
 * drag callbacks pass through here to the tool rules. The finale is a chain of delayed calls
 * ending in exitStage, which the exit button can reach earlier. Much of the state is static or
 * shared, so dispose has to clear it for the next visit.
 */
#include "clinic/scene/ChildScene.h"

#include <utility>

#include "clinic/patient/BodySounds.h"
#include "clinic/patient/CursorMovement.h"
#include "clinic/scene/Emotions.h"
#include "clinic/scene/Particles.h"
#include "clinic/scene/Scene.h"
#include "clinic/shell/FinalPopup.h"
#include "clinic/shell/Game.h"
#include "clinic/shell/ScreenCorner.h"
#include "clinic/shell/Services.h"
#include "clinic/shell/Setup.h"
#include "clinic/table/ColdTable.h"
#include "clinic/table/DentistTable.h"
#include "clinic/table/HoneyTable.h"
#include "clinic/table/MushromTable.h"
#include "clinic/table/RentgenTable.h"
#include "clinic/table/SplinterTable.h"
#include "clinic/table/Table.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "engine/events/Touch.h"
#include "runtime/core/Trace.h"
#include "tools/pool/ObjectPool.h"
#include "tools/utils/SoundManager.h"
#include "tools/utils/Time.h"
#include "tween/BasicTween.h"

namespace clinic::scene {

using engine::events::Event;
using runtime::Ref;
using shell::Game;
using tools::utils::SoundManager;
using tools::utils::Time;

RUNTIME_DEFINE_CLASS(ChildScene, "clinic.scene::ChildScene", c.base<engine::display::Sprite>())

namespace {

// Gives the table types factories of one signature, so that a single list can hold them; no table
// exists until an entry is called.
template <class T>
Ref<table::Table> create() {
  return runtime::make<T>();
}

}  // namespace

// The list is built on the first call and handed out by reference, so a change made by a caller
// lasts for later visits.
std::vector<ChildScene::CaseTable>& ChildScene::caseTables() {
  static std::vector<CaseTable> tables{
      {"splinters", create<table::SplinterTable>},  // splinters, dirt and plasters
      {"honey", create<table::HoneyTable>},         // bee stings
      {"mushroom", create<table::MushromTable>},    // sick ears
      {"dentist", create<table::DentistTable>},     // toothache
      {"rentgen", create<table::RentgenTable>},     // broken bone
      {"cold", create<table::ColdTable>},           // cold and sore throat
  };
  return tables;
}

namespace {

// The first entry with this id wins; an unknown id gives null, which the constructor turns into a
// refusal.
Ref<table::Table> createTable(const std::string& id) {
  for (const ChildScene::CaseTable& entry : ChildScene::caseTables()) {
    if (entry.id == id) return entry.create();
  }
  return nullptr;
}

// The X-ray table stands in the middle, the others right of it. The honey table too: at the left
// edge its cream tube and its bin would lie outside the screen.
double tableX(const std::string& id) {
  return Game::center()->x + (id == "rentgen" ? 0 : 20);
}

}  // namespace

ChildScene::ChildScene(int stageIndex) {
  Scene::childScene = this;
  toolsBehavior = runtime::make<ToolsBehavior>();
  if (Game::gyroscope()) Game::gyroscope()->reset();
  stageData = Game::stagesProxy()->getStage(stageIndex);
  Ref<table::Table> table = stageData ? createTable(stageData->id) : nullptr;
  if (!table) {
    runtime::trace("ChildScene: no case for stage", stageIndex,
                   stageData ? stageData->id : std::string("(none)"));
    // The game may still be switching to this scene while it is constructed, so leaving is put off
    // to a frame listener.
    addEventListener(Event::ENTER_FRAME, runtime::method(this, &ChildScene::refuse));
    return;
  }
  tablo = table.get();
  table->setX(tableX(stageData->id));
  childScene = this;
  build(*table);
}

void ChildScene::build(table::Table& table) {
  child = runtime::make<patient::Child>(stageData->id);
  child->setX(center->x);
  child->setY(center->y);
  // The patient is added before the table, so the table and its tools lie above it.
  addChild(child.get());
  patient::CursorMovement::state().showBlinks = true;
  table.setupChild(child.get());
  creamParticles = Particles::createCreamParticle();
  addChild(&table);
  table.create();
  table.init(runtime::method(this, &ChildScene::itemPickup),
             runtime::method(this, &ChildScene::itemMove),
             runtime::method(this, &ChildScene::itemDrop));
  const auto& screen = *Game::screenSize();
  // The table hangs from the lower screen edge: with a screen y of 0 and a height of 512 its
  // origin is at 492.
  table.setY(screen.y + screen.height - 20);
  addEventListener(engine::events::TouchEvent::TOUCH, runtime::method(this, &ChildScene::onTouch));
  bodySound = runtime::make<patient::BodySounds>();
  startIdleBehaviour();
  addExitButton();
  // From here the rules and the scene refer to each other; dispose resets the child, table and
  // scene references to undo this.
  toolsBehavior->child = child;
  toolsBehavior->bodySound = bodySound;
  toolsBehavior->tablo = Ref<table::Table>(&table);
  toolsBehavior->childScene = Ref<ChildScene>(this);
  SoundManager::startLoop("P_fonas", shell::Setup::values().fonasSoundLevel, "sound");
  shell::Services::current().logTimedEvent("Game: " + stageData->id);
}

// The patient starts looking at the scene's centre and blinks, sneezes and follows the finger.
void ChildScene::startIdleBehaviour() {
  patient::CursorMovement::state().center = center;
  patient::CursorMovement::startTimer(*child->face);
  patient::CursorMovement::updatePosition(center);
}

void ChildScene::addExitButton() {
  exitBut = runtime::make<engine::display::Button>(Game::assets()->getTexture("exit"), "");
  exitBut->setScaleY(0.3);
  exitBut->setScaleX(0.3);
  // The resize event reports later changes only, so the first placement is a direct call. The
  // handler ignores its event, which makes null fine here.
  placeCorner(nullptr);
  addEventListener(Event::RESIZE, runtime::method(this, &ChildScene::placeCorner));
  exitBut->addEventListener(Event::TRIGGERED, runtime::method(this, &ChildScene::exitStageBut));
  addChild(exitBut.get());
}

void ChildScene::placeCorner(Event*) {
  shell::ScreenCorner::placeTopRight(*exitBut, 5);
}

void ChildScene::refuse(Event*) {
  // While a switch is running the listener stays and tries again on the next frame; once it is
  // over the listener goes first, so the menu is requested a single time.
  if (Game::instace() && Game::instace()->switching()) return;
  removeEventListener(Event::ENTER_FRAME, runtime::method(this, &ChildScene::refuse));
  Game::newScene("menu",
                 runtime::make<runtime::Array>(std::initializer_list<runtime::Value>{false}));
}

// Opens the pause that itemDrop closes, so a pickup without a matching drop would leave the cursor
// movement paused.
void ChildScene::itemPickup(items::DragItem* tool) {
  patient::CursorMovement::pause();
  ToolsBehavior::lists().current_tool = Ref<items::DragItem>(tool);
  if (tool->type == "Cream" && creamParticles) creamParticles->start();
}

void ChildScene::itemMove(items::DragItem* tool) {
  toolsBehavior->itemMove(tool);
}

void ChildScene::itemDrop(items::DragItem* tool) {
  // The rules handle the drop while the cursor movement is still paused.
  toolsBehavior->itemDrop(tool);
  patient::CursorMovement::resume();
}

// The patient looks at the finger wherever it touches the scene, also while a tool is held.
void ChildScene::onTouch(engine::events::TouchEvent* event) {
  engine::events::Touch* touch = event->getTouch(this);
  // An event can arrive without a touch that concerns this scene.
  if (!touch) return;
  patient::CursorMovement::updatePosition(localToGlobal(*touch->getLocation(this)));
}

void ChildScene::showFinal() {
  // The exchange sets the flag and returns its old value, so just the first call gets through and
  // the finale cannot be scheduled twice.
  if (std::exchange(finalShown_, true)) return;
  Time::delay(runtime::method(this, &ChildScene::delayedFinal), 1);
  SoundManager::playSound("P_plojimai", 1.0, 0);
}

// The delays below all count from this call, not from one another: popup at 0.01, stars at 0.2,
// the body at 2, the exit at 5. Added to the delay of 1 in showFinal, the visit ends 6 after the
// finale was asked for.
void ChildScene::delayedFinal() {
  child->face->eyeCover->removeTears();
  child->face->eyeCover2->removeTears();
  child->face->newEmotion(Emotions::E_SYPSENA, false, 1);
  Time::delay(runtime::method(this, &ChildScene::healthyChild), 1);
  Time::delay(runtime::method(this, &ChildScene::addParticles), 0.2);
  Time::delay(runtime::method(this, &ChildScene::showFinalPopup), 0.01);
  Time::delay(runtime::method(child->body.get(), &patient::Body::finalbody), 2);
  Time::delay(runtime::fn([this] { exitStage(); }), 5);
  tablo->finalZoom();
}

void ChildScene::showFinalPopup() {
  auto popup = runtime::make<shell::FinalPopup>();
  popup->setX(center->x);
  popup->setY(center->y);
  addChild(popup.get());
}

void ChildScene::addParticles() {
  // The stars go to the registered running scene, and nothing happens once that registration has
  // been cleared.
  ChildScene* scene = childScene.get();
  if (!scene) return;
  starsP = Particles::createFinishParticle();
  scene->addChild(starsP.get());
  starsP->start();
  starsP->setX(scene->center->x);
  starsP->setY(scene->center->y);
}

void ChildScene::healthyChild() {}

void ChildScene::exitStageBut(Event*) {
  shell::Services::current().logEvent("Game exit: " + stageData->id);
  exitStage();
}

void ChildScene::exitStage(Event*) {
  // Both the button and the finale's last delay lead here; without the flag the second would end
  // the timed event and request the menu again.
  if (std::exchange(leaving_, true)) return;
  runtime::trace("exitStage");
  SoundManager::stopLoop("P_fonas");
  SoundManager::stopAllLoops("sound");
  shell::Services::current().endTimedEvent("Game: " + stageData->id);
  Game::newScene("menu",
                 runtime::make<runtime::Array>(std::initializer_list<runtime::Value>{false}));
  // Finale steps still waiting would otherwise call into a scene that is being left.
  Time::clearAllDelays();
}

void ChildScene::dispose() {
  // The final zoom's tweens hold the patient and its room.
  if (child) {
    tween::BasicTween::killTweensOf(child);
    tween::BasicTween::killTweensOf(child->background);
  }
  Sprite::dispose();
  patient::CursorMovement::stopTimer();
  Particles::dispose();
  if (auto* juggler = engine::core::Engine::juggler()) juggler->purge();
  for (auto* effect : {creamParticles.get(), starsP.get()}) {
    // An effect may be missing or hang under another parent, so it is taken out only where this
    // scene holds it directly.
    if (effect && effect->parent() == this) removeChild(effect);
  }
  // A following scene may have registered itself before this one is disposed; its registration
  // must survive.
  if (childScene == this) {
    childScene = nullptr;
    tablo = nullptr;
  }
  patient::CursorMovement::removeRegisteredObjects();
  Time::clearAllDelays();
  tools::pool::ObjectPool::instance().purge();
  SoundManager::stopAllLoops("sound");
  Scene::clear();
  if (toolsBehavior) {
    toolsBehavior->child.reset();
    toolsBehavior->tablo.reset();
    toolsBehavior->childScene.reset();
  }
  // The rules' lists are class-wide: the visit's props and tool go with the visit.
  auto gone = std::exchange(ToolsBehavior::lists(), {});
  child.reset();
  starsP.reset();
}

}  // namespace clinic::scene
