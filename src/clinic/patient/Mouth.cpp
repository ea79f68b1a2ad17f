/*
 * Turns an expression label into a picture, a pose and a voice. newEmotion drops the old picture
 * and timeline, looks the label up in kRows, then tries the labels that need their own code, and
 * falls back to a neutral mouth. createNewMouth starts the new picture at lastP and glide eases it
 * into its pose, while sequence and sob build timelines, some of which loop through restartMouth.
 * These tweens share currMouth as their target, so it has to be set before glide or sequence runs.
 */
#include "clinic/patient/Mouth.h"

#include <cmath>
#include <initializer_list>

#include "clinic/patient/Child.h"
#include "clinic/patient/Pictures.h"
#include "clinic/scene/Scene.h"
#include "clinic/shell/Game.h"
#include "clinic/shell/Setup.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "runtime/core/Random.h"
#include "runtime/core/Trace.h"
#include "tools/utils/SoundManager.h"
#include "tools/utils/Time.h"
#include "tween/BasicTween.h"

namespace clinic::patient {

using engine::display::DisplayObject;
using runtime::Ref;
using runtime::vars;
using tools::utils::SoundManager;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(Mouth, "clinic.patient::Mouth", c.base<engine::display::Sprite>())

namespace {

// A null name means silence; play checks for it, so a row can end in empty braces.
struct Voice {
  const char* name = nullptr;
  double volume = 1;
  double delay = 0;
  bool oneAtTime = false;
};

// Labels with a plain picture, pose and voice.
struct Row {
  std::initializer_list<const char*> labels;
  const char* texture;
  double x, y, rotation;
  Voice voice;
};

// The first matching label wins, and labels in the same row share picture, pose and voice. The
// table is static, so the arrays behind its label lists live as long as it does. A new label that
// needs no more than a picture, a pose and one sound belongs here rather than in newEmotion.
const Row kRows[] = {
    {{"liudna"}, "liudna", 0, 15, 0, {}},
    {{"eLiudnaAusys", "suglumus"}, "suglumus", 10, 15, -0.1, {}},
    {{"syosena_nustebusi"}, "sypsena_nustebusi", 20, 15, -0.3, {"P_reakcijos_06"}},
    {{"eSypsena"}, "sypsena", 0, 0, 0, {"P_reakcijos_juokas", 1, 0, true}},
    {{"eKrapstoAusiK"}, "krapsto_ausi", 20, 20, -0.1, {}},
    {{"N_Pradine_dantys", "eKrapstoAusiD"}, "krapsto_ausi", -20, 20, 0.1, {}},
    {{"eGeria"}, "drink", 0, 20, 0, {}},
    {{"eNustebusi"}, "nustebusi", 0, 15, 0, {"emocijos_09_E_NUSTEBUSI"}},
    {{"eNustebusiTeigiamai"}, "nustebusi_teigiamai", 0, 15, 0, {"Pipete_paimti_emocija"}},
    {{"eValoAusis"}, "sypsosi", 0, 15, 0, {"P_reakcijos_kikenimas", 0.7, 0, true}},
    {{"eSypsosi"}, "sypsosi", 0, 15, 0, {"P_reakcijos_kikenimas", 1, 0, true}},
    {{"eSypsosi2"}, "sypsosi2", 0, 15, 0, {"P_reakcijos_kikenimas"}},
    {{"eSypsosiPoVeiksmo"}, "sypsosi_po_veiksmo", 0, 10, 0, {"P_reakcijos_thank_you"}},
    {{"eJaustukasOi"}, "oi", 0, 16, 0, {"P_reakcijos_01"}},
    {{"eJaustukasUps"}, "ups", 0, 22, 0, {"P_reakcijos_02"}},
    {{"eJaustukasOoo"}, "krapsto_ausi", 9, 11, -0.16, {"P_reakcijos_02"}},
    {{"eJaustukasAuch"}, "auch", 9, 11, -0.16, {"P_reakcijos_03"}},
    {{"eJaustukasEue"}, "eue", 17, 26, -0.28, {"P_reakcijos_04"}},
    {{"eJaustukasIui"}, "nustebusi2", -15, 15, 0, {"P_reakcijos_01"}},
    {{"ePuciaNosi"}, "nepatenkinta", 0, 15, 0, {"Pucia_nosi_1"}},
    {{"eNoUzsimerkusi", "eNo"}, "nepatenkinta", 0, 15, 0, {"P_reakcijos_ne_a", 1, 0, true}},
    {{"ciaudi"}, "nustebusi", 0, 15, 0, {"pchy", 1, 0.2}},
    {{"ciaudi_issizioja"}, "auch", 9, 16, -0.16, {"aa"}},
    {{"adsidusta"}, "eue", 0, 15, 0, {"atsidusta", 1, 0.2}},
    {{"eLiudnaCry"}, "liudna", 0, 15, 0, {}},
    {{"N_Pradine_raksciu"}, "oi", 9, 11, 0, {"rakstis_pradine", 0.5}},
};

void play(const Voice& voice) {
  if (voice.name) SoundManager::playSound(voice.name, voice.volume, voice.delay, voice.oneAtTime);
}

// The two halves of a mouth sequence: duration, delay and the values reached.
struct Step {
  double duration, delay;
  std::initializer_list<runtime::DynamicObject::Entry> to;
};

// Gives a whole number from 0 up to just below the range. With 2.99 a random 0.5 becomes 1.495 and
// so 1, and even a random value of 1 would give 2, which still fits a list of three.
int pick(double range) {
  return static_cast<int>(std::floor(runtime::Random::next() * range));
}

}  // namespace

// The first picture has no predecessor, so it grows out of the point (0, 0).
Mouth::Mouth() : lastP(runtime::make<platform::geom::Point>(0, 0)) {}

void Mouth::newEmotion(std::string_view emotionType, double) {
  // Repeating the current label leaves the running picture, voice and timeline alone instead of
  // starting them again.
  if (currentEmotion == emotionType) return;
  currentEmotion = emotionType;
  if (currMouth) {
    // The old position is read before the picture goes, because createNewMouth places the next one
    // there. Without this the mouth would jump back to an earlier spot on each change.
    lastP->x = currMouth->x();
    lastP->y = currMouth->y();
    currMouth->removeFromParent(true);
    currMouth = nullptr;
  }
  // A looping timeline would otherwise go on animating the removed picture and changing the
  // eyebrows under the new label.
  if (mouthTimeLine) {
    mouthTimeLine->stop();
    mouthTimeLine->kill();
  }
  runtime::trace("emotionType:", emotionType);
  for (const Row& row : kRows)
    for (const char* label : row.labels)
      if (emotionType == label) {
        show(row.texture, {row.x, row.y, row.rotation});
        // The voice depends on the picture: with no texture for the row, the label stays silent
        // too.
        if (currMouth) play(row.voice);
        return;
      }
  // Labels below need a random choice, a sequence or a counter, which a row can't express. They
  // are compared exactly, so the leading space in one of them is part of the label.
  if (emotionType == "eSalta") return shiver();
  if (emotionType == "Bendra_pradine") return greet();
  if (emotionType == "Rentgenas_pradine") {
    currMouth = createNewMouth("auch");
    if (!currMouth) return;
    SoundManager::playSound("gipsas_pradine", 1, 0.1);
    return sequence(4);
  }
  if (emotionType == "traukia_gryba") {
    const char* textures[] = {"ups", "nustebusi", "krapsto_ausi"};
    return show(textures[pick(2.99)], {9, 11, -0.16});
  }
  if (emotionType == "eLiudnaCry2") {
    show("verkia", {0, 15, 0});
    // The wait equals the length of the glide, so the sobbing starts as the mouth reaches its
    // pose. The captured Ref keeps this object alive until the delay has run.
    if (currMouth)
      tools::utils::Time::delay(runtime::fn([self = Ref<Mouth>(this)] { self->sob(); }), 0.3);
    return;
  }
  if (emotionType == "N_Pradine_liudna") {
    show("liudna", {9, 11, 0});
    if (currMouth) sequence(5);
    return;
  }
  if (emotionType == " E_Lasina_i_ausi") return earDrops();
  if (emotionType == "N_Purskia_i_nosi") return spray();
  // A label that matches nothing above ends here, with a neutral mouth and no sound.
  show("neutrali", {0, 11, 0});
}

void Mouth::show(const std::string& texture, const Pose& pose) {
  currMouth = createNewMouth(texture);
  if (currMouth) glide(pose);
}

void Mouth::glide(const Pose& pose) {
  BasicTween::to(currMouth, 0.3,
                 vars({{"x", pose.x},
                       {"y", pose.y},
                       {"rotation", pose.rotation},
                       {"scaleX", 1},
                       {"scaleY", 1}}));
}

// The picture starts at 0.6 of its size with its pivot in the middle, so glide makes it grow
// evenly around its position. The pivot is taken before the scale is changed.
Ref<DisplayObject> Mouth::createNewMouth(const std::string& texture) {
  auto found = shell::Game::assets()->getTexture(texture);
  if (!found) return nullptr;
  auto picture = runtime::make<engine::display::Image>(found);
  picture->setX(lastP->x);
  picture->setY(lastP->y);
  picture->setPivotX(picture->width() / 2);
  picture->setPivotY(picture->height() / 2);
  picture->setScaleY(0.6);
  picture->setScaleX(0.6);
  addChild(picture.get());
  return picture;
}

// Does for an animated clip what createNewMouth does for a still picture, and adds it to the
// juggler so its frames advance. Storing the clip in currMouth lets the next newEmotion take it
// away like the others.
void Mouth::shiver() {
  auto clip = Pictures::clip("tremor", 20);
  clip->setX(lastP->x);
  clip->setY(lastP->y);
  clip->setPivotX(clip->width() / 2);
  clip->setPivotY(clip->height() / 2);
  clip->setScaleY(0.6);
  clip->setScaleX(0.6);
  clip->setLoop(true);
  if (auto* juggler = engine::core::Engine::juggler()) juggler->add(clip);
  addChild(clip.get());
  currMouth = clip;
  glide({-3, 15, 0});
}

void Mouth::greet() {
  // One draw picks both the picture and its movement: 0 leads to sequence 1, 1 to sequence 2, and
  // 2 to sequence 3 with a hum instead of a greeting.
  const int r = pick(2.99);
  const char* textures[] = {"sypsena_nustebusi", "nustebusi_teigiamai", "hmm"};
  currMouth = createNewMouth(textures[r]);
  if (!currMouth) return;
  if (r == 2) {
    sequence(3);
    SoundManager::playSound("mmm", 1);
    return;
  }
  const auto& setup = shell::Setup::values();
  // The three flags are tested separately, so more than one greeting plays if more than one is
  // set.
  if (setup.isGirl) SoundManager::playSound("Hey_girl", 1, 0.1);
  if (setup.isAfro) SoundManager::playSound("Hey_afro", 1, 0.1);
  if (setup.isBoy) SoundManager::playSound("Hey_boy", 1, 0.1);
  sequence(r + 1);
}

// Takes a number from 1 to 5 and needs currMouth to be set. The two halves are appended, so the
// second follows the first. Sequences 1 to 4 open the mouth and shrink it to 0.3 once, while
// sequence 5 repeats.
void Mouth::sequence(int which) {
  static const Step kSteps[5][2] = {
      {{0.2, 0, {{"x", 9}, {"y", 14}, {"scaleX", 1}, {"scaleY", 1}, {"rotation", -0.16}}},
       {0.2, 0.3, {{"x", 0}, {"y", 11}, {"scaleX", 0.3}, {"scaleY", 0.3}, {"rotation", -0.1}}}},
      {{0.2, 0, {{"x", 0}, {"y", 16}, {"scaleX", 1}, {"scaleY", 0.7}, {"rotation", 0}}},
       {0.2, 0.3, {{"x", 0}, {"y", 11}, {"scaleX", 0.3}, {"scaleY", 0.3}, {"rotation", 0}}}},
      {{0.3, 0, {{"x", 15}, {"y", 12}, {"scaleX", 1}, {"scaleY", 1}, {"rotation", -0.16}}},
       {0.3, 0.6, {{"x", 0}, {"y", 11}, {"scaleX", 0.3}, {"scaleY", 0.3}, {"rotation", -0.1}}}},
      {{0.2, 0, {{"x", 9}, {"y", 16}, {"scaleX", 1}, {"scaleY", 1}, {"rotation", -0.16}}},
       {0.3, 0, {{"x", 0}, {"y", 11}, {"scaleX", 0.3}, {"scaleY", 0.3}, {"rotation", -0.1}}}},
      {{0.3, 2, {{"scaleX", 0.74}, {"scaleY", 1.28}}}, {0.6, 0.2, {{"scaleX", 1}, {"scaleY", 1}}}},
  };
  mouthTimeLine = runtime::make<tween::TweenTimeline>();
  for (int half = 0; half < 2; ++half) {
    const Step& step = kSteps[which - 1][half];
    // The values are copied into a fresh object for each tween, so adding a delay or a callback
    // leaves the static table unchanged.
    auto v = vars(step.to);
    if (step.delay > 0) v->setProperty("delay", step.delay);
    // In sequence 5 the first half waits 2 before its 0.3 of movement, so the 0.3 glide started by
    // show is over before this tween pulls at the scale.
    if (which == 5 && half == 0)
      v->setProperty("onStart", runtime::method(this, &Mouth::makeEyecoversSad));
    if (which == 5 && half == 1) {
      v->setProperty("onStart", runtime::fn([] { browsOfPatient(" N_Pradine_liudna_brown"); }));
      // Restarting on completion makes the sad mouth loop, with its brow changes, until newEmotion
      // or dispose kills the timeline.
      v->setProperty("onComplete", runtime::method(this, &Mouth::restartMouth));
    }
    mouthTimeLine->append(BasicTween::to(currMouth, step.duration, v));
  }
}

// Swells the mouth by 7 percent and back in 0.1 each way, then restarts itself. The check is
// needed because this runs after a delay, when there may be no picture.
void Mouth::sob() {
  if (!currMouth) return;
  mouthTimeLine = runtime::make<tween::TweenTimeline>();
  mouthTimeLine->append(
      BasicTween::to(currMouth, 0.1, vars({{"scaleX", 1.07}, {"scaleY", 1}, {"y", 15}})));
  mouthTimeLine->append(
      BasicTween::to(currMouth, 0.1,
                     vars({{"scaleX", 1},
                           {"scaleY", 1},
                           {"y", 15},
                           {"onComplete", runtime::method(this, &Mouth::restartMouth)}})));
}

void Mouth::earDrops() {
  static const struct {
    const char* texture;
    const char* sound;
  } kSteps[] = {{"nustebusi", "Pipete_lasiukai_emocija"},
                {"sypsosi_po_veiksmo", "P_reakcijos_juokas"},
                {"sypsena_nustebusi", "Pipete_lasiukai_emocija"},
                {"eue", "Pipete_lasiukai_emocija_02"}};
  // Each call takes the next of four reactions and wraps after the last: from 3 the counter goes
  // to 0. It is kept between labels, and moves on even when the texture is missing.
  const auto& step = kSteps[ausu_lasai];
  currMouth = createNewMouth(step.texture);
  SoundManager::playSound(step.sound, 1);
  ausu_lasai = (ausu_lasai + 1) % 4;
  if (currMouth) glide({0, 11, 0});
}

void Mouth::spray() {
  // Scaling by 1.99 gives 0 or 1 with almost even odds: a random 0.5 becomes 0.995 and so 0, while
  // 0.6 becomes 1.194 and so 1.
  if (pick(1.99) == 0) {
    show("nustebusi2", {0, 11, 0});
    if (currMouth) SoundManager::playSound("Pipete_lasiukai_emocija", 1, 0.3);
  } else {
    show("sypsosi2", {0, 15, 0});
    if (currMouth) SoundManager::playSound("P_reakcijos_kikenimas", 1);
  }
}

void Mouth::restartMouth() {
  if (mouthTimeLine) mouthTimeLine->restart();
}

void Mouth::browsOfPatient(const std::string& label) {
  // Without a child in the scene the label is dropped; with one, its face and eyeBrow must exist.
  if (scene::Scene::child) scene::Scene::child->face->eyeBrow->newEmotion(label);
}

// Runs as the first half of sequence 5 starts. It sets the eyebrows, which the second half then
// gives a different label, so brows and mouth change together.
void Mouth::makeEyecoversSad() {
  runtime::trace("makeEyecoversSad");
  browsOfPatient("N_Pradine_liudna");
}

void Mouth::dispose() {
  Sprite::dispose();
  if (mouthTimeLine) {
    mouthTimeLine->stop();
    mouthTimeLine->kill();
    // With the pointer cleared, a late restartMouth does nothing.
    mouthTimeLine = nullptr;
  }
}

}  // namespace clinic::patient
