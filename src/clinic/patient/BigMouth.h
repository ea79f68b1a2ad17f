#pragma once

#include <vector>

#include "clinic/patient/MouthCloseUp.h"
#include "clinic/patient/props/BadTooth.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/textures/Texture.h"
#include "signals/Signal.h"
#include "tools/display/HitArea.h"
#include "tools/display/ParticleSystem.h"

namespace clinic::items {
class DragItem;
}

namespace clinic::patient {

// The open mouth of the dentist case: lips, the inside cut to shape by a pixel mask, five germs,
// the loose bad tooth, thirteen teeth (some with caries, all dirty), the syringe's target and
// its silhouette, and the emitter of the cleaning particles.
class BigMouth : public MouthCloseUp {
  RUNTIME_CLASS
 public:
  BigMouth();
  // Also releases `tr` and takes the emitters off the juggler.
  void dispose() override;

  void bigTremoved();
  // Throws black caries crumbs from now on; the earlier emitter stays, frozen.
  void creteKarriesParticle();
  // Opens in 0.4 s with a sound.
  void open();
  // Takes the syringe into the mouth and starts the injection.
  void putSyrenge(items::DragItem* dragItem);
  // The bad tooth wobbles and can be pulled 2 s later.
  void prepareTooth();

  // The bad tooth, then the thirteen teeth; each is an `ITooth`.
  std::vector<runtime::Ref<engine::display::Sprite>> yelowToths;
  runtime::Ref<signals::Signal> onToothRemove;
  runtime::Ref<engine::textures::Texture> tr;
  runtime::Ref<tools::display::HitArea> badTooth;
  runtime::Ref<props::BadTooth> bigT;
  runtime::Ref<tools::display::ParticleSystem> toothParticle;
  runtime::Ref<engine::display::Image> siluet;
  runtime::Ref<tools::display::HitArea> syringe_hit;

 private:
  void addMicrobes();
  void addTeeth();
  void removeSiluet();
  void newParticles(const runtime::ClassInfo& particle);

  // Every emitter made, running or frozen, so that dispose takes them all off the juggler.
  std::vector<runtime::Ref<tools::display::ParticleSystem>> emitters_;
};

}  // namespace clinic::patient
