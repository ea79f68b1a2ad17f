/*
 * Plays every required clip on the animation runtime without drawing, and fails unless it moves
 * something and ends or repeats as asked. checkPlayback() gives the skeleton data to a
 * ProbeFactory, whose slots get ProbeBridges that record placements instead of showing them.
 * playClip() builds a fresh armature for each clip, advances it in small steps, then judges the
 * recorded placements and the counted events. The data should have passed checkPackage() with the
 * same list, because clips are looked up here without a null test.
 */
#include "skeleton/PlaybackCheck.h"

#include <set>
#include <stdexcept>
#include <tuple>

#include "bones/Armature.h"
#include "bones/Slot.h"
#include "bones/animation/Animation.h"
#include "bones/display/IDisplayBridge.h"
#include "bones/events/AnimationEvent.h"
#include "bones/factorys/BaseFactory.h"
#include "bones/objects/AnimationData.h"
#include "bones/objects/ArmatureData.h"
#include "runtime/core/DynamicObject.h"
#include "runtime/core/Function.h"

namespace assetgen::skeleton {

namespace {

using runtime::make;
using runtime::Ref;

// Remembers every placement its slot was given.
class ProbeBridge : public runtime::Object, public bones::display::IDisplayBridge {
 public:
  bool visible() const override { return visible_; }
  void setVisible(bool value) override { visible_ = value; }
  Ref<runtime::Object> display() const override { return display_; }
  void setDisplay(const Ref<runtime::Object>& value) override { display_ = value; }
  void dispose() override { display_ = nullptr; }
  void updateTransform(platform::geom::Matrix& matrix,
                       const bones::objects::BoneTransform&) override {
    // The set drops repeats, so its size is the number of different placements. Entries c and d
    // are left out: a change in those alone adds nothing.
    placements.insert({matrix.a, matrix.b, matrix.tx, matrix.ty});
  }
  // Colour changes leave no record and so do not count as movement.
  void updateColor(double, double, double, double, double, double, double, double) override {}
  void addDisplay(const Ref<runtime::Object>&, int) override {}
  void removeDisplay() override {}

  std::set<std::tuple<double, double, double, double>> placements;

 private:
  bool visible_ = true;
  Ref<runtime::Object> display_;
};

class ProbeFactory : public bones::factorys::BaseFactory {
 public:
  ProbeFactory() : BaseFactory(this) {}
  // Plain pointers that own nothing; they are usable only while the slots keep their bridges
  // alive.
  std::vector<ProbeBridge*> bridges;

 protected:
  Ref<bones::Armature> generateArmature() override {
    return make<bones::Armature>(make<runtime::DynamicObject>());
  }
  Ref<bones::Slot> generateSlot() override {
    auto bridge = make<ProbeBridge>();
    bridges.push_back(bridge.get());
    return make<bones::Slot>(bridge);
  }
  Ref<runtime::Object> generateDisplay(const Ref<runtime::Object>&, const std::string&, double,
                                       double) override {
    // An empty object is enough, as nothing gets drawn.
    return make<runtime::DynamicObject>();
  }
};

[[noreturn]] void fail(const std::string& problem) {
  throw std::runtime_error("skeleton package: " + problem);
}

void playClip(ProbeFactory& factory, const bones::objects::SkeletonData& data,
              const RequiredArmature& want, const std::string& clipName) {
  const std::string where = want.name + "/" + clipName;
  // Drops the previous clip's bridges, so only this armature's slots are judged.
  factory.bridges.clear();
  Ref<bones::Armature> armature = factory.buildArmature(want.name);
  if (!armature) fail("the factory cannot build " + want.name);
  // The listeners hold references to both counters, which must stay in scope while the armature is
  // advanced.
  int completes = 0;
  int loops = 0;
  armature->addEventListener(
      bones::events::AnimationEvent::COMPLETE,
      runtime::fn([&](const Ref<platform::events::Event>&) { ++completes; }));
  armature->addEventListener(bones::events::AnimationEvent::LOOP_COMPLETE,
                             runtime::fn([&](const Ref<platform::events::Event>&) { ++loops; }));
  armature->animation()->gotoAndPlay(clipName);
  const double length = data.getArmatureData(want.name)->getAnimationData(clipName)->duration();
  // Two and a half lengths: a clip of length 2 runs to about 5, which passes its end twice with
  // half a length to spare. A clip meant to play once gets time to show a second, unwanted
  // completion.
  for (double t = 0; t < length * 2.5; t += 1.0 / 24) armature->advanceTime(1.0 / 24);
  bool moved = false;
  // One slot with at least three different placements is enough; a single jump between two places
  // does not count. This must be read before dispose(), while the bridges are still in use.
  for (const ProbeBridge* bridge : factory.bridges) moved = moved || bridge->placements.size() > 2;
  armature->dispose();
  if (!moved) fail(where + " moves nothing");
  // Play counts other than 0 and 1 get no event check, only the movement test above.
  if (want.loop == 0 && loops < 2) fail(where + " does not repeat");
  if (want.loop == 1 && completes != 1) fail(where + " does not end once");
}

}  // namespace

void checkPlayback(const Ref<bones::objects::SkeletonData>& data,
                   const std::vector<RequiredArmature>& required) {
  // One factory serves all clips, so the skeleton data is added once.
  auto factory = make<ProbeFactory>();
  factory->addSkeletonData(data);
  for (const RequiredArmature& want : required) {
    for (const std::string& clip : want.clips) playClip(*factory, *data, want, clip);
  }
  factory->dispose(false);
}

}  // namespace assetgen::skeleton
