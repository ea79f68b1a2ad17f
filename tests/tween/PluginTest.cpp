/*
 * Checks the tween plugins at three levels: a probe plugin exercises the base's list of property
 * entries, some helpers are called directly on plain numbers, and the remaining tests run real
 * tweens and read their targets. Most of those are placed with `at`, whose linear ease over 1 s
 * makes a ratio of 0.5 the plain midpoint between start and end. Tests in which one tween takes a
 * property from another use the running clock instead. For a Painted shape they read `ct` and
 * `filterList()`, which show what was last assigned, without copying.
 */
#include <gtest/gtest.h>
#include "tween/plugins/TweenPlugin.h"

#include <cmath>

#include "PluginKit.h"
#include "platform/display/MovieClip.h"
#include "platform/media/SoundChannel.h"
#include "tween/plugins/BezierPlugin.h"
#include "tween/plugins/ColorMatrixFilterPlugin.h"
#include "tween/plugins/EndArrayPlugin.h"
#include "tween/plugins/HexColorsPlugin.h"

namespace tween_test {

using tween::plugins::BezierPlugin;
using tween::plugins::ColorMatrixFilterPlugin;
using tween::plugins::TweenPlugin;

// Lets a whole array be compared in one expectation. Elements are converted, so their own types
// are not checked.
std::vector<double> numbers(const Array& a) {
  std::vector<double> out;
  for (const Value& v : a.items()) out.push_back(v.toNumber());
  return out;
}

// A plugin that only exposes the base's list handling.
class ProbePlugin : public TweenPlugin {
 public:
  static constexpr double API = 2;
  explicit ProbePlugin(const std::string& name = "probe") : TweenPlugin(name) {}
};

// Declares another API version under its own name, so that activation has something to leave out.
class OldProbe : public ProbePlugin {
 public:
  static constexpr double API = 1;
  OldProbe() : ProbePlugin("old") {}
};

TEST_F(PluginTest, AddTweenReadsNumbersAsEndsAndTextAsChanges) {
  struct Case {
    Value end;
    bool made;
    double change;
  };
  // The start is 5 in each case. The number 10 is an end, so the change is 10 - 5 = 5, while the
  // text "10" is relative like "+=10" and changes by 10. An end equal to the start, null and text
  // that is no number add no entry at all.
  for (const Case& c :
       {Case{10, true, 5}, Case{"+=10", true, 10}, Case{"10", true, 10}, Case{"-=3", true, -3},
        Case{5, false, 0}, Case{nullptr, false, 0}, Case{"abc", false, 0}}) {
    auto plugin = make<ProbePlugin>();
    auto target = box();
    plugin->_addTween(target.get(), "x", 5, c.end);
    ASSERT_EQ(plugin->_firstPT != nullptr, c.made) << c.end.toString();
    if (c.made) {
      EXPECT_EQ(plugin->_firstPT->c, c.change);
    }
  }
}

TEST_F(PluginTest, SetRatioRoundsHalfAwayFromZeroAndCallsMethods) {
  for (auto [start, rounded] : {std::pair{2.5, 3.0}, {-2.5, -3.0}, {0.4, 0.0}, {-0.4, 0.0}}) {
    auto plugin = make<ProbePlugin>();
    auto target = box();
    // The last argument asks for rounding. Ratio 0 writes the bare start, so the change of 1 plays
    // no part.
    plugin->_addTween(target.get(), "x", start, start + 1, "", true);
    plugin->setRatio(0);
    EXPECT_EQ(target->x(), rounded) << start;
  }
  auto plugin = make<ProbePlugin>();
  auto target = box();
  // The name belongs to a method here, so the plugin calls it with the value, 5 at the midpoint,
  // instead of assigning a property.
  plugin->_addTween(target.get(), "setLevel", 0, 10);
  plugin->setRatio(0.5);
  EXPECT_EQ(target->level, 5);
}

TEST_F(PluginTest, ActivateKeepsTheFirstOfOneNameAndSkipsOtherVersions) {
  FullTween::set(box(), vars({}));  // the system plugins are registered first
  // The table of plugins is shared, so a copy is kept and put back at the end; otherwise the probe
  // would stay registered.
  auto saved = BasicTween::_plugins();
  auto second = [] { return Ref<tween::core::PluginHooks>(make<ProbePlugin>()); };
  // The first two entries create plugins of the same name. The call still succeeds although the
  // third entry is left out for its version.
  EXPECT_TRUE(TweenPlugin::activate({TweenPlugin::classOf<ProbePlugin>(),
                                     {ProbePlugin::API, second},
                                     TweenPlugin::classOf<OldProbe>()}));
  EXPECT_EQ(BasicTween::_plugins().count("old"), 0u);
  auto made = BasicTween::_plugins().at("probe")();
  EXPECT_NE(dynamic_cast<ProbePlugin*>(made.get()), nullptr);
  BasicTween::_plugins() = saved;
}

TEST_F(PluginTest, KillByOwnNameEmptiesTheNamesButOnlyDropsNamedEntries) {
  ProbePlugin plugin("probe");
  plugin._overwriteProps = {"probe", "x", "y"};
  auto target = box();
  plugin._addTween(target.get(), "x", 0, 10);
  plugin._addTween(target.get(), "y", 0, 10);
  // Naming the plugin itself clears its list of names, but the entries are judged one by one: y is
  // dropped, while x stays and still reaches 10.
  plugin._kill(*vars({{"probe", 1}, {"y", 1}}));
  EXPECT_TRUE(plugin._overwriteProps.empty());
  plugin.setRatio(1);
  EXPECT_EQ(target->x(), 10);
  EXPECT_EQ(target->y(), 0);
}

TEST_F(PluginTest, RoundPropsLookupMatchesPrefixedNames) {
  ProbePlugin plugin("N");
  auto target = box();
  plugin._addTween(target.get(), "x", 0, 1, "N_x");
  plugin._addTween(target.get(), "y", 0, 1, "y");
  plugin._roundProps(*vars({{"x", 1}}));
  // New entries go to the front of the list, so the first is y and the one after it is "N_x". The
  // request for "x" matches the latter through the plugin's name as prefix.
  EXPECT_TRUE(plugin._firstPT->_next->r);
  EXPECT_FALSE(plugin._firstPT->r);
}

TEST_F(PluginTest, PluginsTakeEffectOnceFullTweenIsUsed) {
  // An empty tween is enough to get the plugins registered.
  FullTween::to(box(), 1, vars({}));
  for (const char* key : {"autoAlpha", "endArray", "frame", "removeTint", "tint", "visible",
                          "volume", "bevelFilter", "bezier", "bezierThrough", "blurFilter",
                          "colorMatrixFilter", "colorTransform", "dropShadowFilter", "frameLabel",
                          "glowFilter", "hexColors", "roundProps", "shortRotation"}) {
    EXPECT_EQ(BasicTween::_plugins().count(key), 1u) << key;
  }
}

// ---- property plugins -------------------------------------------------------------------------

TEST_F(PluginTest, AutoAlphaHidesExactlyAtZero) {
  auto shape = make<Painted>();
  auto t = at(shape, vars({{"autoAlpha", 0}}), 0.5);
  EXPECT_EQ(shape->alpha(), 0.5);
  EXPECT_TRUE(shape->visible());
  // Alpha reaches 0 only here. At half way the shape is still partly opaque and has to remain
  // visible, and going back to the start shows it again.
  t->totalTime(1, true);
  EXPECT_FALSE(shape->visible());
  t->totalTime(0, true);
  EXPECT_TRUE(shape->visible());
}

TEST_F(PluginTest, AutoAlphaLeavesVisibleToATweenThatTookItOver) {
  auto shape = make<Painted>();
  FullTween::to(shape, 1, vars({{"autoAlpha", 0}, {"ease", tween::easing::Linear::easeNone()}}));
  step(100);
  // The newer tween takes just "visible" from the running autoAlpha tween. The fade goes on to 0
  // but no longer hides the shape.
  FullTween::to(shape, 0.1, vars({{"visible", true}}));
  step(1000);
  step(100);
  EXPECT_EQ(shape->alpha(), 0);
  EXPECT_TRUE(shape->visible());
}

TEST_F(PluginTest, VisibleSwitchesAtTheEndOrForAFromTweenAtTheStart) {
  auto shape = make<Painted>();
  auto t = at(shape, vars({{"visible", false}}), 0.5);
  EXPECT_TRUE(shape->visible());
  t->totalTime(1, true);
  EXPECT_FALSE(shape->visible());
  auto other = make<Painted>();
  // A from tween plays towards the present state, so the given value applies at once and the
  // original one returns with the first step.
  FullTween::from(other, 1, vars({{"visible", false}}));
  EXPECT_FALSE(other->visible());
  step(100);
  EXPECT_TRUE(other->visible());
}

TEST_F(PluginTest, VolumeWritesTheChannelsTransformBack) {
  auto channel = make<platform::media::SoundChannel>();
  auto t = at(channel, vars({{"volume", 0.5}}), 0);
  EXPECT_EQ(channel->soundTransform()->volume(), 1);
  // The volume runs from 1 to 0.5, so half way is 0.75. It is read through the channel, which
  // shows that the changed transform was assigned back to it.
  t->totalTime(0.5, true);
  EXPECT_EQ(channel->soundTransform()->volume(), 0.75);
  t->totalTime(1, true);
  EXPECT_EQ(channel->soundTransform()->volume(), 0.5);
  // An object with its own "volume" is tweened plainly.
  auto transform = make<platform::media::SoundTransform>();
  at(transform, vars({{"volume", 0}}), 0.5);
  EXPECT_EQ(transform->volume(), 0.5);
}

TEST_F(PluginTest, FrameSendsTheClipToWholeFrames) {
  auto clip = make<platform::display::MovieClip>(30);
  // The clip starts on frame 1, so half way to 10 is 1 + 9 * 0.5 = 5.5.
  auto t = at(clip, vars({{"frame", 10}}), 0.5);
  EXPECT_EQ(clip->currentFrame(), 6);  // 5.5 rounds up
  EXPECT_FALSE(clip->isPlaying());
  t->totalTime(1, true);
  EXPECT_EQ(clip->currentFrame(), 10);
  auto relative = make<platform::display::MovieClip>(30);
  relative->gotoAndStop(3);
  // A relative frame counts from the current one: 3 + 5 = 8.
  at(relative, vars({{"frame", "+=5"}}), 1);
  EXPECT_EQ(relative->currentFrame(), 8);
}

TEST_F(PluginTest, ShortRotationTurnsTheShorterWay) {
  struct Case {
    double from, to, change;
  };
  // Full turns are dropped first and a longer way is replaced by the opposite one: 10 - 350 = -340
  // becomes 20, and 540 becomes 180. An exact half turn changes its sign, so 0 to 180 turns by
  // -180 and 0 to -180 by 180.
  for (Case c : {Case{10, 170, 160}, Case{350, 10, 20}, Case{10, 350, -20}, Case{0, 180, -180},
                 Case{0, -180, 180}, Case{0, 540, -180}}) {
    for (bool radians : {false, true}) {
      double k = radians ? std::numbers::pi / 180 : 1;
      // The angle is kept in x, as the plugin turns whichever property is named. Radians repeat
      // each case scaled by pi / 180.
      auto target = box(c.from * k);
      at(target, vars({{"shortRotation", vars({{"x", c.to * k}, {"useRadians", radians}})}}), 0.5);
      EXPECT_NEAR(target->x(), (c.from + c.change / 2) * k, 1e-9) << c.from << " " << c.to;
    }
  }
}

TEST_F(PluginTest, RoundPropsWritesWholeNumbers) {
  auto target = box();
  // Only x is listed: 3.33 is written as 3 and later 6.67 as 7, while y keeps its fraction.
  auto t = at(target, vars({{"x", 10}, {"y", 10}, {"roundProps", "x"}}), 1.0 / 3);
  EXPECT_EQ(target->x(), 3);
  EXPECT_NEAR(target->y(), 10.0 / 3, 1e-9);
  t->totalTime(2.0 / 3, true);
  EXPECT_EQ(target->x(), 7);
  t->totalTime(1, true);
  EXPECT_EQ(target->x(), 10);
  auto blank = box();
  // The space after the comma stays part of the name, so x is not matched and is written
  // unrounded.
  at(blank, vars({{"x", 10}, {"roundProps", "y, x"}}), 1.0 / 3);
  EXPECT_NEAR(blank->x(), 10.0 / 3, 1e-9);
}

// ---- bezier -----------------------------------------------------------------------------------

TEST_F(PluginTest, BezierBendsTowardsControlPointsAndThroughPoints) {
  auto points = [] { return make<Array>(std::initializer_list<Value>{vars({{"x", 100}})}); };
  auto bent = box();
  // The point at 100 is a control point that bends the curve without lying on it: with start and
  // end at 0, the middle is 2 * 0.5 * 0.5 * 100 = 50.
  auto t = at(bent, vars({{"bezier", points()}, {"x", 0}}), 0.5);
  EXPECT_EQ(bent->x(), 50);
  t->totalTime(1, true);
  EXPECT_EQ(bent->x(), 0);
  auto through = box();
  // Here the curve has to pass through the point itself, so the middle is 100.
  at(through, vars({{"bezierThrough", points()}, {"x", 0}}), 0.5);
  EXPECT_EQ(through->x(), 100);
  auto line = box();
  // With no separate end given, the single relative point becomes the end, 0 + 20, and the path is
  // a straight line.
  at(line, vars({{"bezier", make<Array>(std::initializer_list<Value>{vars({{"x", "+=20"}})})}}),
     0.5);
  EXPECT_EQ(line->x(), 10);
}

TEST_F(PluginTest, ParseBeziersJoinsControlSegmentsAtMidpoints) {
  // The first and last values are the ends and those between are control points. Neighbouring
  // controls are joined at their midpoint, (10 + 20) / 2 = 15 and (20 + 30) / 2 = 25, so four
  // steps between values give three segments.
  auto segments = BezierPlugin::parseBeziers({{"x", {0, 10, 20, 30, 40}}}, false)[0].second;
  std::vector<BezierPlugin::Segment> want{{0, 10, 15}, {15, 20, 25}, {25, 30, 40}};
  EXPECT_EQ(segments, want);
  // A single value leaves nothing to connect.
  EXPECT_TRUE(BezierPlugin::parseBeziers({{"x", {1}}}, false)[0].second.empty());
}

TEST_F(PluginTest, BezierOrientsRotationAlongThePath) {
  auto shape = make<Painted>();
  auto path = make<Array>(std::initializer_list<Value>{vars({{"x", 50}, {"y", -50}})});
  // Start, control point and end lie on one line that goes right and up equally, so the direction
  // is atan2(-1, 1), or -45 degrees.
  at(shape, vars({{"bezier", path}, {"x", 100}, {"y", -100}, {"orientToBezier", true}}), 0.5);
  EXPECT_NEAR(shape->rotation(), -45, 1e-6);
  // The data names the two position properties, the property to turn and an angle to add: -45 + 90
  // = 45.
  auto orientData = make<Array>(std::initializer_list<Value>{
      make<Array>(std::initializer_list<Value>{"x", "y", "rotation", 90, 0.01})});
  auto turned = make<Painted>();
  at(turned, vars({{"bezier", path}, {"x", 100}, {"y", -100}, {"orientToBezier", orientData}}),
     0.5);
  EXPECT_NEAR(turned->rotation(), 45, 1e-6);
}

TEST_F(PluginTest, KillingOneBezierPropertyKeepsTheOther) {
  auto target = box();
  auto path = make<Array>(std::initializer_list<Value>{vars({{"x", 100}, {"y", 100}})});
  auto t = at(target, vars({{"bezier", path}, {"x", 0}, {"y", 0}}), 0.25);
  // At a quarter of the way x is 2 * 0.75 * 0.25 * 100 = 37.5 and stays there, while y follows its
  // curve to 50.
  BasicTween::killTweensOf(target, vars({{"x", true}}));
  t->totalTime(0.5, true);
  EXPECT_EQ(target->x(), 37.5);
  EXPECT_EQ(target->y(), 50);
}

// ---- arrays and colours -------------------------------------------------------------------------

TEST_F(PluginTest, EndArrayMovesOnlyElementsThatDiffer) {
  auto a = make<Array>(std::initializer_list<Value>{0, 10, 20});
  at(a, vars({{"endArray", make<Array>(std::initializer_list<Value>{5, 10, 40})}}), 0.5);
  EXPECT_EQ(numbers(*a), (std::vector<double>{2.5, 10, 30}));
  auto holes = make<Array>(std::initializer_list<Value>{0, nullptr});
  // An element that is null at the start is left alone, even though the end array has a number for
  // it.
  at(holes, vars({{"endArray", make<Array>(std::initializer_list<Value>{10, 10})}}), 1);
  EXPECT_EQ(holes->get(0).toNumber(), 10);
  EXPECT_TRUE(holes->get(1).isNull());
  auto plugin = make<tween::plugins::EndArrayPlugin>();
  auto shortStart = make<Array>(std::initializer_list<Value>{0});
  // The end array is longer than the start, and the surplus element is ignored instead of making
  // the array grow. With rounding on, 10 * 0.25 = 2.5 is written as 3.
  plugin->_init(shortStart, Array{10, 20});
  plugin->_roundProps(*vars({{"endArray", true}}));
  plugin->setRatio(0.25);
  EXPECT_EQ(numbers(*shortStart), std::vector<double>{3});
}

TEST_F(PluginTest, HexColorsBlendsEachChannel) {
  auto target = vars({{"color", 0xFF0000}, {"same", 0x123456}});
  auto t = at(target, vars({{"hexColors", vars({{"color", 0x0000FF}, {"same", 0x123456}})}}), 0.5);
  // Red falls from 255 and blue rises to it, each on its own. Both stand at 127.5 and are cut to
  // 127, or 0x7F, whereas blending the colour as one number would mix the channels.
  EXPECT_EQ(target->get("color").toNumber(), 0x7F007F);
  t->totalTime(1, true);
  EXPECT_EQ(target->get("color").toNumber(), 0x0000FF);
  auto plugin = make<tween::plugins::HexColorsPlugin>();
  // A colour that is already at its end adds no entry.
  plugin->_initColor(target.get(), "same", 0x123456);
  EXPECT_TRUE(plugin->_colors.empty());
}

TEST_F(PluginTest, TintMovesTowardsAColourAndKeepsAlpha) {
  auto shape = make<Painted>();
  shape->ct->alphaMultiplier = 0.5;
  auto t = at(shape, vars({{"tint", 0xFF0000}}), 0.5);
  // The original colours fade out as the multiplier goes from 1 to 0, while the red offset goes
  // from 0 to 255. Alpha takes no part and stays at 0.5 throughout.
  EXPECT_EQ(shape->ct->redMultiplier, 0.5);
  EXPECT_EQ(shape->ct->redOffset, 127.5);
  t->totalTime(1, true);
  EXPECT_EQ(shape->ct->color(), 0xFF0000u);
  EXPECT_EQ(shape->ct->alphaMultiplier, 0.5);
  // Runs from the full tint back to multipliers of 1 and offsets of 0.
  at(shape, vars({{"removeTint", true}}), 1);
  EXPECT_EQ(shape->ct->redMultiplier, 1);
  EXPECT_EQ(shape->ct->redOffset, 0);
  EXPECT_EQ(shape->ct->alphaMultiplier, 0.5);
}

TEST_F(PluginTest, ColorTransformTintAmountExposureAndBrightness) {
  struct Case {
    Ref<runtime::DynamicObject> settings;
    double multiplier, offset;
  };
  // A tint amount of 0.5 keeps half of the original and adds half of 255. An exposure of 2 adds
  // 255 and leaves the multiplier at 1, while a brightness of 0.5 only scales the colours down.
  for (const Case& c :
       {Case{vars({{"tint", 0xFF0000}, {"tintAmount", 0.5}}), 0.5, 127.5},
        Case{vars({{"exposure", 2}}), 1, 255}, Case{vars({{"brightness", 0.5}}), 0.5, 0}}) {
    auto ct = make<ColorTransform>();
    at(ct, vars({{"colorTransform", c.settings}}), 1);
    EXPECT_EQ(ct->greenMultiplier, c.multiplier);
    EXPECT_EQ(ct->redOffset, c.offset);
  }
}

TEST_F(PluginTest, MatrixFunctions) {
  auto id = [] {
    auto m = make<Array>();
    for (double v : ColorMatrixFilterPlugin::_idMatrix()) m->push(v);
    return m;
  };
  auto offsets = id();
  // Index 4 is the red row's offset. Offsets lose their fraction towards zero, so -10.7 becomes
  // -10 and not -11.
  offsets->set(4, 10.7);
  EXPECT_EQ(ColorMatrixFilterPlugin::applyMatrix(offsets, id())->get(4).toNumber(), 10);
  offsets->set(4, -10.7);
  EXPECT_EQ(ColorMatrixFilterPlugin::applyMatrix(offsets, id())->get(4).toNumber(), -10);
  auto m = id();
  // A setting that is not a number returns the very same matrix object, unchanged.
  EXPECT_EQ(ColorMatrixFilterPlugin::setHue(m, NAN), m);
  EXPECT_EQ(ColorMatrixFilterPlugin::setBrightness(m, NAN), m);
  auto grey = ColorMatrixFilterPlugin::setSaturation(id(), 0);
  // Without saturation the rows hold the same brightness weights. A row has five values, so index
  // 6 is the green weight in the green row.
  EXPECT_DOUBLE_EQ(grey->get(0).toNumber(), ColorMatrixFilterPlugin::_lumR);
  EXPECT_DOUBLE_EQ(grey->get(6).toNumber(), ColorMatrixFilterPlugin::_lumG);
  EXPECT_EQ(ColorMatrixFilterPlugin::setBrightness(id(), 2)->get(4).toNumber(), 100);
}

TEST_F(PluginTest, ColorMatrixFilterTweensTheMatrixOfAnAppendedFilter) {
  auto shape = make<Painted>();
  auto t = at(shape, vars({{"colorMatrixFilter", vars({{"saturation", 0}})}}), 0.5);
  ASSERT_EQ(shape->filterList().length(), 1u);
  auto* filter = shape->filterList().get(0).as<ColorMatrixFilter>();
  ASSERT_NE(filter, nullptr);
  auto matrix = filter->get("matrix").asRef<Array>();
  // The first element starts at the identity's 1 and ends at the red weight, so half way it is
  // their mean.
  EXPECT_DOUBLE_EQ(matrix->get(0).toNumber(), (1 + ColorMatrixFilterPlugin::_lumR) / 2);
  t->totalTime(1, true);
  // Looked up again so that the check reads the filter the list holds now.
  matrix = shape->filterList().get(0).as<ColorMatrixFilter>()->get("matrix").asRef<Array>();
  EXPECT_DOUBLE_EQ(matrix->get(1).toNumber(), ColorMatrixFilterPlugin::_lumG);
}

// ---- filters ------------------------------------------------------------------------------------

TEST_F(PluginTest, GlowIsAddedTransparentWhiteAndBlendsIn) {
  auto shape = make<Painted>();
  auto t = at(shape,
              vars({{"glowFilter", vars({{"color", 0xFF0000},
                                         {"alpha", 1},
                                         {"blurX", 10},
                                         {"quality", 3},
                                         {"inner", true}})}}),
              0.5);
  // Fetches the filter from the list for each check, so a replaced filter is noticed.
  auto glow = [&] { return shape->filterList().get(0).asRef<GlowFilter>(); };
  ASSERT_TRUE(glow());
  // Settings such as quality and inner apply in full from the start, while alpha, blur and colour
  // are blended from 0, 0 and white. Green half way from 255 to 0 is cut to 0x7F.
  EXPECT_EQ(glow()->getProperty("quality").toNumber(), 3);
  EXPECT_EQ(glow()->getProperty("inner").toBoolean(), true);
  EXPECT_EQ(glow()->getProperty("alpha").toNumber(), 0.5);
  EXPECT_EQ(glow()->getProperty("blurX").toNumber(), 5);
  EXPECT_EQ(glow()->getProperty("color").toNumber(), 0xFF7F7F);
  t->totalTime(0, true);
  EXPECT_EQ(glow()->getProperty("color").toNumber(), 0xFFFFFF);
  EXPECT_EQ(glow()->getProperty("alpha").toNumber(), 0);
  t->totalTime(1, true);
  EXPECT_EQ(glow()->getProperty("color").toNumber(), 0xFF0000);
}

TEST_F(PluginTest, BlurTweensTheLastBlurOrAddsOneOnRequest) {
  auto shape = make<Painted>();
  auto first = filter<BlurFilter>({{"blurX", 0}, {"blurY", 0}});
  auto second = filter<BlurFilter>({{"blurX", 0}, {"blurY", 0}});
  shape->setFilters(make<Array>(std::initializer_list<Value>{first, second}));
  // With two blurs present, the last one is tweened and the first stays as it was.
  at(shape, vars({{"blurFilter", vars({{"blurX", 8}})}}), 0.5);
  EXPECT_EQ(first->getProperty("blurX").toNumber(), 0);
  EXPECT_EQ(second->getProperty("blurX").toNumber(), 4);
  at(shape, vars({{"blurFilter", vars({{"blurY", 8}, {"addFilter", true}})}}), 0.5);
  EXPECT_EQ(shape->filterList().length(), 3u);
  auto past = make<Painted>();
  // The index lies past the end of an empty list, and the list still gains one filter without
  // gaps.
  auto t = at(past, vars({{"blurFilter", vars({{"blurX", 2}, {"index", 5}})}}), 0.5);
  EXPECT_EQ(past->filterList().length(), 1u);
  EXPECT_EQ(t->_firstPT->plugin() != nullptr, true);
}

TEST_F(PluginTest, RemoveTakesTheFilterOffAtTheForwardEndOnly) {
  auto shape = make<Painted>();
  auto t = at(shape, vars({{"dropShadowFilter", vars({{"distance", 4}, {"remove", true}})}}), 0.5);
  EXPECT_EQ(shape->filterList().length(), 1u);
  // Arriving at ratio 0 keeps the filter, so the tween can be played forward again.
  t->totalTime(0, true);
  EXPECT_EQ(shape->filterList().length(), 1u);
  t->totalTime(1, true);
  EXPECT_EQ(shape->filterList().length(), 0u);
}

TEST_F(PluginTest, AFilterRemovedByOthersIsFoundAgainOrAppended) {
  auto shape = make<Painted>();
  auto glow = filter<GlowFilter>({});
  auto t = at(shape, vars({{"bevelFilter", vars({{"distance", 4}, {"highlightColor", 0}})}}), 0.5);
  // Replaces the whole list, which drops the tween's own filter. The next render appends one
  // behind the glow with the value due then, 4 * 0.75 = 3.
  shape->setFilters(make<Array>(std::initializer_list<Value>{glow}));
  t->totalTime(0.75, true);
  ASSERT_EQ(shape->filterList().length(), 2u);
  auto bevel = shape->filterList().get(1).asRef<BevelFilter>();
  ASSERT_TRUE(bevel);
  EXPECT_EQ(bevel->get("distance").toNumber(), 3);
}

TEST_F(PluginTest, FilterOnATargetWithoutFiltersFails) {
  // `at` both creates and positions the tween, so the exception may come from either step.
  EXPECT_THROW(at(box(), vars({{"blurFilter", vars({{"blurX", 2}})}}), 0.5), runtime::Exception);
}

}  // namespace tween_test
