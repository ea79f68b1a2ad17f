#include "clinic/scene/ChildScene.h"

#include "clinic/scene/Emotions.h"
#include "clinic/scene/Scene.h"
#include "clinic/shell/FinalPopup.h"
#include "clinic/shell/Game.h"
#include "clinic/shell/Setup.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "platform/ext/Flurry.h"
#include "runtime/core/Trace.h"
#include "tools/pool/ObjectPool.h"
#include "tools/utils/SoundManager.h"
#include "tools/utils/Time.h"

namespace clinic::scene {

using platform::ext::Flurry;
using runtime::Ref;
using shell::Game;
using tools::utils::SoundManager;
using tools::utils::Time;

RUNTIME_DEFINE_CLASS(ChildScene, "clinic.scene::ChildScene", c.base<engine::display::Sprite>())

ChildScene::ChildScene(int stageIndex) {
  Scene::childScene = this;
  if (Game::gyroscope()) Game::gyroscope()->reset();
  stageData = Game::stagesProxy()->getStage(stageIndex);
  childScene = this;
  child = runtime::make<patient::Child>(stageData->id);
  child->setX(center->x);
  child->setY(center->y);
  addChild(child.get());
  addEventListener(engine::events::TouchEvent::TOUCH, runtime::method(this, &ChildScene::onTouch));
  exitBut = runtime::make<engine::display::Button>(Game::assets()->getTexture("exit"), "");
  exitBut->setScaleY(0.3);
  exitBut->setScaleX(0.3);
  const auto& screen = *Game::screenSize();
  exitBut->setX(screen.x + screen.width - 5 - exitBut->width());
  exitBut->setY(screen.y + 5);
  exitBut->addEventListener(engine::events::Event::TRIGGERED,
                            runtime::method(this, &ChildScene::exitStageBut));
  addChild(exitBut.get());
  SoundManager::startLoop("P_fonas", shell::Setup::values().fonasSoundLevel, "sound");
  Flurry::logEvent("Game: " + stageData->id, true);
}

void ChildScene::itemPickup(engine::display::DisplayObject*) {}

void ChildScene::itemMove(engine::display::DisplayObject*) {}

void ChildScene::itemDrop(engine::display::DisplayObject*) {}

void ChildScene::onTouch(engine::events::TouchEvent*) {}

void ChildScene::showFinal() {
  if (std::exchange(finalShown_, true)) return;
  Time::delay(runtime::method(this, &ChildScene::delayedFinal), 1);
  SoundManager::playSound("P_plojimai", 1.0, 0);
}

void ChildScene::delayedFinal() {
  child->face->eyeCover->removeTears();
  child->face->eyeCover2->removeTears();
  child->face->newEmotion(Emotions::E_SYPSENA, false, 1);
  Time::delay(runtime::method(this, &ChildScene::healthyChild), 1);
  Time::delay(runtime::method(this, &ChildScene::addParticles), 0.2);
  Time::delay(runtime::method(this, &ChildScene::showFinalPopup), 0.01);
  Time::delay(runtime::method(child->body.get(), &patient::Body::finalbody), 2);
  Time::delay(runtime::fn([this] { exitStage(); }), 5);
}

void ChildScene::showFinalPopup() {
  auto popup = runtime::make<shell::FinalPopup>();
  popup->setX(center->x);
  popup->setY(center->y);
  addChild(popup.get());
}

void ChildScene::addParticles() {}

void ChildScene::healthyChild() {}

void ChildScene::exitStageBut(engine::events::Event*) {
  Flurry::logEvent("Game exit: " + stageData->id);
  exitStage();
}

void ChildScene::exitStage(engine::events::Event*) {
  runtime::trace("exitStage");
  SoundManager::stopLoop("P_fonas");
  SoundManager::stopAllLoops("sound");
  Flurry::endTimedEvent("Game: " + stageData->id);
  Game::newScene("menu",
                 runtime::make<runtime::Array>(std::initializer_list<runtime::Value>{false}));
  Time::clearAllDelays();
}

void ChildScene::dispose() {
  Sprite::dispose();
  if (auto* juggler = engine::core::Engine::juggler()) juggler->purge();
  if (childScene == this) childScene = nullptr;
  Scene::clear();
  Time::clearAllDelays();
  tools::pool::ObjectPool::instance().purge();
  SoundManager::stopAllLoops("sound");
}

}  // namespace clinic::scene
