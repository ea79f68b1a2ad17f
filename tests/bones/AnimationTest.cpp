/*
 * Plays short hand-built clips on a one-bone armature, steps time by hand and checks bone
 * positions, slot displays and the order of events. A test installs its clips, starts one with
 * gotoAndPlay and then calls advanceTime, which moves the pose and delivers queued events. A fade
 * time of 0 gives a state its full weight at the first step, so positions can be compared
 * directly. The two pool tests at the end work on AnimationState alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RigKit.h"
#include "bones/animation/AnimationState.h"
#include "bones/events/AnimationEvent.h"
#include "bones/events/FrameEvent.h"
#include "bones/events/SoundEvent.h"
#include "bones/events/SoundEventManager.h"
#include "engine/display/Sprite.h"
#include "runtime/core/Error.h"
#include "runtime/core/Function.h"

namespace {

using namespace bones;
namespace kit = bones::testing;
using animation::AnimationState;
using engine::display::Sprite;
using runtime::make;
using runtime::Ref;
// As a key frame's easing, NaN turns the tween off and the frame's pose holds until the next key.
const double NaN = std::nan("");

// An armature with one root bone "arm" whose slot shows one of two sprites.
class AnimationTest : public ::testing::Test {
 protected:
  // The rig and the sprites have initializers in the class, so they exist before this body uses
  // them.
  AnimationTest() {
    arm_ = kit::bone(*rig_, "arm");
    slot_ = kit::slot(*arm_, "armSlot", 0, {first_, second_});
  }
  void setClips(const std::vector<Ref<objects::AnimationData>>& clips) {
    rig_->animation()->setAnimationDataList(clips);
  }
  // Records "type" or "type:label" of every event of these types.
  void listen(std::initializer_list<const char*> types) {
    for (const char* type : types)
      rig_->addEventListener(type, runtime::fn([this](const Ref<platform::events::Event>& e) {
                               std::string entry = e->type();
                               if (auto* frame = dynamic_cast<events::FrameEvent*>(e.get()))
                                 entry += ":" + frame->frameLabel;
                               log_.push_back(entry);
                             }));
  }
  // Clips "a" and "b" hold the arm at x 10 and 20.
  void setTwoPoses() {
    auto a = kit::clip("a", 1);
    auto b = kit::clip("b", 1);
    // A row gives a key frame's duration, x, display index, easing and label. Both keys hold the
    // same x, so no tween moves the arm and x() shows only how the states are weighted.
    kit::timeline(*a, "arm", {{0.5, 10}, {0.5, 10}});
    kit::timeline(*b, "arm", {{0.5, 20}, {0.5, 20}});
    setClips({a, b});
  }
  // Empties the log as it returns it, so each check sees only the events since the last one.
  std::vector<std::string> takeLog() { return std::exchange(log_, {}); }
  double x() const { return arm_->global->x; }

  Ref<Armature> rig_ = kit::armature();
  Ref<Bone> arm_;
  Ref<Slot> slot_;
  Ref<Sprite> first_ = make<Sprite>(), second_ = make<Sprite>();
  std::vector<std::string> log_;
};

struct EaseCase {
  double easing;
  double time;
  double x;
};

// The arm goes from 0 to 10 in the first half second, so time 0.25 is halfway. Easing 1 gives 10 *
// sin(45°) = 7.071, and 0.5 lies midway between that and the linear 5, at 6.036. At time 0.75 the
// last key is tweening back to the first, again at 5.
TEST_F(AnimationTest, TimelinesTweenBetweenKeyFramesWithTheirEasing) {
  for (const EaseCase& c :
       {EaseCase{0, 0.25, 5}, EaseCase{1, 0.25, 7.0710678}, EaseCase{-1, 0.25, 2.9289322},
        EaseCase{0.5, 0.25, 6.0355339}, EaseCase{2, 0.125, 1.4644661}, EaseCase{NaN, 0.25, 0},
        EaseCase{0, 0.75, 5}}) {
    SCOPED_TRACE(c.easing);
    auto move = kit::clip("move", 1);
    kit::timeline(*move, "arm", {{0.5, 0, 0, c.easing}, {0.5, 10, 0, 0}});
    setClips({move});
    rig_->animation()->gotoAndPlay("move", 0);
    rig_->advanceTime(c.time);
    EXPECT_NEAR(x(), c.x, 1e-6);
  }
}

TEST_F(AnimationTest, EaseValuesOfTheCurve) {
  using animation::TimelineState;
  EXPECT_NEAR(TimelineState::getEaseValue(0.5, 1), 0.70711, 1e-5);
  EXPECT_NEAR(TimelineState::getEaseValue(0.5, 2), 0.5, 1e-12);
  EXPECT_NEAR(TimelineState::getEaseValue(0.5, -1), 0.29289, 1e-5);
  // Easing 0 has no curve here, yet a clip with easing 0 tweens linearly, so a caller has to use
  // the plain progress itself.
  EXPECT_TRUE(std::isnan(TimelineState::getEaseValue(0.5, 0)));
  // Beyond 1 the curve changes shape: 1 gives 0.70711 at the midpoint, while 1.1 gives 0.5, which
  // linear and ease-in-out curves share.
  EXPECT_NEAR(TimelineState::getEaseValue(0.5, 1.1), 0.5, 1e-12);
}

TEST_F(AnimationTest, AStateRaisesItsEventsInOrder) {
  // The last argument is the number of passes: 1 plays once, 0 loops without end, and -2 plays
  // twice and then fades out.
  auto once = kit::clip("once", 1, 1);
  kit::timeline(*once, "arm", {{0.5, 0, 0, 0, "k0"}, {0.5, 10, 0, 0, "k1"}});
  kit::clipFrames(*once, {{0.5, "a"}, {0.5, "b"}});
  setClips({once});
  listen({"fadeIn", "fadeOut", "start", "complete", "loopComplete", "fadeInComplete",
          "fadeOutComplete", "animationFrameEvent", "boneFrameEvent"});
  Ref<AnimationState> state = rig_->animation()->gotoAndPlay("once", 0);
  ASSERT_NE(state, nullptr);
  EXPECT_TRUE(log_.empty());  // queued until the armature's next step
  rig_->advanceTime(0.5);
  // The bone's key frame is reported ahead of the clip's own. With no fade time, the fade-in
  // completes within this first step, even before start.
  EXPECT_EQ(takeLog(),
            (std::vector<std::string>{"fadeIn", "boneFrameEvent:k0", "animationFrameEvent:a",
                                      "fadeInComplete", "start"}));
  EXPECT_NEAR(x(), 10, 1e-9);  // a key frame covers its end: the tween is complete
  rig_->advanceTime(0.1);
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"boneFrameEvent:k1", "animationFrameEvent:b"}));
  // The last key frame of the last pass ends the timeline: no tween back to frame 0.
  EXPECT_NEAR(x(), 10, 1e-9);
  // The steps now add up to 1.1 s, past the clip's end. The state completes but stays in its
  // layer, which is why the pose holds.
  rig_->advanceTime(0.5);
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"complete"}));
  EXPECT_NEAR(x(), 10, 1e-9);  // the last pose holds
  EXPECT_FALSE(state->isPlaying());
  EXPECT_TRUE(rig_->animation()->isComplete());
}

TEST_F(AnimationTest, PassesLoopCompleteAndNegativeLoopsFadeOut) {
  auto endless = kit::clip("endless", 1, 0);
  auto twice = kit::clip("twice", 1, -2);
  kit::timeline(*endless, "arm", {{0.5, 0}, {0.5, 10}});
  kit::timeline(*twice, "arm", {{0.5, 0}, {0.5, 10}});
  setClips({endless, twice});
  listen({"start", "complete", "loopComplete", "fadeOut", "fadeOutComplete"});
  Ref<AnimationState> state = rig_->animation()->gotoAndPlay("endless", 0);
  rig_->advanceTime(0.1);
  rig_->advanceTime(3.5);  // one event for the pass reached
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"start", "loopComplete"}));
  // 0.1 + 3.5 is 3.6 s of a one-second clip: three passes are counted, though only one
  // loopComplete was raised.
  EXPECT_EQ(state->loopCount(), 3);

  state = rig_->animation()->gotoAndPlay("twice", 0);
  // Five steps reach 2.5 s, so the first pass ends at 1.0 with loopComplete and the second at 2.0
  // with complete. The negative pass count then starts the fade-out.
  for (int i = 0; i < 5; ++i) rig_->advanceTime(0.5);
  // The endless state fades out in no time; the new one fades out by itself after two passes.
  EXPECT_EQ(takeLog(),
            (std::vector<std::string>{"fadeOut", "fadeOutComplete", "start", "loopComplete",
                                      "complete", "fadeOut", "fadeOutComplete"}));
  EXPECT_TRUE(rig_->animation()->_animationLayer.empty());
}

TEST_F(AnimationTest, KeyFramesPassedOverAreReportedOnceInOrder) {
  auto walk = kit::clip("walk", 1);
  kit::timeline(
      *walk, "arm",
      {{0.25, 0, 0, 0, "f0"}, {0.25, 0, 0, 0, "f1"}, {0.25, 0, 0, 0, "f2"}, {0.25, 0, 0, 0, "f3"}});
  setClips({walk});
  listen({"boneFrameEvent"});
  rig_->animation()->gotoAndPlay("walk", 0);
  rig_->advanceTime(0.1);
  // Discards the report of f0, raised by the first step.
  takeLog();
  rig_->advanceTime(0.5);  // 0.1 to 0.6
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"boneFrameEvent:f1", "boneFrameEvent:f2"}));
  rig_->advanceTime(0.5);  // to 0.1 of the next pass
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"boneFrameEvent:f3", "boneFrameEvent:f0"}));
  // 0.1 + 1.05 wraps to 0.15, still in f0. A step that ends in the key frame it began in reports
  // nothing, even after a full pass.
  rig_->advanceTime(1.05);  // a whole pass later, inside the same key frame
  EXPECT_TRUE(takeLog().empty());
}

TEST_F(AnimationTest, ColourFadesToTheNeutralColour) {
  auto tint = kit::clip("tint", 1, 1);
  auto timeline = kit::timeline(*tint, "arm", {{0.5, 0}, {0.5, 0}});
  // Only the first key gets a colour, with alpha 0.5. The second has none and counts as neutral,
  // alpha 1.
  static_cast<objects::TransformFrame*>(timeline->frameList()[0].get())->color =
      make<platform::geom::ColorTransform>(1, 1, 1, 0.5);
  setClips({tint});
  rig_->animation()->gotoAndPlay("tint", 0);
  // Halfway through the first key, alpha is 0.5 + 0.5 * 0.5 = 0.75.
  rig_->advanceTime(0.25);
  EXPECT_NEAR(first_->alpha(), 0.75, 1e-12);
  rig_->advanceTime(0.3);  // the last, neutral frame: pushed once, no tween back
  EXPECT_EQ(first_->alpha(), 1);
  EXPECT_FALSE(arm_->_isColorChanged);
}

TEST_F(AnimationTest, MixingTransformsRestrictAStateToBones) {
  auto hand = kit::bone(*rig_, "hand", "arm");
  auto wave = kit::clip("wave", 1);
  kit::timeline(*wave, "arm", {{0.5, 10}, {0.5, 10}});
  kit::timeline(*wave, "hand", {{0.5, 3}, {0.5, 3}});
  setClips({wave});
  Ref<AnimationState> state = rig_->animation()->gotoAndPlay("wave", 0);
  EXPECT_EQ(state->_timelineStates.size(), 2u);
  // From the first added bone on, only named bones keep a timeline. The parent arm is not taken
  // along with hand. For getMixingTransform, 0 means the bone is left out and -1 that the state
  // has no restriction at all.
  state->addMixingTransform("hand");
  EXPECT_EQ(state->getMixingTransform("hand"), 2);
  EXPECT_EQ(state->getMixingTransform("arm"), 0);
  EXPECT_EQ(state->_timelineStates.size(), 1u);
  EXPECT_THROW(state->addMixingTransform("nobody"), runtime::Exception);
  // Without a name it clears the whole restriction, and the arm's timeline comes back.
  state->removeMixingTransform();
  EXPECT_EQ(state->getMixingTransform("arm"), -1);
  EXPECT_EQ(state->_timelineStates.size(), 2u);
}

TEST_F(AnimationTest, CrossFadeBlendsByFadeWeights) {
  setTwoPoses();
  animation::Animation& player = *rig_->animation();
  Ref<AnimationState> first = player.gotoAndPlay("a", 0);
  rig_->advanceTime(0.1);
  EXPECT_EQ(x(), 10);
  Ref<AnimationState> second = player.gotoAndPlay("b", 1);
  // A quarter of the one-second fade has passed. The old state in the same layer fades out over
  // the same time, so the weights add up to 1 and x is 12.5.
  rig_->advanceTime(0.25);
  EXPECT_NEAR(first->_fadeWeight, 0.75, 1e-12);
  EXPECT_NEAR(second->_fadeWeight, 0.25, 1e-12);
  EXPECT_NEAR(x(), 10 * 0.75 + 20 * 0.25, 1e-9);
  // 1.05 s is past the fade, so the old state has been removed from the layer.
  rig_->advanceTime(0.8);
  EXPECT_EQ(player._animationLayer.at(0), (animation::Animation::Layer{second}));
  EXPECT_NEAR(x(), 20, 1e-9);
  EXPECT_EQ(player.movementID(), "b");
}

TEST_F(AnimationTest, LayersAndGroups) {
  setTwoPoses();
  animation::Animation& player = *rig_->animation();
  player.gotoAndPlay("a", 0, -1, NaN, 0, "g");
  Ref<AnimationState> upper = player.gotoAndPlay("b", 0, -1, NaN, 7, "g");
  // Layer 7 was asked for while only layer 0 existed, so the state gets the next free number.
  EXPECT_EQ(upper->layer(), 1u);  // layer numbers stay dense
  rig_->advanceTime(0.1);
  EXPECT_NEAR(x(), 20, 1e-9);  // the upper layer takes the whole weight
  // Upper layers take their share first and the lower ones divide the rest: at weight 0.5 half is
  // left for a, giving 15.
  upper->weight = 0.5;
  rig_->advanceTime(0.1);
  EXPECT_NEAR(x(), 20 * 0.5 + 10 * 0.5, 1e-9);
  // A layer number above the top one is taken as the top layer.
  EXPECT_EQ(player.getState("b", 9), upper);
  EXPECT_EQ(player.getState("b", 0), nullptr);
  // "sameGroup" fades out the group's states in every layer.
  Ref<AnimationState> solo = player.gotoAndPlay("a", 0, -1, NaN, 0, "g", "sameGroup");
  rig_->advanceTime(0.1);
  EXPECT_EQ(player._animationLayer.size(), 1u);
  EXPECT_EQ(player._animationLayer[0], (animation::Animation::Layer{solo}));
  // An unknown clip returns null and leaves the current state in place, as the next check shows.
  EXPECT_EQ(player.gotoAndPlay("missing"), nullptr);
  EXPECT_EQ(player.lastAnimationState(), solo);
}

TEST_F(AnimationTest, TheTopLayerEndingUnderTheWalkLeavesTheOthersBlending) {
  setTwoPoses();
  animation::Animation& player = *rig_->animation();
  player.gotoAndPlay("a", 0, -1, NaN, 0);
  Ref<AnimationState> upper = player.gotoAndPlay("b", 0, -1, NaN, 1);
  rig_->advanceTime(0.1);
  EXPECT_NEAR(x(), 20, 1e-9);
  // The top layer's only state fades out: the walk drops the layer while standing in it.
  upper->fadeOut(0.05);
  // 0.1 is longer than the 0.05 fade, so the state and its layer go in this step. The position is
  // checked one step later, when only the lower layer is left to blend.
  rig_->advanceTime(0.1);
  EXPECT_EQ(player._animationLayer.size(), 1u);
  rig_->advanceTime(0.1);
  EXPECT_NEAR(x(), 10, 1e-9);
}

TEST_F(AnimationTest, KeyFramesSwitchAndHideTheSlotDisplay) {
  auto show = kit::clip("show", 1, 1);
  // The third value picks the display, and -1 hides it. The keys start at 0, 0.4 and 0.7, and the
  // steps below stop at 0.1, 0.5 and 0.8, once in each.
  kit::timeline(*show, "arm", {{0.4, 0, 0}, {0.3, 0, 1}, {0.3, 0, -1}});
  setClips({show});
  auto sprite = runtime::dynamicRef<Sprite>(rig_->display());
  rig_->animation()->gotoAndPlay("show", 0);
  rig_->advanceTime(0.1);
  EXPECT_EQ(sprite->getChildAt(0), first_.get());
  rig_->advanceTime(0.4);
  EXPECT_EQ(slot_->displayIndex(), 1);
  EXPECT_EQ(sprite->getChildAt(0), second_.get());
  EXPECT_EQ(sprite->numChildren(), 1);
  rig_->advanceTime(0.3);
  EXPECT_EQ(sprite->numChildren(), 0);
  EXPECT_FALSE(slot_->_isDisplayOnStage);
  // A bone controlled by another state's name keeps its display.
  arm_->setDisplayController("other");
  rig_->animation()->gotoAndPlay("show", 0);
  // At 0.5 the clip would show the second sprite. The slot stays empty because the bone now obeys
  // only a state named "other".
  rig_->advanceTime(0.5);
  EXPECT_EQ(sprite->numChildren(), 0);
}

TEST_F(AnimationTest, NestedArmaturesFollowTheirSlot) {
  auto child = kit::armature("child");
  auto hand = kit::bone(*child, "hand");
  kit::slot(*hand, "handSlot", 0, {make<Sprite>()});
  auto childWave = kit::clip("wave", 1);
  kit::timeline(*childWave, "hand", {{0.5, 0}, {0.5, 10}});
  child->animation()->setAnimationDataList({childWave});
  slot_->setDisplayList({first_, child});
  slot_->changeDisplay(1);
  EXPECT_EQ(slot_->childArmature(), child.get());
  auto wave = kit::clip("wave", 1);
  // Both keys use display 1, the nested armature, so the outer clip keeps it shown.
  kit::timeline(*wave, "arm", {{0.5, 0, 1}, {0.5, 0, 1}});
  setClips({wave});
  rig_->animation()->gotoAndPlay("wave", 0);
  // Starting the outer clip also starts the nested armature's clip of the same name.
  EXPECT_EQ(child->animation()->movementID(), "wave");
  rig_->advanceTime(0.25);
  EXPECT_NEAR(hand->global->x, 5, 1e-9);
  slot_->changeDisplay(-1);
  // Hiding the nested armature stops its player.
  EXPECT_FALSE(child->animation()->isPlaying());
  rig_->advanceTime(0.1);
  EXPECT_NEAR(hand->global->x, 5, 1e-9);  // a hidden nested armature is not stepped
}

TEST_F(AnimationTest, SoundsGoToTheSharedManagerAtOnce) {
  auto clip = kit::clip("talk", 1);
  kit::clipFrames(*clip, {{1, ""}});
  clip->frameList()[0]->sound = "boing";
  setClips({clip});
  const auto& manager = events::SoundEventManager::getInstance();
  std::vector<std::string> sounds;
  auto listener = runtime::fn([&](const Ref<platform::events::Event>& e) {
    auto* sound = static_cast<events::SoundEvent*>(e.get());
    sounds.push_back(sound->sound + "@" + sound->armature->name);
  });
  manager->addEventListener("sound", listener);
  // No advanceTime follows: sounds are raised during this call, while the armature's other events
  // wait for the next step.
  rig_->animation()->gotoAndPlay("talk", 0);
  // The manager is shared by the whole process and the listener refers to a local vector, so it
  // must be removed before the test ends.
  manager->removeEventListener("sound", listener);
  EXPECT_EQ(sounds, (std::vector<std::string>{"boing@rig"}));
}

TEST(AnimationStatePoolTest, ReturningTwiceKeepsOneEntry) {
  Ref<AnimationState> state = AnimationState::borrowObject();
  // The pool is static and may hold states from earlier tests, so only the change in size is
  // compared.
  const size_t before = AnimationState::poolSize();
  AnimationState::returnObject(state);
  // A second entry would let two borrowers receive the same state.
  AnimationState::returnObject(state);
  EXPECT_EQ(AnimationState::poolSize(), before + 1);
  EXPECT_FALSE(state->enabled);
  EXPECT_EQ(AnimationState::borrowObject(), state);
}

TEST(AnimationStatePoolTest, SettersClampValues) {
  auto state = make<AnimationState>();
  // Negative scales become 0, while NaN and infinity fall back to the normal speed of 1.
  for (auto [in, out] : {std::pair{-2.0, 0.0}, {NaN, 1.0}, {INFINITY, 1.0}, {0.5, 0.5}}) {
    state->setTimeScale(in);
    EXPECT_EQ(state->timeScale(), out);
  }
  state->setCurrentTime(-1);
  EXPECT_EQ(state->currentTime(), 0);
  EXPECT_EQ(state->getMixingTransform("arm"), -1);
}

}  // namespace
