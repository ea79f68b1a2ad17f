/*
 * Runs the title screen: the pulsing play button, the grown-ups' button and an optional banner.
 * Play leads to the menu scene. The other two go through openGate, which stops the engine and
 * shows the gate on the platform's own stage; a correct answer opens a web page through
 * gatePassed, and closing the gate or the page starts the engine again. Two flags guard this flow:
 * clicked blocks Play while a gate or page is up, and left_ silences callbacks that arrive after
 * the scene is left.
 */
#include "clinic/shell/FristScene.h"

#include "clinic/shell/Game.h"
#include "clinic/shell/ScreenCorner.h"
#include "clinic/shell/Setup.h"
#include "clinic/shell/setParams.h"
#include "components/SetupProxy.h"
#include "engine/core/Engine.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"
#include "runtime/core/Trace.h"
#include "runtime/core/WeakMethod.h"
#include "tools/utils/SoundManager.h"
#include "tools/utils/Time.h"
#include "tween/BasicTween.h"
#include "tween/easing/Back.h"
#include "tween/easing/Elastic.h"
#include "tween/easing/Quad.h"

namespace clinic::shell {

using engine::display::Button;
using engine::display::Image;
using runtime::Ref;
using runtime::vars;
using tools::utils::SoundManager;
using tween::BasicTween;
using tween::easing::Quad;

RUNTIME_DEFINE_CLASS(FristScene, "clinic.shell::FristScene",
                     c.base<engine::display::Sprite>().factory<Ref<runtime::Array>>())

namespace {

Ref<Image> image(const char* texture) {
  return runtime::make<Image>(Game::assets()->getTexture(texture));
}

platform::display::Stage& nativeStage() {
  return platform::display::Stage::instance();
}

// Null or already detached objects are skipped, so callers needn't track whether a view is on
// show.
void removeFromNativeStage(const Services::Object& object) {
  if (object && object->parent()) object->parent()->removeChild(object);
}

// Dereferences the current engine unchecked, so one must exist before the gate is used.
engine::core::Engine& engineNow() {
  return *engine::core::Engine::current();
}

}  // namespace

// The page lives in a function-local static, not in the scene, so it stays referenced after it is
// closed, until the next page of its kind replaces it.
Services::Object& FristScene::_moreAppsScene() {
  static Services::Object page;
  return page;
}

Services::Object& FristScene::_forParentsScene() {
  static Services::Object page;
  return page;
}

Services::Object& FristScene::_kidlock() {
  static Services::Object gate;
  return gate;
}

FristScene::FristScene(const Ref<runtime::Array>&) {
  Setup::currentScene() = "first";
  back = image("background_first");
  addChild(back.get());
  back->setScaleX(1.2);
  back->setScaleY(1.2);
  back->setY(-30);
  lagaminas = image("lagaminas");
  addChild(lagaminas.get());
  setParams(
      *lagaminas,
      *vars({{"x", 55.31}, {"y", 104.53}, {"rotation", 0}, {"scaleX", 0.5}, {"scaleY", 0.5}}));
  title = image("title");
  setParams(*title,
            *vars({{"x", 59.07}, {"y", -130}, {"rotation", 0}, {"scaleX", 0.5}, {"scaleY", 0.5}}));
  addChild(title.get());
  // The title starts above the screen at y -130 and, after half a second, springs down to 52.97.
  BasicTween::to(title, 2,
                 vars({{"y", 52.97}, {"ease", tween::easing::Elastic::easeOut()}, {"delay", 0.5}}));
  SoundManager::playSound("Doctor_atsiradimas", 1, 0, false);
  play = runtime::make<PlayBut>();
  addChild(play.get());
  setParams(*play,
            *vars({{"x", 207.63}, {"y", 360.91}, {"rotation", 0}, {"scaleX", 1}, {"scaleY", 1}}));
  play->addEventListener(engine::events::Event::TRIGGERED,
                         runtime::method(this, &FristScene::ontrigered));
  tools::utils::Time::delay(runtime::method(this, &FristScene::pulseStart), 1.5);
  // Without a content address there is no banner to show.
  if (!components::SetupProxy::getString("minibanner").value_or("").empty()) {
    // The scene holds the banner, so the callback is weak; a strong one could keep the two alive
    // through each other.
    miniBanner =
        Services::current().createBanner(runtime::weakMethod(this, &FristScene::showBanner));
  }
  clicked = false;
  forParentsBut = runtime::make<Button>(Game::assets()->getTexture("for_parents"), "");
  addChild(forParentsBut.get());
  forParentsBut->setScaleX(0.5);
  forParentsBut->setScaleY(0.5);
  // The first placement is made by hand because RESIZE only reports later changes; placeCorner
  // ignores its event, so null will do.
  placeCorner(nullptr);
  addEventListener(engine::events::Event::RESIZE, runtime::method(this, &FristScene::placeCorner));
  forParentsBut->addEventListener(engine::events::Event::TRIGGERED,
                                  runtime::method(this, &FristScene::createForParentsScene));
  SoundManager::startLoop("Doctor_muzikike", 1, "muzic");
  kidlock = Services::current().createKidLock();
  _kidlock() = kidlock;
  // The flag lives in the shared Setup values, so building the title scene again doesn't report
  // another launch.
  if (!Setup::values().lunched) {
    Services::current().rateBoxLaunched();
    Setup::values().lunched = true;
  }
}

void FristScene::placeCorner(engine::events::Event*) {
  ScreenCorner::placeTopRight(*forParentsBut, 10);
}

void FristScene::pulseStart() {
  if (clicked || left_) return;
  BasicTween::to(play, 0.3,
                 vars({{"scaleX", 1},
                       {"scaleY", 1},
                       {"ease", Quad::easeOut()},
                       {"onComplete", runtime::method(this, &FristScene::pulseLoop)}}));
}

void FristScene::pulseLoop() {
  // Checked again because a tap can land during the lead-in tween.
  if (clicked || left_) return;
  // One beat grows the button to 1.1 and back to 1 in 0.5 seconds each; the second tween's end
  // calls pulseRestart, which makes the beat repeat.
  timeline = runtime::make<tween::TweenTimeline>();
  timeline->append(BasicTween::to(
      play, 0.5, vars({{"scaleX", 1.1}, {"scaleY", 1.1}, {"ease", Quad::easeInOut()}})));
  timeline->append(
      BasicTween::to(play, 0.5,
                     vars({{"scaleX", 1},
                           {"scaleY", 1},
                           {"ease", Quad::easeInOut()},
                           {"onComplete", runtime::method(this, &FristScene::pulseRestart)}})));
}

void FristScene::pulseRestart() {
  // dispose clears the timeline, so a late call does nothing.
  if (timeline) timeline->restart();
}

void FristScene::ontrigered(engine::events::Event*) {
  runtime::trace("ontrigered", clicked);
  // Covers both a second tap on Play and a tap while a gate or page is open.
  if (clicked) return;
  SoundManager::playSound("Play_paspaudimas", 1, 0, false);
  if (timeline) timeline->stop();
  clicked = true;
  // Set before the scene change, so a banner reporting ready from here on is turned away by
  // showBanner.
  left_ = true;
  Game::newScene("menu");
  Services::current().logEvent("Play pressed");
  removeBanner();
  SoundManager::startLoop("Doctor_muzikike", 1, "muzic");
}

void FristScene::showBanner() {
  // The banner can report ready after the title is gone; it must not slide over the menu.
  if (left_ || !miniBanner) return;
  auto& stage = nativeStage();
  stage.addChild(miniBanner);
  miniBanner->setX(stage.stageWidth() - miniBanner->width() - 20);
  // Starts below the screen and slides up to a 20-pixel margin. On a stage 960 high, a banner 100
  // high moves from y 1060 to 840.
  miniBanner->setY(stage.stageHeight() + miniBanner->height());
  BasicTween::to(miniBanner, 0.5,
                 vars({{"y", stage.stageHeight() - miniBanner->height() - 20},
                       {"ease", tween::easing::Back::easeOut()}}));
  // If the banner reports ready more than once, this check keeps a click from being registered
  // twice and opening the gate twice.
  if (!miniBanner->hasEventListener(platform::events::MouseEvent::CLICK)) {
    miniBanner->addEventListener(platform::events::MouseEvent::CLICK,
                                 runtime::weakMethod(this, &FristScene::onBannerCliked));
  }
}

void FristScene::removeBanner() {
  if (miniBanner && miniBanner->stage()) removeFromNativeStage(miniBanner);
}

void FristScene::openGate(const Ref<runtime::Function>& onCorrect) {
  // Stays true through the gate and any page after it; closeKidLock or pageClosed resets it.
  clicked = true;
  engineNow().stop();
  if (timeline) timeline->stop();
  if (!kidlock) return;
  nativeStage().addChild(kidlock);
  // The same gate object serves both entrances, so its callbacks are set at each opening: the
  // button and the banner pass different onCorrect functions.
  Services::current().setupKidLock(kidlock, onCorrect,
                                   runtime::weakMethod(this, &FristScene::closeKidLock));
  Services::current().center(kidlock);
}

void FristScene::createForParentsScene(engine::events::Event*) {
  openGate(runtime::weakMethod(this, &FristScene::showForParents));
}

void FristScene::onBannerCliked(platform::events::Event*) {
  openGate(runtime::weakMethod(this, &FristScene::showMoreApss));
}

// Shared by both entrances. The engine stays stopped here, since the page takes the gate's place;
// pageClosed restarts it. The page is stored through the reference to its static slot, which is
// where the close callback later looks for it.
void FristScene::gatePassed(const std::string& event, const std::string& key,
                            const std::string& pageTitle, Services::Object& page,
                            const Ref<runtime::Function>& onClose) {
  Services::current().logEvent(event);
  removeFromNativeStage(kidlock);
  page =
      Services::current().createWebPage(pageTitle, components::SetupProxy::getString(key), onClose);
  if (page) nativeStage().addChild(page);
}

void FristScene::showForParents() {
  gatePassed("For parens", "for_parents", "Grown-ups Stuff", _forParentsScene(),
             runtime::weakMethod(this, &FristScene::removeForParents));
}

void FristScene::showMoreApss() {
  gatePassed("More apps", "more_apps", "More From Us", _moreAppsScene(),
             runtime::weakMethod(this, &FristScene::removeMoreApp));
}

// The way back from a failed gate, undoing what openGate did: the view comes off, and the engine,
// the pulse and Play work again.
void FristScene::closeKidLock() {
  removeFromNativeStage(kidlock);
  engineNow().start();
  if (timeline) timeline->play();
  clicked = false;
}

// The counterpart of closeKidLock for a visitor who passed the gate. The page is only taken off
// the stage; its slot keeps the reference.
void FristScene::pageClosed(Services::Object& page) {
  if (timeline) timeline->play();
  engineNow().start();
  removeFromNativeStage(page);
  clicked = false;
}

void FristScene::removeForParents() {
  pageClosed(_forParentsScene());
}

void FristScene::removeMoreApp() {
  pageClosed(_moreAppsScene());
}

void FristScene::dispose() {
  // Set first, so that pulse steps and a banner callback arriving during or after the teardown
  // return at once.
  left_ = true;
  tools::utils::Time::clearDelay(runtime::method(this, &FristScene::pulseStart));
  // The banner sits on the platform stage, outside this sprite's children, so Sprite::dispose
  // wouldn't take it away.
  removeBanner();
  if (timeline) {
    timeline->kill();
    timeline = nullptr;
  }
  Sprite::dispose();
}

}  // namespace clinic::shell
