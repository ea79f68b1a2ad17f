/*
 * Assembles the patient for one case and keeps its head move looping. The constructor lays down
 * the room and back hair, lets one build method add the body, the face and the extras, then
 * registers the child so that gaze changes reach `update`. The `createHeadMove` variants hand two
 * face tweens to `headMove`; when the second ends, `resset` restarts the timeline after a random
 * pause, `resset2` at once. `stopHeadMove` and `dispose` break that loop by clearing the pending
 * restart as well as stopping the timeline.
 */
#include "clinic/patient/Child.h"

#include "clinic/patient/BodyCold.h"
#include "clinic/patient/BodyDentist.h"
#include "clinic/patient/BodyHoney.h"
#include "clinic/patient/BodyRentgen.h"
#include "clinic/patient/BodyRentgenAfro.h"
#include "clinic/patient/BodyRentgenBlackAfro.h"
#include "clinic/patient/BodyRentgenBlackBoy.h"
#include "clinic/patient/BodyRentgenBoy.h"
#include "clinic/patient/BodySplinters.h"
#include "clinic/patient/CursorMovement.h"
#include "clinic/patient/HandHoney.h"
#include "clinic/patient/Pictures.h"
#include "clinic/scene/Emotions.h"
#include "clinic/scene/Scene.h"
#include "clinic/shell/Setup.h"
#include "clinic/table/HoneyTable.h"
#include "runtime/core/Random.h"
#include "runtime/core/Trace.h"
#include "runtime/core/WeakMethod.h"
#include "tools/utils/SoundManager.h"
#include "tools/utils/Time.h"
#include "tween/BasicTween.h"
#include "tween/easing/Cubic.h"

namespace clinic::patient {

using runtime::Ref;
using runtime::vars;
using tools::utils::SoundManager;
using tools::utils::Time;
using tween::BasicTween;
using tween::easing::Cubic;

RUNTIME_DEFINE_CLASS(Child, "clinic.patient::Child",
                     c.base<engine::display::Sprite>().implements<scene::ICursorMoveable>())

Child::Child(const std::string& id)
    : restartTimeline_(runtime::fn([this] {
        // The function holds a bare `this`, so the delay that carries it must be cleared before
        // the child goes; `dispose` does that.
        if (timeline) timeline->restart();
      })) {
  // CursorMovement reaches the face through this global. It is set before the face is made, so
  // `face` is still null until `addBody` has run.
  scene::Scene::child = this;
  background = runtime::make<shell::Background>();
  addChild(background.get());
  runtime::trace("PLAUKAIISS");
  plaukaiBack = Pictures::centred("hair_back");
  plaukaiBack->setY(headYOfset + 32);
  plaukaiBack->setTouchable(false);
  addChild(plaukaiBack.get());
  if (id == "splinters") {
    buildSplinters();
  } else if (id == "honey") {
    buildHoney();
  } else if (id == "mushroom") {
    buildMushroom();
  } else if (id == "dentist") {
    buildDentist();
  } else if (id == "rentgen") {
    buildRentgen();
  } else if (id == "cold") {
    buildCold();
  } else {
    // An id that matches no case gets the plain body and an unmarked face.
    addBody(runtime::make<Body>());
    addFace();
  }
  // From here on `update` can be called, and it uses `plaukaiBack` unchecked, so the hair has to
  // exist by now.
  CursorMovement::registerObject(*this);
}

void Child::addBody(const Ref<Body>& caseBody) {
  body = caseBody;
  addChild(body.get());
  body->setX(0);
  body->setY(-20);
  face = runtime::make<Face>();
}

// Child order is drawing order, so what was added before this call lies behind the face.
// `headYOfset` is also the height to which the head moves return.
void Child::addFace() {
  face->setX(0);
  face->setY(headYOfset);
  addChild(face.get());
}

// The close-up is shared: the child passes the gaze on to it, and the body holds the same object.
void Child::buildSplinters() {
  auto splintersBody = runtime::make<BodySplinters>();
  addBody(splintersBody);
  face->setNeutralPosition("liudna");
  addFace();
  face->addHelmet();
  face->initGals();
  face->addRedCheeks();
  handZoom = runtime::make<HandZoom>();
  addChild(handZoom.get());
  handZoom->setY(100);
  handZoom->setX(100);
  splintersBody->handZoom = handZoom;
}

void Child::buildHoney() {
  auto bee = runtime::make<Sirse>();
  addChild(bee.get());
  bee->initFlyingAround();
  bee->setY(-100);
  // The table gets the same bee that flies here, so `honeyTable` has to be set before this child
  // is built.
  scene::Scene::honeyTable->sirses.push_back(bee);
  // Adding a child again moves it to the front, which puts the back hair over the bee but still
  // under the body added next.
  addChild(plaukaiBack.get());
  auto honeyBody = runtime::make<BodyHoney>();
  addBody(honeyBody);
  addFace();
  face->createBites();
  handZoom = runtime::make<HandHoney>();
  addChild(handZoom.get());
  handZoom->setY(100);
  handZoom->setX(100);
  honeyBody->handZoom = handZoom;
  // Behind the head, which fills the screen in this case, the bee could never be seen to be
  // tapped: it flies in front.
  addChild(bee.get());
  SoundManager::startLoop("sirse_sound", 1, "sound");
}

void Child::buildMushroom() {
  addBody(runtime::make<Body>());
  addFace();
  face->makeRedEars();
}

void Child::buildDentist() {
  background->setX(-120);
  background->setY(-560);
  Pictures::scale(*background, 3.3);
  addChild(plaukaiBack.get());
  addBody(runtime::make<BodyDentist>());
  addFace();
  face->makeToothache();
}

void Child::buildRentgen() {
  const auto& setup = shell::Setup::values();
  Ref<Body> caseBody;
  // The girl's flag is asked first and wins if both are set; with neither, the Afro pair is used.
  // Both bodies have to come from the same branch to match.
  if (setup.isGirl) {
    caseBody = runtime::make<BodyRentgen>();
    body_rentgen = runtime::make<BodyRentgenBlack>();
  } else if (setup.isBoy) {
    caseBody = runtime::make<BodyRentgenBoy>();
    body_rentgen = runtime::make<BodyRentgenBlackBoy>();
  } else {
    caseBody = runtime::make<BodyRentgenAfro>();
    body_rentgen = runtime::make<BodyRentgenBlackAfro>();
  }
  addBody(caseBody);
  addFace();
  // Drawn over the face as well as the body, and untouchable so that touches still reach what lies
  // beneath.
  addChild(body_rentgen.get());
  body_rentgen->setTouchable(false);
  body_rentgen->setX(0);
  body_rentgen->setY(0);
}

// `addBody` has already made the face, so its nose and redness can be set up before `addFace`
// shows it.
void Child::buildCold() {
  addBody(runtime::make<BodyCold>());
  body->startHandsMovemont();
  face->nose->creteRedNose();
  face->createRedface();
  addFace();
  face->newEmotion(scene::Emotions::E_LIUDNA, false, 1);
}

void Child::update(const platform::geom::Point& newPosition) {
  // This refers to one point shared by all followers and overwritten by the next `localGaze` call,
  // so it must not be kept.
  const platform::geom::Point& local = CursorMovement::localGaze(*this, newPosition);
  // The hair moves by an eightieth of the gaze, the other way: a local gaze of 160, 80 puts it at
  // x -2 and y -54, against a rest of 0, -53.
  plaukaiBack->setY(headYOfset + 32 - local.y / 80);
  plaukaiBack->setX(-local.x / 80);
  if (handZoom) handZoom->followGaze(local);
}

// Captures the face itself, not the child, so `face` must be set before this is called. `label` is
// kept as a bare pointer and has to be a lasting constant.
Ref<runtime::Function> Child::emotion(const char* label, double seconds) {
  return runtime::fn([f = face, label, seconds] { f->newEmotion(label, true, seconds); });
}

Ref<runtime::Function> Child::sound(const char* name) {
  return runtime::fn([name] { SoundManager::playSound(name, 1); });
}

// The timeline is the child's own: the callbacks handed to it hold the child weakly.
void Child::headMove(const Half& first, const Half& second, Ref<runtime::Function> done) {
  timeline = runtime::make<tween::TweenTimeline>();
  for (const Half* half : {&first, &second}) {
    auto v = vars({{"ease", Cubic::easeInOut()}});
    // A half without `moves` leaves the face where it is and serves only as a timer for its
    // callbacks; its x, y and rotation are ignored.
    if (half->moves) {
      v->setProperty("x", half->x);
      v->setProperty("y", half->y);
      v->setProperty("rotation", half->rotation);
    }
    if (half->delay > 0) v->setProperty("delay", half->delay);
    if (half->onStart) v->setProperty("onStart", half->onStart);
    // Only the second half reports the end, so `done` runs once for each pass of the timeline.
    if (half == &second) v->setProperty("onComplete", done);
    timeline->append(BasicTween::to(face, half->duration, v));
  }
}

void Child::createHeadMoveBendra() {
  headMove({1.2, 3, false, 0, 0, 0, emotion(scene::Emotions::Bendra_pradine, 0.6)}, {1.2, 0.5},
           runtime::weakMethod(this, &Child::resset));
}

void Child::createHeadMoveRakstys() {
  headMove({1.2, 3, false, 0, 0, 0, emotion(scene::Emotions::N_Pradine_raksciu, 0.7)}, {1.2, 0.5},
           runtime::weakMethod(this, &Child::resset));
}

void Child::createHeadMove() {
  // This delay lies outside the timeline, so the sad face comes once, while restarts repeat only
  // the tweens and their start callback.
  Time::delay(emotion(scene::Emotions::E_LIUDNA, 2.2), 1.2);
  headMove({1.2, 1, true, -10, -70, -0.19, runtime::weakMethod(this, &Child::onstartHeadMove)},
           {1.2, 1, true, 0, headYOfset, 0}, runtime::weakMethod(this, &Child::resset));
}

// The emotion and the sound both hang on the first tween's start, so they belong to the timeline
// and need no delay of their own.
void Child::createHeadMoveDantys() {
  auto greet = emotion(scene::Emotions::N_Pradine_dantys, 1);
  auto onStart = runtime::fn([greet] {
    greet->call(std::span<const runtime::Value>{});
    SoundManager::playSound("dantis_pradine", 1);
  });
  headMove({1.0, 1, true, -10, -80, -0.13, onStart}, {0.7, 0, true, 0, headYOfset, 0},
           runtime::weakMethod(this, &Child::resset));
}

void Child::createHeadMoveAusys() {
  auto sad = emotion(scene::Emotions::E_LIUDNA_AUSYS, 1.8);
  auto onStart = runtime::fn([sad] {
    SoundManager::playSound("ausis_pradine", 1);
    sad->call(std::span<const runtime::Value>{});
  });
  headMove({1.2, 1, true, -10, -70, -0.19, onStart}, {1.2, 0.7, true, 0, headYOfset, 0},
           runtime::weakMethod(this, &Child::resset));
}

void Child::createHeadMoveCry() {
  // The delay of 4.6 falls just after the first half's 4.5. As it is not part of the timeline,
  // `resset2` has to set it again for each pass.
  Time::delay(emotion(scene::Emotions::Rentgenas_pradine, 0.5), 4.6);
  headMove({0.8, 4.5}, {0.8, 1.5}, runtime::weakMethod(this, &Child::resset2));
}

void Child::resset() {
  // A clicked tooth ends the loop here: no further restart is scheduled.
  if (toothClicked) return;
  runtime::trace("resset");
  restartLater();
}

void Child::restartLater() {
  // A random draw of 0.25 gives a pause of 3; draws from 0 to 1 give 2 to 6.
  Time::delay(restartTimeline_, 2 + 4 * runtime::Random::next());
}

void Child::resset2() {
  runtime::trace("resset2");
  Time::delay(emotion(scene::Emotions::Rentgenas_pradine, 0.5), 4.6);
  timeline->restart();
}

void Child::onstartHeadMove() {
  runtime::trace("Start move");
  if (dynamic_cast<BodyDentist*>(body.get())) SoundManager::playSound("Dantukai_em", 1);
  if (body->type == "mushroom") SoundManager::playSound("Pipete_em_01", 1);
}

// Needs a head move to have been created, as `timeline` is used unchecked. Clearing the pending
// restart keeps the old move from starting again while the face glides back to rest.
void Child::stopHeadMove() {
  runtime::trace("Stop head movo");
  Time::clearDelay(restartTimeline_);
  timeline->stop();
  BasicTween::to(
      face, 1, vars({{"x", 0}, {"y", headYOfset}, {"rotation", 0}, {"ease", Cubic::easeInOut()}}));
}

void Child::dispose() {
  // Leaves the follower list first, so that no gaze update reaches a child being torn down.
  CursorMovement::unregister(*this);
  Sprite::dispose();
  Time::clearDelay(restartTimeline_);
  // A child may be disposed before any head move was created, hence the check.
  if (timeline) {
    timeline->stop();
    timeline->kill();
  }
}

}  // namespace clinic::patient
