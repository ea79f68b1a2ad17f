/*
 * Takes packages through the whole factory: parsing, image decoding, building armatures and
 * drawing them. parseData registers the skeleton at once, but the atlas appears some frames later,
 * when the image has been decoded and "complete" is sent. Tests that need textures therefore call
 * listen before parseData and then run frames until completes_ rises. The rest covers lookup
 * options, stored pivots, errors, disposal before and after decoding, recovery from a lost GPU
 * context, and atlases drawn from movie clips.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PackageKit.h"
#include "bones/factorys/EngineFactory.h"
#include "bones/textures/EngineTextureAtlas.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "platform/app/Application.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/events/Event.h"
#include "runtime/core/Error.h"
#include "runtime/core/Function.h"
#include "testkit/EngineFixture.h"
#include "testkit/ErrorOf.h"

namespace {

using testkit::describedErrorOf;

using namespace bones;
namespace kit = bones::testing;
using bones::factorys::BaseFactory;
using bones::factorys::EngineFactory;
using bones::textures::EngineTextureAtlas;
using engine::display::Image;
using runtime::make;
using runtime::Ref;

// Exposes the atlas hook, which the factory otherwise calls only when an image is decoded.
class OpenFactory : public EngineFactory {
 public:
  using EngineFactory::generateTextureAtlas;
};

class EngineFactoryTest : public testkit::EngineFixture {
 protected:
  // The image has a single colour, so a pixel test need not care which part of the atlas a texture
  // shows.
  Ref<runtime::ByteArray> kidPackage(uint32_t argb = 0xFF00FF00) {
    return kit::package(*kit::pngBytes(32, 16, argb), *kit::textBlock(kit::kAtlasXml),
                        *kit::textBlock(kit::kSkeletonXml));
  }
  // Counts the factory's "complete" events.
  int listen(EngineFactory& factory) {
    // The closure holds the fixture's this pointer, so the factory must not send events after the
    // test object is gone. Each test's factory is local and the fixture outlives it.
    factory.addEventListener(
        "complete", runtime::fn([this](const Ref<platform::events::Event>&) { ++completes_; }));
    return 0;
  }
  // Starts at zero in each test, because the test framework builds a new fixture object for each
  // one.
  int completes_ = 0;
};

TEST_F(EngineFactoryTest, APackageBecomesDataAtlasAndArmatures) {
  auto factory = make<EngineFactory>();
  listen(*factory);
  Ref<objects::SkeletonData> data = factory->parseData(kidPackage());
  EXPECT_EQ(factory->getSkeletonData("kid"), data);
  // The skeleton can be looked up straight away, but the atlas is still missing: decoding has not
  // finished when parseData returns.
  EXPECT_EQ(factory->getTextureAtlas("kid"), nullptr);
  // Without an atlas the GPU factory cannot make image displays.
  EXPECT_EQ(describedErrorOf([&] { factory->buildArmature("body"); }).rfind("TypeError: ", 0), 0u);
  runUntil([&] { return completes_ > 0; });
  EXPECT_EQ(completes_, 1);
  auto atlas = runtime::dynamicRef<EngineTextureAtlas>(factory->getTextureAtlas("kid"));
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->name(), "kid");
  // Asking twice must give the same texture object, so displays that show one image share it. An
  // unknown name gives null, not an error.
  EXPECT_EQ(atlas->getTexture("hand"), atlas->getTexture("hand"));
  EXPECT_EQ(atlas->getTexture("nothing"), nullptr);

  Ref<Armature> body = factory->buildArmature("body");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->name, "body");
  ASSERT_EQ(body->bones().size(), 2u);
  Ref<Bone> arm = body->getBone("arm");
  EXPECT_EQ(arm->parent(), body->getBone("root").get());
  EXPECT_NEAR(arm->origin->x, 10, 1e-12);
  EXPECT_EQ(body->animation()->animationList(), (std::vector<std::string>{"wave"}));
  EXPECT_EQ(body->slots().size(), 2u);  // the slot on a missing bone is left out
  Ref<Slot> armSlot = body->getSlot("armSlot");
  EXPECT_EQ(armSlot->_originZOrder, 1);
  // The slot has one image and one nested armature. Both count in the data list and in the display
  // list, in the same order.
  EXPECT_EQ(armSlot->_dislayDataList.size(), 2u);
  ASSERT_EQ(armSlot->displayList().size(), 2u);
  auto hand = runtime::dynamicRef<Image>(armSlot->displayList()[0]);
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(hand->texture(), atlas->getTexture("hand"));
  EXPECT_EQ(hand->pivotX(), 8);
  auto head = runtime::dynamicRef<Armature>(armSlot->displayList()[1]);
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->name, "head");
  // Building already applies the z-order, so no sort is left over for the first advanceTime.
  EXPECT_FALSE(body->_slotsZOrderChanged);

  // The higher z-order ends on top in the armature's sprite, and the image reaches the screen.
  auto sprite = runtime::dynamicRef<engine::display::Sprite>(body->display());
  ASSERT_EQ(sprite->numChildren(), 2);
  EXPECT_EQ(sprite->getChildAt(1), hand.get());
  sprite->setX(20);
  sprite->setY(20);
  root().addChild(sprite.get());
  // The runtime places the hand at its slot: (8, 11) turned a quarter, less the pivot (8, 9),
  // so it covers x 1..17, y 3..19 of the sprite.
  EXPECT_NEAR(hand->transformationMatrix()->tx, 17, 1e-9);
  EXPECT_NEAR(hand->transformationMatrix()->ty, 3, 1e-9);
  // Stage point (30, 30) is (10, 10) in the sprite, which was moved by 20 on both axes, and so
  // falls well inside the hand.
  expectNear(pixel(drawStage(), 30, 30), {0, 255, 0});
}

// A key frame may show an image the atlas lacks: its place in the slot's list stays empty, also
// at the top of the list, so that frame shows nothing rather than the image before it.
TEST_F(EngineFactoryTest, AnImageTheAtlasLacksKeepsItsEmptyPlaceInTheSlot) {
  const char* const skeleton = R"(<bones version="2.3" frameRate="24" name="kid">
  <armature name="one">
    <bone name="root" length="5"><transform x="0" y="0" skX="0" skY="0" scX="1" scY="1"/></bone>
    <skin name="default">
      <slot name="s" parent="root" z="0">
        <display name="hand" type="image">
          <transform x="0" y="0" skX="0" skY="0" scX="1" scY="1" pX="0" pY="0"/>
        </display>
        <display name="lost" type="image">
          <transform x="0" y="0" skX="0" skY="0" scX="1" scY="1" pX="0" pY="0"/>
        </display>
        <display name="nobody" type="armature"/>
      </slot>
    </skin>
  </armature>
</bones>)";
  auto factory = make<EngineFactory>();
  listen(*factory);
  factory->parseData(kit::package(*kit::pngBytes(32, 16, 0xFF00FF00),
                                  *kit::textBlock(kit::kAtlasXml), *kit::textBlock(skeleton)));
  runUntil([&] { return completes_ > 0; });
  Ref<Armature> one = factory->buildArmature("one");
  ASSERT_NE(one, nullptr);
  // Of the three entries, hand finds its texture and lost leaves a null in second place. The
  // armature nobody cannot be built and adds no entry, which makes two, not three.
  const auto& list = one->getSlot("s")->displayList();
  ASSERT_EQ(list.size(), 2u) << "the image keeps its place; the armature that failed does not";
  EXPECT_NE(list[0], nullptr);
  EXPECT_EQ(list[1], nullptr);
}

TEST_F(EngineFactoryTest, BuildOptionsPickDataClipsAndSkins) {
  auto factory = make<EngineFactory>();
  listen(*factory);
  factory->parseData(kidPackage(), "pack");
  runUntil([&] { return completes_ > 0; });
  // An unknown armature or skeleton name gives null, while an unknown skin is an error. Empty
  // strings leave a choice open, so the skin can be named without naming the skeleton or atlas.
  EXPECT_EQ(factory->buildArmature("nobody"), nullptr);
  EXPECT_EQ(factory->buildArmature("body", "", "unknown"), nullptr);
  EXPECT_EQ(describedErrorOf([&] { factory->buildArmature("body", "", "", "", "nope"); }),
            "ArgumentError: ");
  // The second argument names the armature whose clips are used. head has none, so the list is
  // empty although the bones are still the two of body.
  Ref<Armature> borrowed = factory->buildArmature("body", "head");
  EXPECT_TRUE(borrowed->animation()->animationList().empty());
  EXPECT_EQ(borrowed->bones().size(), 2u);
  EXPECT_EQ(factory->buildArmature("body", "body", "pack")->animation()->animationList().size(),
            1u);
}

TEST_F(EngineFactoryTest, ANestedArmatureLeavesItsSlotsOtherDisplays) {
  // The nested armature comes first in the slot's list, so it is built after the image above it.
  std::string skeleton = kit::kSkeletonXml;
  const std::string nested = R"(<display name="head" type="armature"/>)";
  // The entry is removed first and the place for it searched afterwards, since erasing shifts
  // positions. If the skeleton text no longer held either string, find would return npos, and
  // erase or insert would throw std::out_of_range rather than let the test run on unchanged text.
  skeleton.erase(skeleton.find(nested), nested.size());
  skeleton.insert(skeleton.find(R"(<display name="hand")"), nested);
  auto factory = make<EngineFactory>();
  listen(*factory);
  factory->parseData(kit::package(*kit::pngBytes(32, 16, 0xFF00FF00),
                                  *kit::textBlock(kit::kAtlasXml), *kit::textBlock(skeleton)));
  runUntil([&] { return completes_ > 0; });
  Ref<Slot> armSlot = factory->buildArmature("body")->getSlot("armSlot");
  ASSERT_EQ(armSlot->displayList().size(), 2u);
  auto head = runtime::dynamicRef<Armature>(armSlot->displayList()[0]);
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->name, "head");
  auto hand = runtime::dynamicRef<Image>(armSlot->displayList()[1]);
  ASSERT_NE(hand, nullptr);
  auto atlas = runtime::dynamicRef<EngineTextureAtlas>(factory->getTextureAtlas("kid"));
  EXPECT_EQ(hand->texture(), atlas->getTexture("hand"));
}

TEST_F(EngineFactoryTest, TextureDisplaysTakeStoredPivotsForNaN) {
  auto factory = make<EngineFactory>();
  listen(*factory);
  factory->parseData(kidPackage());
  runUntil([&] { return completes_ > 0; });
  // With no pivot given, the display takes the pair stored for this image, (8, 9).
  auto stored = runtime::dynamicRef<Image>(factory->getTextureDisplay("hand"));
  EXPECT_EQ(stored->pivotX(), 8);
  EXPECT_EQ(stored->pivotY(), 9);
  // One NaN is enough to discard both arguments: x comes out as the stored 8, not the 1 passed in.
  // Only when both are numbers, as in the next call, are they used.
  auto half =
      runtime::dynamicRef<Image>(factory->getTextureDisplay("hand", "", 1, BaseFactory::NaN));
  EXPECT_EQ(half->pivotX(), 8);
  auto given = runtime::dynamicRef<Image>(factory->getTextureDisplay("hand", "kid", 1, 2));
  EXPECT_EQ(given->pivotY(), 2);
  EXPECT_EQ(factory->getTextureDisplay("hand", "other"), nullptr);
  EXPECT_EQ(factory->getTextureDisplay("missing"), nullptr);
}

TEST_F(EngineFactoryTest, CompleteComesOnceAfterTheLastImage) {
  auto factory = make<EngineFactory>();
  listen(*factory);
  factory->parseData(kidPackage(), "one");
  factory->parseData(kidPackage(0xFFFF0000), "two");
  // A fixed number of frames is run instead of stopping at the first event, so that a second
  // "complete" would still be counted.
  for (int i = 0; i < 6; ++i) runFrame();
  EXPECT_EQ(completes_, 1);
  EXPECT_NE(factory->getTextureAtlas("one"), nullptr);
  EXPECT_NE(factory->getTextureAtlas("two"), nullptr);
}

TEST_F(EngineFactoryTest, BadInputGivesDefinedErrors) {
  auto factory = make<EngineFactory>();
  EXPECT_EQ(describedErrorOf([&] { factory->parseData(nullptr); }), "ArgumentError: ");
  EXPECT_EQ(describedErrorOf([&] { factory->parseData(make<runtime::ByteArray>()); }),
            "Error: Nonsupport data!");
  EXPECT_EQ(describedErrorOf([&] { factory->addSkeletonData(make<objects::SkeletonData>()); }),
            "ArgumentError: Unnamed data!");
  EXPECT_EQ(describedErrorOf([&] { factory->addTextureAtlas(nullptr); }), "ArgumentError: ");
  EXPECT_EQ(describedErrorOf([] { make<BaseFactory>(nullptr); }),
            "IllegalOperationError: Abstract class can not be instantiated!");
  // The number 1 stands for content that is neither an image nor a movie clip, and the hook
  // refuses it with an empty message.
  EXPECT_EQ(describedErrorOf([] { make<OpenFactory>()->generateTextureAtlas(1, nullptr); }),
            "Error: ");
  // An image that does not decode ends the wait with an error instead of silence.
  Ref<runtime::ByteArray> image = kit::pngBytes(4, 4, 0xFFFFFFFF);
  // Twenty bytes still begin like a PNG, so the type check and the split succeed and the failure
  // comes later, in the decoder. parseData has returned by then, which is why the error arrives as
  // an event.
  image->setLength(20);
  factory->parseData(
      kit::package(*image, *kit::textBlock(kit::kAtlasXml), *kit::textBlock(kit::kSkeletonXml)));
  int uncaught = 0;
  auto& errors = platform::app::Application::instance().uncaughtErrorEvents();
  auto count = runtime::fn([&](const Ref<platform::events::Event>& e) {
    ++uncaught;
    e->preventDefault();
  });
  // The application object outlives this test while the handler refers to the local counter, so
  // the handler must be taken off again below. It is kept in a variable because removal needs the
  // same function object.
  errors.addEventListener("uncaughtError", count);
  runUntil([&] { return uncaught > 0; });
  errors.removeEventListener("uncaughtError", count);
  EXPECT_EQ(uncaught, 1);
  EXPECT_EQ(factory->getTextureAtlas("kid"), nullptr);
}

TEST_F(EngineFactoryTest, DisposeDropsTheRegistries) {
  auto factory = make<EngineFactory>();
  listen(*factory);
  Ref<objects::SkeletonData> data = factory->parseData(kidPackage());
  runUntil([&] { return completes_ > 0; });
  auto atlas = runtime::dynamicRef<EngineTextureAtlas>(factory->getTextureAtlas("kid"));
  // With false, the factory lets go of its registries but leaves their contents usable for whoever
  // still holds them: the atlas still gives textures and the data its two armatures. Asking the
  // factory itself now fails.
  factory->dispose(false);
  EXPECT_NE(atlas->getTexture("hand"), nullptr);
  EXPECT_EQ(data->armatureNames().size(), 2u);
  EXPECT_EQ(describedErrorOf([&] { factory->getSkeletonData("kid"); }).rfind("TypeError: ", 0), 0u);

  auto other = make<EngineFactory>();
  // This factory is disposed before a frame has run, so its image is still being decoded. Without
  // an argument, dispose also takes the skeleton data down, and even a reference held outside can
  // no longer list its armatures.
  Ref<objects::SkeletonData> pending = other->parseData(kidPackage());
  other->dispose();
  EXPECT_EQ(describedErrorOf([&] { pending->armatureNames(); }).rfind("TypeError: ", 0), 0u);
  for (int i = 0; i < 3; ++i) runFrame();  // the cancelled decode sends nothing
}

TEST_F(EngineFactoryTest, AKeptImageWaitsAsItsFileAndRestoresALostContext) {
  auto factory = make<EngineFactory>();
  listen(*factory);
  factory->parseData(kidPackage(0xFF00FF00));
  runUntil([&] { return completes_ > 0; });
  auto atlas = runtime::dynamicRef<EngineTextureAtlas>(factory->getTextureAtlas("kid"));
  ASSERT_NE(atlas->_bitmapData, nullptr);  // the fixture restores lost contexts
  // The atlas keeps its source for a later upload, but in encoded form, so no decoded pixels take
  // up memory while the context is intact.
  EXPECT_FALSE(atlas->_bitmapData->holdsPixels());
  auto hand = make<Image>(atlas->getTexture("hand"));
  root().addChild(hand.get());
  expectNear(pixel(drawStage(), 8, 8), {0, 255, 0});
  // Kept to compare addresses, as a new context object is the sign that recovery has happened. The
  // second drawing then shows green only if the texture was filled again from the kept image.
  platform::gpu::Context3D* lost = engine_->instanceContext();
  stage3D_->loseContext();
  runUntil([&] { return engine_->instanceContext() != lost; });
  ASSERT_NE(engine_->instanceContext(), lost);
  expectNear(pixel(drawStage(), 8, 8), {0, 255, 0});
}

TEST_F(EngineFactoryTest, MovieClipsAreDrawnIntoPowerOfTwoTextures) {
  auto clip = make<platform::display::MovieClip>(3);
  auto shape = make<platform::display::Shape>();
  shape->graphics()->beginFill(0xFF0000);
  shape->graphics()->drawRect(0, 0, 300, 200);
  clip->addChild(shape);
  auto factory = make<OpenFactory>();
  // The 300 by 200 drawing is halved to 150 by 100, and each side then goes up to the next power
  // of two: 256 by 128.
  factory->scaleForTexture = 0.5;
  auto atlas = runtime::dynamicRef<EngineTextureAtlas>(
      factory->generateTextureAtlas(clip, runtime::XML::parse(kit::kAtlasXml)));
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->texture()->scale(), 0.5);
  EXPECT_EQ(atlas->texture()->nativeWidth(), 256);
  EXPECT_EQ(atlas->texture()->nativeHeight(), 128);
  // Drawing the clip leaves it standing on frame 3.
  EXPECT_EQ(clip->currentFrame(), 3);
  EXPECT_NE(atlas->_bitmapData, nullptr);  // the fixture restores lost contexts
}

TEST(EngineFactoryStaticTest, NearestPowerOfTwo) {
  // Powers of two stay as they are and other values go up, 65 to 128. Zero stays zero. Above 2^31
  // the next power does not fit in 32 bits, and the result is 1, so callers cannot rely on it
  // being at least the input.
  const std::pair<uint32_t, uint32_t> cases[] = {
      {0, 0}, {1, 1}, {5, 8}, {64, 64}, {65, 128}, {256, 256}, {257, 512}, {0x80000001u, 1}};
  for (auto [in, out] : cases) EXPECT_EQ(EngineFactory::getNearest2N(in), out) << in;
}

}  // namespace
