/*
 * Drives one eyelid as a clip whose frame number is its pose. Expressions slide to the frame of
 * their label, a blink goes from 3 to 8 and back, and a change of cover slides to 12 before the
 * clip is exchanged. An optional red layer gets its frames through setFrame together with the lid.
 * Tears are drawn below the lid and the single drop above it, so the code adds children again
 * whenever that order has to be restored.
 */
#include "clinic/patient/EyeCovers.h"

#include <cmath>
#include <cstdlib>

#include "clinic/patient/Pictures.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "runtime/core/Error.h"
#include "runtime/core/Random.h"
#include "tween/BasicTween.h"
#include "tween/easing/Linear.h"

namespace clinic::patient {

using engine::display::MovieClip;
using runtime::Ref;
using runtime::vars;
using tween::BasicTween;
using tween::easing::Linear;

// The accessor lets a tween change "frame" by name, which slideTo depends on.
RUNTIME_DEFINE_CLASS(EyeCovers, "clinic.patient::EyeCovers",
                     c.base<engine::display::Sprite>().accessor("frame", &EyeCovers::frame,
                                                                &EyeCovers::setFrame))

namespace {

// The frame of the lid for a label: sided labels close one eye only.
int targetFrame(const std::string& emotion, bool left) {
  auto is = [&emotion](std::initializer_list<const char*> labels) {
    for (const char* label : labels)
      if (emotion == label) return true;
    return false;
  };
  if (is({"N_Pradine_dantys", "eKrapstoAusiD", "eJaustukasOi"})) return left ? 0 : 3;
  if (is({"eKrapstoAusiK", "eJaustukasAuch"})) return left ? 3 : 0;
  if (is({"eGeria", "D_LINKSMA", "eNustebusi"})) return 0;
  if (is({"eLiudnaCry2"})) return 9;
  if (is({"PURSKIA_I_BURNA", "DEmotionNeutral", "eValoAusis", "eSypsosi2", "eSypsosi",
          "D_SUSIRAUKUSI", "eNoUzsimerkusi", "eUzsimerkusi", "N_Purskia_i_nosi", "N_Grezia_danti",
          "eSypsena"}))
    return 10;
  // Labels not listed above, EmotionNeutral among them, rest at frame 3, the one pose from which
  // blink will start.
  return 3;
}

}  // namespace

EyeCovers::EyeCovers(std::string side) : side(std::move(side)) {
  setState(HEALTHY);
}

void EyeCovers::setFrame(int value) {
  _frame = value;
  blinkMc->setCurrentFrame(value);
  if (redEyesMc) redEyesMc->setCurrentFrame(value);
}

// The tween runs on this object and not on the clip, so setFrame moves the lid and the red layer
// together, and the slide can outlast an exchange of the clip.
void EyeCovers::slideTo(int target, double seconds, double delay, Ref<runtime::Function> done) {
  auto v = vars({{"frame", target}, {"ease", Linear::easeIn()}});
  if (delay > 0) v->setProperty("delay", delay);
  if (done) v->setProperty("onComplete", done);
  BasicTween::to(Ref<EyeCovers>(this), seconds, v);
}

void EyeCovers::newEmotion(const std::string& emotion) {
  if (!blinkMc) return;
  if (tearDrop) tearDrop->setVisible(false);
  // The blink tweens blinkMc itself, so killing the tweens of this object would not stop it.
  if (blinkLine) blinkLine->kill();
  BasicTween::killTweensOf(Ref<EyeCovers>(this));
  // This label keeps the lid at its present frame, but the drop is hidden and running slides are
  // stopped all the same.
  if (emotion == "eGreziaDanti") return;
  const int target = targetFrame(emotion, side == "left");
  // The time grows with the distance, 0.03 s per frame: from 10 to 3 takes 0.21 s.
  slideTo(target, std::abs(blinkMc->currentFrame() - target) * 0.03);
}

void EyeCovers::blink() {
  if (!blinkMc || blinkMc->currentFrame() != 3) return;
  blinkLine = runtime::make<tween::TweenTimeline>();
  for (int frame : {8, 3})
    blinkLine->append(
        BasicTween::to(blinkMc, 0.1, vars({{"currentFrame", frame}, {"ease", Linear::easeIn()}})));
}

void EyeCovers::newCovers(const std::string& newType) {
  if (newType == type) return;
  // Stored before the exchange happens, so asking again for the same cover during the slide does
  // nothing.
  type = newType;
  if (blinkMc)
    slideTo(12, 0.1, 0.2,
            runtime::fn([self = Ref<EyeCovers>(this), newType] { self->openNewCover(newType); }));
  else
    openNewCover(newType);
}

void EyeCovers::setState(const std::string& newType) {
  newCovers(newType);
}

void EyeCovers::openNewCover(const std::string& newType) {
  if (blinkMc) blinkMc->removeFromParent(true);
  blinkMc = createNewCover(newType);
  blinkMc->setCurrentFrame(3);
  addChild(blinkMc.get());
  // Adding them again lifts the red layer, and later the drop, above the new clip.
  if (redEyesMc) addChild(redEyesMc.get());
  slideTo(3, 0.2, 0.2);
  if (tearDrop) addChild(tearDrop.get());
}

Ref<MovieClip> EyeCovers::createNewCover(const std::string& coverType) {
  const char* prefix = coverType == HEALTHY    ? "eyes"
                       : coverType == RED_EYES ? "sickeye"
                       : coverType == SAD      ? "sick"
                                               : nullptr;
  if (!prefix) runtime::raise<runtime::ArgumentError>("Unknown eye cover: " + coverType);
  // The clip is not given to the juggler, so it stays on the frame it is set to.
  auto clip = Pictures::clip(prefix, 30);
  clip->setLoop(false);
  clip->setX(20);
  clip->setY(15);
  Pictures::scale(*clip, 0.68);
  return clip;
}

void EyeCovers::removeOldBlink(MovieClip& oldBlink) {
  removeChild(&oldBlink);
}

void EyeCovers::makeSad() {
  newCovers(SAD);
}

void EyeCovers::makeRedEyes() {
  redEyesMc = createNewCover(RED_EYES);
  addChild(redEyesMc.get());
  // The red layer starts on the lid's present frame, as setFrame would align them only at the next
  // slide.
  redEyesMc->setCurrentFrame(blinkMc->currentFrame());
  redEyes = true;
}

// One step of fading the red layer. From alpha 1 it takes about 70 calls to get below 0.3; that
// call returns the first flag set and leaves the rest to a tween, while earlier ones return the
// second flag set. Without redness neither flag is passed.
EyeCovers::HealStep EyeCovers::heal() {
  if (!redEyes) return {};
  redEyesMc->setAlpha(redEyesMc->alpha() - 0.01);
  if (redEyesMc->alpha() < 0.3) {
    BasicTween::to(redEyesMc, 0.5, vars({{"alpha", 0}}));
    redEyes = false;
    return {true, false};
  }
  return {false, true};
}

void EyeCovers::addTears() {
  tears = Pictures::clip("tearsLoop", 15);
  addChild(tears.get());
  tears->setX(102);
  tears->setY(63);
  tears->setScaleX(-1);
  tears->setLoop(true);
  // Starts at a random frame, 0 to 6 for a random number below 1, so two lids need not weep in
  // step.
  tears->setCurrentFrame(static_cast<int>(std::floor(runtime::Random::next() * 7)));
  tears->play();
  if (auto* juggler = engine::core::Engine::juggler()) juggler->add(tears);
  tearsOn = true;
  // The tears were added last, so the lid and its red layer are lifted above them again.
  addChild(blinkMc.get());
  if (redEyesMc) addChild(redEyesMc.get());
  tearDrop = Pictures::clip("tearDrop", 15);
  tearDrop->setScaleX(-1);
  tearDrop->setRotation(-0.3);
  tearDrop->setX(105);
  tearDrop->setY(72);
  addChild(tearDrop.get());
  tearDrop->setVisible(false);
}

bool EyeCovers::removeTears() {
  if (!tearsOn) return false;
  removeChild(tears.get());
  tearsOn = false;
  if (tearDrop) tearDrop->setVisible(false);
  return true;
}

// Slides run on this object and blinks on the clip, so both targets have to be cleared.
void EyeCovers::stopAllAniomations() {
  BasicTween::killTweensOf(Ref<EyeCovers>(this));
  if (blinkMc) BasicTween::killTweensOf(blinkMc);
}

void EyeCovers::dispose() {
  // Blink and slides stop before the children are disposed, so no tween sets a frame on a disposed
  // clip.
  if (blinkLine) blinkLine->kill();
  stopAllAniomations();
  Sprite::dispose();
  if (tears)
    if (auto* juggler = engine::core::Engine::juggler()) juggler->remove(tears.get());
}

}  // namespace clinic::patient
