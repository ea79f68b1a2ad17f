/*
 * Builds the dentist's close-up of the mouth and runs the injection that loosens the bad tooth.
 * The constructor fills `mouth` with germs and teeth and lays the syringe target, the silhouette
 * and the particle emitter over it. `putSyrenge` then starts a chain: the syringe glides in, its
 * `onEmpty` signal leads to `prepareTooth`, and the tooth's own `onRemove` is passed on as
 * `onToothRemove`. `scene::Scene::dentistTable` must exist before construction, since the germs
 * are listed there.
 */
#include "clinic/patient/BigMouth.h"

#include <algorithm>

#include "clinic/items/SyringeDrag.h"
#include "clinic/particles/FoamParticle.h"
#include "clinic/particles/ToothCleaningParticle.h"
#include "clinic/particles/ToothCleaningParticle2.h"
#include "clinic/patient/Child.h"
#include "clinic/patient/Pictures.h"
#include "clinic/patient/props/Microbe.h"
#include "clinic/patient/props/Tooth.h"
#include "clinic/scene/Emotions.h"
#include "clinic/scene/Scene.h"
#include "clinic/shell/EmbeddedAssets.h"
#include "clinic/shell/Setup.h"
#include "clinic/shell/setParams.h"
#include "clinic/table/DentistTable.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "platform/display/ImageCodec.h"
#include "runtime/core/Array.h"
#include "runtime/core/WeakMethod.h"
#include "tools/utils/DataUtil.h"
#include "tools/utils/DisplayObjectUtil.h"
#include "tools/utils/SoundManager.h"
#include "tools/utils/Time.h"
#include "tween/BasicTween.h"
#include "tween/TweenTimeline.h"

namespace clinic::patient {

using engine::display::Image;
using runtime::Ref;
using runtime::vars;
using tools::utils::SoundManager;
using tools::utils::Time;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(BigMouth, "clinic.patient::BigMouth", c.base<MouthCloseUp>())

namespace {

struct Placement {
  double x, y, rotation, scale;
};

constexpr Placement kMicrobes[] = {{-70.46, -74.06, 1.41, 0.64},
                                   {23.51, -70.34, 1.43, 0.7},
                                   {-71.57, 21.68, -0.66, 0.7},
                                   {30.49, 69.88, -1.95, 0.7},
                                   {84.81, 43.77, -2.1, 0.7}};

// Indexed by tooth number. Rows 0 to 5 have negative y and rows 6 to 12 positive y, the same split
// that `addTeeth` passes to each tooth as `index > 5`.
constexpr Placement kTeeth[] = {
    {-74.68, -91.16, -0.11, 0.71}, {-47.9, -89.77, -0.04, 0.76}, {-16.5, -93.63, -0.02, 0.99},
    {18.76, -93.66, 0, 1},         {49.43, -90.75, 0.02, 0.75},  {75.6, -93.73, 0.05, 0.72},
    {-63.68, 73.16, -2.75, 0.7},   {-36.75, 82.33, -2.99, 0.7},  {-8.61, 86.16, 3.13, 0.75},
    {19.42, 85.23, 3.01, 0.75},    {46.05, 78.4, 2.93, 0.7},     {71.21, 69.03, 2.72, 0.7},
    {94.82, 55, 2.52, 0.7}};

void place(engine::display::DisplayObject& target, const Placement& p) {
  target.setX(p.x);
  target.setY(p.y);
  Pictures::scale(target, p.scale);
  target.setRotation(p.rotation);
}

// The teeth with caries: fixed for the boy, one of two sets for the others.
std::vector<int> cariesSet() {
  // The numbers are tooth indices from 0 to 12, matched in `addTeeth`; the bad tooth is not
  // counted among them.
  if (shell::Setup::values().isBoy) return {1, 2, 4, 5, 6, 7, 9, 11, 12};
  auto sets = runtime::make<runtime::Array>(std::initializer_list<runtime::Value>{
      runtime::make<runtime::Array>(std::initializer_list<runtime::Value>{2, 3, 5, 9, 11}),
      runtime::make<runtime::Array>(std::initializer_list<runtime::Value>{1, 3, 7, 9, 10})});
  const runtime::Value chosen = tools::utils::DataUtil::randomFromArray(*sets);
  const auto* list = chosen.as<runtime::Array>();
  std::vector<int> set;
  for (uint32_t i = 0; list && i < list->length(); ++i) set.push_back(list->get(i).toInt32());
  return set;
}

Ref<engine::textures::Texture> insideTexture() {
  const auto bitmap =
      platform::display::ImageCodec::decode(shell::EmbeddedAssets::find("mouth_inside_embed_png"));
  if (!bitmap) runtime::raise("Embedded picture \"mouth_inside_embed_png\" cannot be decoded");
  return engine::textures::Texture::fromBitmapData(bitmap, false, false, 1, "bgra");
}

}  // namespace

BigMouth::BigMouth() : onToothRemove(runtime::make<signals::Signal>()) {
  tr = insideTexture();
  addMicrobes();
  bigT = runtime::make<props::BadTooth>();
  Pictures::scale(*bigT, 0.55);
  mouth->addChild(bigT.get());
  // The bad tooth goes in first, so tooth number n of `addTeeth` ends up at position n + 1 of
  // `yelowToths`.
  yelowToths.push_back(bigT);
  bigT->setX(-101);
  bigT->setY(50);
  // The turn is subtracted from whatever rotation the tooth already has, unlike the absolute
  // angles set by `place`.
  bigT->setRotation(bigT->rotation() - 0.72);
  bigT->onRemove->addOnce(runtime::weakMethod(this, &BigMouth::bigTremoved));
  badTooth = runtime::make<tools::display::HitArea>("");
  mouth->addChild(badTooth.get());
  shell::setParams(
      *badTooth,
      *vars({{"x", -74.52}, {"y", 27.28}, {"rotation", 0}, {"scaleX", 0.39}, {"scaleY", 0.39}}));
  addTeeth();
  syringe_hit = runtime::make<tools::display::HitArea>("");
  // From here on the parts are added to this sprite rather than to `mouth`, so they keep their own
  // coordinates and are not affected by changes to `mouth` itself.
  addChild(syringe_hit.get());
  syringe_hit->setX(-71);
  syringe_hit->setY(49);
  syringe_hit->setRadius(50);
  siluet = Pictures::image("syringe/siluet");
  addChild(siluet.get());
  siluet->setPivotY(siluet->height() / 2);
  shell::setParams(
      *siluet,
      *vars(
          {{"x", -62.26}, {"y", 48.15}, {"rotation", -0.46}, {"scaleX", 0.66}, {"scaleY", 0.66}}));
  siluet->setVisible(false);
  // The silhouette lies around the syringe's target, so it must not catch touches meant for what
  // is beneath it.
  siluet->setTouchable(false);
  siluet->setAlpha(0.75);
  newParticles(shell::Setup::values().toothBrush
                   ? particles::FoamParticle::staticClassInfo()
                   : particles::ToothCleaningParticle::staticClassInfo());
}

// Ids run from 1 while the placement table starts at 0, hence `id - 1`: germ 5 takes the row with
// x 84.81. Each germ is also stored in the table's `microbs`, and its resting angle is kept in
// `startRotatation`.
void BigMouth::addMicrobes() {
  auto& table = *scene::Scene::dentistTable.operator->();
  for (int id = 1; id <= 5; ++id) {
    auto microbe = runtime::make<props::Microbe>(id);
    Pictures::scale(*microbe, 0.7);
    mouth->addChild(microbe.get());
    place(*microbe, kMicrobes[id - 1]);
    microbe->startRotatation = kMicrobes[id - 1].rotation;
    table.microbs.push_back(microbe);
  }
}

void BigMouth::addTeeth() {
  const std::vector<int> sick = cariesSet();
  for (int index = 0; index <= 12; ++index) {
    auto tooth = runtime::make<props::Tooth>(index > 5, index);
    mouth->addChild(tooth.get());
    place(*tooth, kTeeth[index]);
    yelowToths.push_back(tooth);
    // Caries is set before `init` runs, so `init` already sees the tooth in its final state.
    if (std::find(sick.begin(), sick.end(), index) != sick.end()) tooth->makeSick();
    tooth->init();
  }
}

void BigMouth::newParticles(const runtime::ClassInfo& particle) {
  toothParticle = runtime::make<tools::display::ParticleSystem>(particle, 0.02);
  // `toothParticle` points only to the newest emitter, so each one is also kept here for `dispose`
  // to find after it has been replaced.
  emitters_.push_back(toothParticle);
  addChild(toothParticle.get());
  if (auto* juggler = engine::core::Engine::juggler()) juggler->add(toothParticle);
}

void BigMouth::creteKarriesParticle() {
  // Off the juggler the old emitter no longer advances, but it remains a child, so what it has
  // already drawn stays in view.
  if (auto* juggler = engine::core::Engine::juggler()) juggler->remove(toothParticle.get());
  newParticles(particles::ToothCleaningParticle2::staticClassInfo());
}

void BigMouth::open() {
  // The tweens run from the current values, so the closed pose is set first: the mask grows from
  // 0.7 to 1 while sliding from (38, 32) to the origin.
  Pictures::scale(*lips, 0.7);
  Pictures::scale(*maske, 0.7);
  maske->setX(38);
  maske->setY(32);
  BasicTween::to(maske, 0.4, vars({{"x", 0}, {"y", 0}, {"scaleX", 1}, {"scaleY", 1}}));
  BasicTween::to(lips, 0.4, vars({{"scaleX", 1}, {"scaleY", 1}}));
  SoundManager::playSound("aaa", 1);
}

void BigMouth::putSyrenge(items::DragItem* dragItem) {
  // The cast is to a reference, so any drag item other than a syringe throws `std::bad_cast` here,
  // before anything has changed.
  Ref<items::SyringeDrag> syringe(&dynamic_cast<items::SyringeDrag&>(*dragItem));
  syringe->onEmpty->addOnce(runtime::weakMethod(this, &BigMouth::prepareTooth));
  tools::utils::DisplayObjectUtil::changeParent(*syringe, *this);
  syringe->gotoZero();
  auto line = runtime::make<tween::TweenTimeline>();
  // The two moves below take 0.4 s each, so `moveDent` fires at 0.6 s, halfway through the second
  // one, and `initSecontAction` follows at 0.8 s.
  Time::delay(runtime::method(syringe.get(), &items::SyringeDrag::moveDent), 0.6);
  line->append(
      BasicTween::to(syringe, 0.4,
                     vars({{"x", -59.95},
                           {"y", 46.82},
                           {"rotation", 0},
                           {"scaleX", 0.65},
                           {"scaleY", 0.65},
                           {"onComplete", runtime::method(this, &BigMouth::removeSiluet)}})));
  line->append(BasicTween::to(
      syringe, 0.4,
      vars({{"x", -75.92},
            {"y", 55.16},
            {"rotation", 0},
            {"scaleX", 0.65},
            {"scaleY", 0.65},
            {"onComplete",
             runtime::method(syringe.get(), &items::SyringeDrag::initSecontAction)}})));
  scene::Scene::child->face->newEmotion(scene::Emotions::D_SUSIRAUKUSI, true, 3);
  SoundManager::playSound("Svirkstas_isistato", 1, 0.6);
}

void BigMouth::removeSiluet() {
  // `siluet` stays set after the removal, so the parent check is what turns a second call into a
  // no-op.
  if (siluet && siluet->parent() == this) removeChild(siluet.get(), true);
}

void BigMouth::prepareTooth() {
  // `dispose` clears this delay by naming the same object and method, so a change to the callback
  // here has to be repeated there.
  Time::delay(runtime::method(bigT.get(), &props::BadTooth::createVibro), 2);
  scene::Scene::child->face->newEmotion(scene::Emotions::D_LINKSMA, true, 1);
}

void BigMouth::bigTremoved() {
  onToothRemove->dispatch();
}

void BigMouth::dispose() {
  if (auto* juggler = engine::core::Engine::juggler()) {
    // Covers replaced emitters as well as the current one; otherwise the juggler could go on
    // holding or advancing emitters of a closed mouth.
    for (const auto& emitter : emitters_) juggler->remove(emitter.get());
  }
  emitters_.clear();
  if (bigT) Time::clearDelay(runtime::method(bigT.get(), &props::BadTooth::createVibro));
  // The base class is disposed while `tr` still exists, and the texture is released last, so
  // nothing torn down there loses it too early.
  MouthCloseUp::dispose();
  if (tr) tr->dispose();
}

}  // namespace clinic::patient
