/*
 * Builds the menu, which alternates between choosing one of three characters and the `papke`
 * panel. The shared string `Setup::currentScene()` records which view is up; its old value and the
 * constructor's flag decide what is shown and whether it slides in. `seletCharacter` leads to
 * "char"; picking a button runs `showScenes`, which goes on to `seletScene` and "scene". Two
 * buttons share the top-right corner, and `fadeCorner` trades one for the other.
 */
#include "clinic/shell/HomeScene.h"

#include "clinic/shell/AssetsOrganizer.h"
#include "clinic/shell/Game.h"
#include "clinic/shell/ScreenCorner.h"
#include "clinic/shell/Services.h"
#include "clinic/shell/Setup.h"
#include "clinic/shell/setParams.h"
#include "runtime/core/Trace.h"
#include "runtime/core/WeakMethod.h"
#include "tools/utils/SoundManager.h"
#include "tween/BasicTween.h"
#include "tween/easing/Back.h"

namespace clinic::shell {

using engine::display::Button;
using engine::display::Image;
using runtime::Ref;
using runtime::vars;
using tools::utils::SoundManager;
using tween::BasicTween;
using tween::easing::Back;

RUNTIME_DEFINE_CLASS(HomeScene, "clinic.shell::HomeScene",
                     c.base<engine::display::Sprite>().factory<Ref<runtime::Array>>())

namespace {

struct Pose {
  double x, y, rotation;
};
constexpr double kCornerMargin = 5;
constexpr Pose kBoy{195.63, 388.91, 0}, kGirl{112.65, 186.35, 0}, kAfro{280.94, 183.53, 0.1};

Ref<Image> image(const char* texture) {
  return runtime::make<Image>(Game::assets()->getTexture(texture));
}

// `x` stands apart from the pose so that a target can start off to the side; `p.x` is not read.
void pose(engine::display::DisplayObject& target, double x, const Pose& p, double scale) {
  setParams(
      target,
      *vars(
          {{"x", x}, {"y", p.y}, {"rotation", p.rotation}, {"scaleX", scale}, {"scaleY", scale}}));
}

}  // namespace

HomeScene::HomeScene(const Ref<runtime::Array>& params) {
  auto background = image("background_first");
  addChild(background.get());
  background->setScaleX(1.2);
  background->setScaleY(1.2);
  background->setY(-30);
  steto_ = decoration("steto");
  pipete_ = decoration("pipete");
  glass_ = decoration("glass");
  exitBut = cornerButton("home", 0.3, &HomeScene::exitScenes);
  charBut = cornerButton("carbut", 0.4, &HomeScene::exitTochars);
  // Places both buttons, so both must exist by now.
  placeCorner(nullptr);
  addEventListener(engine::events::Event::RESIZE, runtime::method(this, &HomeScene::placeCorner));
  charBut->setAlpha(0);
  charBut->setTouchable(false);
  if (params && params->get(0).toBoolean()) {
    seletCharacter();
  } else {
    seletScene();
    // `seletScene` has just added the exit button; it is made invisible and untouchable, and the
    // characters button goes on top in the same corner.
    exitBut->setAlpha(0);
    exitBut->setTouchable(false);
    addChild(charBut.get());
    charBut->setAlpha(1);
    charBut->setTouchable(true);
    SoundManager::startLoop("Doctor_muzikike", 1, "sound");
  }
  pose(*steto_, 282.18, {0, 364.86, 0}, 0.5);
  pose(*pipete_, 77.88, {0, -6.57, 0.94}, 0.5);
  pose(*glass_, -3.16, {0, 301.35, 0}, 0.5);
}

Ref<Image> HomeScene::decoration(const char* texture) {
  auto picture = image(texture);
  picture->setScaleX(0.5);
  picture->setScaleY(0.5);
  addChild(picture.get());
  return picture;
}

void HomeScene::placeCorner(engine::events::Event*) {
  ScreenCorner::placeTopRight(*exitBut, kCornerMargin);
  ScreenCorner::placeTopRight(*charBut, kCornerMargin);
}

Ref<Button> HomeScene::cornerButton(const char* texture, double scale,
                                    void (HomeScene::*listener)(engine::events::Event*)) {
  auto button = runtime::make<Button>(Game::assets()->getTexture(texture), "");
  button->setScaleX(scale);
  button->setScaleY(scale);
  // The scene keeps the button while it is off the display list: it must not keep the scene.
  button->addEventListener(engine::events::Event::TRIGGERED, runtime::weakMethod(this, listener));
  return button;
}

void HomeScene::placeCharacters(double x) {
  // A negative `x` puts all three there, while 0 means each one's own resting place: -400 hides
  // them to the left, 0 gives 195.63, 112.65 and 280.94.
  pose(*mainButton, x < 0 ? x : kBoy.x, kBoy, 1);
  pose(*mainButton2, x < 0 ? x : kGirl.x, kGirl, 1);
  pose(*mainButton3, x < 0 ? x : kAfro.x, kAfro, 1);
}

void HomeScene::seletCharacter() {
  // The buttons are made once and kept for later visits to this view.
  if (!mainButton) {
    const char* ids[] = {"boy", "girl", "afro"};
    Ref<MainButton>* buttons[] = {&mainButton, &mainButton2, &mainButton3};
    for (int i = 0; i < 3; ++i) {
      *buttons[i] = runtime::make<MainButton>();
      (*buttons[i])->setImage(ids[i]);
      (*buttons[i])
          ->addEventListener(engine::events::Event::TRIGGERED,
                             runtime::weakMethod(this, &HomeScene::showScenes));
    }
    charselected = false;
  }
  addChild(exitBut.get());
  std::string& state = Setup::currentScene();
  if (state == "first") {
    state = "char";
    placeCharacters(0);
  } else if (state == "scene") {
    // Coming back from the other view: the buttons start at -400 and slide in one after another
    // while `papke` leaves to the right. Clearing `charselected` lets a character be picked again.
    state = "char";
    placeCharacters(-400);
    BasicTween::to(mainButton, 0.8,
                   vars({{"x", 195.63}, {"ease", Back::easeOut()}, {"delay", 0.3}}));
    BasicTween::to(mainButton2, 0.8, vars({{"x", 112}, {"ease", Back::easeOut()}, {"delay", 0.4}}));
    BasicTween::to(mainButton3, 0.8, vars({{"x", 280}, {"ease", Back::easeOut()}, {"delay", 0.5}}));
    if (papke) BasicTween::to(papke, 0.8, vars({{"x", 400}, {"ease", Back::easeIn()}}));
    charselected = false;
  }
  // Adding them again sets the drawing order: the boy in front of the other two and the exit
  // button in front of all three.
  addChild(mainButton2.get());
  addChild(mainButton3.get());
  addChild(mainButton.get());
  addChild(exitBut.get());
}

void HomeScene::showScenes(engine::events::Event* e) {
  // Ignores further taps while the buttons slide away, until `seletCharacter` clears the flag.
  if (charselected) return;
  SoundManager::playSound("Herojaus_ligos_paspaudimas", 1, 0, false);
  charselected = true;
  Setup::currentScene() = "scene";
  struct Choice {
    MainButton* button;
    const char* id;
    const char* event;
  } choices[] = {{mainButton.get(), "boy", "Character pressed: MILO"},
                 {mainButton2.get(), "girl", "Character pressed: AMBER"},
                 {mainButton3.get(), "afro", "Character pressed: EVA"}};
  // Only the pressed button matches. Its id is set before `seletScene` calls `papke->setup()`.
  for (const Choice& c : choices) {
    if (e->currentTarget() != c.button) continue;
    AssetsOrganizer::setCharacter(c.id);
    Setup::setup(c.id);
    Services::current().logEvent(c.event);
  }
  BasicTween::to(mainButton, 0.8, vars({{"x", -400}, {"ease", Back::easeIn()}, {"delay", 0.3}}));
  BasicTween::to(mainButton2, 0.8, vars({{"x", -400}, {"ease", Back::easeIn()}, {"delay", 0.4}}));
  BasicTween::to(mainButton3, 0.8, vars({{"x", -400}, {"ease", Back::easeIn()}, {"delay", 0.5}}));
  seletScene();
  fadeCorner(exitBut, charBut);
}

void HomeScene::fadeCorner(const Ref<Button>& out, const Ref<Button>& in) {
  // The outgoing button stops taking touches at once, as both lie in the same corner. It fades for
  // 0.5 s and the other follows, so the trade takes 1 s.
  out->setTouchable(false);
  BasicTween::to(out, 0.5, vars({{"alpha", 0}, {"ease", Back::easeIn()}}));
  addChild(in.get());
  in->setTouchable(true);
  BasicTween::to(in, 0.5, vars({{"alpha", 1}, {"ease", Back::easeIn()}, {"delay", 0.5}}));
}

void HomeScene::seletScene() {
  if (!papke) papke = runtime::make<Papke>();
  setParams(*papke, *vars({{"x", 400}, {"y", 21}, {"rotation", 0}, {"scaleX", 1}, {"scaleY", 1}}));
  // Back from a case the panel stands in place at once. Otherwise it starts at 400 and waits 1 s,
  // while the character buttons, done at 1.1, 1.2 and 1.3 s after a pick, clear the view.
  if (Setup::currentScene() == "child") {
    setParams(*papke, *vars({{"x", -3}, {"y", 21}, {"rotation", 0}, {"scaleX", 1}, {"scaleY", 1}}));
  } else {
    BasicTween::to(papke, 0.8, vars({{"x", -3}, {"ease", Back::easeOut()}, {"delay", 1}}));
  }
  addChild(papke.get());
  papke->setup();
  // Set only after the test above, which needs to see "child".
  Setup::currentScene() = "scene";
  addChild(exitBut.get());
}

void HomeScene::exitTochars(engine::events::Event*) {
  Services::current().logEvent("Chars selection button");
  seletCharacter();
  fadeCorner(charBut, exitBut);
}

void HomeScene::exitScenes(engine::events::Event*) {
  const std::string state = Setup::currentScene();
  runtime::trace(state);
  // One step back per press: from `papke` to the characters, then from them to the title through
  // the fader.
  if (state == "scene") {
    seletCharacter();
  } else if (state == "char") {
    seletCharacter();
    Game::newScene("first");
  }
}

}  // namespace clinic::shell
