/*
 * Runs whole loading passes of the asset manager with an engine in place: files are written to a
 * temporary folder, queued, loaded over several application frames and looked up by name.
 * `loadQueue` only starts a run, so the fixture runs frames until the progress reports reach 1.
 * Reports go to `reports_`, trace lines to a stdout capture, and uncaught errors to `uncaught_`,
 * which must be empty at the end of a test. Later tests follow the life of a run: an empty queue,
 * a refused second start, a purge in mid-run and the loss of the GPU context.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/AssetManager.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/text/TextField.h"
#include "engine/textures/ConcreteTexture.h"
#include "engine/textures/TextureAtlas.h"
#include "platform/app/Application.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/ImageCodec.h"
#include "platform/events/UncaughtErrorEvent.h"
#include "platform/fs/File.h"
#include "platform/gpu/TextureBase.h"
#include "platform/media/Sound.h"
#include "platform/media/ToneMp3.h"
#include "runtime/core/DynamicObject.h"
#include "runtime/core/Error.h"
#include "runtime/core/Reflect.h"
#include "testkit/EngineFixture.h"

namespace {

using engine::assets::AssetManager;
using platform::fs::File;
using runtime::make;
using runtime::Ref;
using runtime::Value;
using Names = std::vector<std::string>;

// An engine, a fresh resource folder the test fills, and an asset manager whose log and
// progress reports are recorded.
class AssetQueueTest : public testkit::EngineFixture {
 protected:
  void SetUp() override {
    // The base fixture is set up first and torn down last, so the engine is still there for the
    // frames that TearDown runs.
    EngineFixture::SetUp();
    char pattern[] = "/tmp/clinic-assets-XXXXXX";
    dir_ = mkdtemp(pattern);
    File::setApplicationDirectory(dir_);
    // Collects errors that nothing else handled, so TearDown can fail the test on them. The
    // listener holds `this` while the application outlives the fixture, so it has to be removed
    // again.
    app().uncaughtErrorEvents().addEventListener(
        platform::events::UncaughtErrorEvent::UNCAUGHT_ERROR,
        runtime::fn([this](platform::events::UncaughtErrorEvent* e) {
          uncaught_.push_back(e->error().toString());
          e->preventDefault();
        }));
    assets_->setVerbose(true);
    // The capture stays open across the test body; the first call of `log` closes it.
    testing::internal::CaptureStdout();
    capturing_ = true;
  }
  void TearDown() override {
    // Lets late work finish while the folder and the error listener are still in place.
    runFrames(2);
    // Closes the capture if the test never asked for the log; the next test could not open its own
    // otherwise.
    log();
    app().uncaughtErrorEvents().removeAllEventListeners();
    std::filesystem::remove_all(dir_);
    EXPECT_EQ(uncaught_, Names{});
    EngineFixture::TearDown();
  }

  static platform::app::Application& app() { return platform::app::Application::instance(); }
  static void runFrames(int n) { app().runFrames(n); }

  // Makes missing parent folders first. The string's length decides what is written, so zero bytes
  // inside it are kept.
  void write(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories((dir_ / path).parent_path());
    std::ofstream(dir_ / path, std::ios::binary) << bytes;
  }
  // A square of one colour, with alpha in the top byte: 0xFFFF0000 is opaque red.
  void writePng(const std::string& path, int size, uint32_t argb) {
    platform::display::BitmapData bitmap(size, size, true, argb);
    std::vector<uint8_t> png = platform::display::ImageCodec::encodePng(bitmap);
    write(path, std::string(png.begin(), png.end()));
  }
  // Only resolves the path, so it can also name a file that does not exist.
  Ref<File> resource(const std::string& path) {
    return File::applicationDirectory()->resolvePath(path);
  }

  // Starts a run that records every report.
  void load() {
    assets_->loadQueue(progress_);
    finish();
  }
  // Runs frames until the report 1 (at most 300 frames) and two more.
  void finish() {
    // The cap keeps a run that never gets to 1 from hanging the test. The loop looks at the last
    // report, so a 1 left over from an earlier run would end the wait at once.
    for (int i = 0; i < 300 && (reports_.empty() || reports_.back() != 1.0); ++i) runFrames(1);
    // Gives a report that comes after the 1 a chance to show up.
    runFrames(2);
  }
  // The trace output of the test so far; capturing ends with the first call.
  const std::string& log() {
    // `exchange` clears the flag and yields its old value, so the capture is read once and later
    // calls return the stored text. Lines traced after the first call are not recorded, so ask for
    // the log when loading is done.
    if (std::exchange(capturing_, false)) log_ = testing::internal::GetCapturedStdout();
    return log_;
  }
  bool logged(const std::string& line) {
    // The prefix and the line break are part of the search, so a line that merely begins with the
    // text does not match.
    return log().find("[AssetManager] " + line + "\n") != std::string::npos;
  }
  // Compares exactly, which suits the final report of 1 but not the fractions between.
  int count(double report) const { return std::count(reports_.begin(), reports_.end(), report); }

  std::filesystem::path dir_;
  Names uncaught_;
  Ref<AssetManager> assets_ = make<AssetManager>();
  std::vector<double> reports_;
  // Holds `this`, so no run may report through it once the fixture is gone.
  Ref<runtime::Function> progress_ = runtime::fn([this](double r) { reports_.push_back(r); });
  std::string log_;
  bool capturing_ = false;
};

TEST_F(AssetQueueTest, AFolderOfMixedFilesBecomesTexturesAtlasesFontsSoundsAndData) {
  writePng("set/pics/bg.png", 4, 0xFFFF0000);
  writePng("set/pics/atlas.png", 16, 0xFF00FF00);
  // The XML has the same base name as its image, and its region "glyphs" is what the font below
  // names as its page.
  write("set/pics/atlas.xml",
        "<TextureAtlas imagePath='atlas.png'>"
        "<SubTexture name='star' x='0' y='0' width='8' height='8'/>"
        "<SubTexture name='glyphs' x='8' y='8' width='8' height='8'/></TextureAtlas>");
  // A font whose page image is a region of the atlas.
  write("set/fonts/tiny.fnt",
        "<font><info face='Tiny' size='8'/><common lineHeight='8' base='7'/>"
        "<pages><page id='0' file='glyphs.png'/></pages>"
        "<chars><char id='65' x='0' y='0' width='4' height='4' xoffset='0' yoffset='0' "
        "xadvance='5'/></chars></font>");
  write("set/data/data.json", " {\"a\": 1, \"list\": [1, 2]}");
  write("set/data/setup.xml", "<setup><target>t</target></setup>");
  // A byte order mark and a line break stand before the root tag, and the extension is .txt: the
  // content alone has to show that this is XML.
  write("set/data/bom.txt", "\xEF\xBB\xBF\n<doc/>");
  // With a tab in front the braces are not taken as JSON, and the three bytes are stored raw; the
  // leading space in data.json does no such thing.
  write("set/data/tab.bin", "\t{}");
  // The sound is encoded here, so its length is known in advance: 100, give or take 1.
  std::vector<uint8_t> mp3 = platform::media::ToneMp3::encode(440, 100);
  write("set/audio/tone.mp3", std::string(mp3.begin(), mp3.end()));
  write("set/.hidden/secret.png", "x");
  write("set/pics/.secret.png", "x");
  write("set/broken/corrupt.png", "not an image at all");
  write("set/broken/bad.json", "{ nope");
  // The text contains zero bytes, so its length of 16 is given; without it the string would end
  // after "ATF".
  write("set/broken/fake.atf", std::string("ATF\0\0\0\xFF\0\0\0\0\0\x03\x09\x08\x0A", 16));

  assets_->enqueue(resource("set"), resource("missing"));
  // Three files under pics, one font, four data files, one sound and three broken ones make
  // twelve. The two hidden files and the missing path do not count.
  EXPECT_EQ(assets_->numQueuedAssets(), 12u);
  load();

  // Textures, and the atlas under its image's name, which leaves the texture store.
  EXPECT_EQ(assets_->getTexture("bg")->width(), 4);
  ASSERT_TRUE(assets_->getTextureAtlas("atlas"));
  EXPECT_EQ(assets_->getTexture("star")->width(), 8);
  EXPECT_EQ(assets_->getTextureNames(), (Names{"bg", "glyphs", "star"}));
  // The font registered under the lower-cased page name, using the atlas region.
  Ref<engine::text::BitmapFont> font = engine::text::TextField::getBitmapFont("glyphs");
  ASSERT_TRUE(font);
  EXPECT_EQ(font->name(), "Tiny");
  EXPECT_TRUE(logged("Adding bitmap font 'glyphs'"));
  // The font is registered with TextField and not with this test's manager, so it is taken out by
  // hand to keep it from later tests.
  engine::text::TextField::unregisterBitmapFont("glyphs", false);
  // Data by leading bytes.
  EXPECT_EQ(runtime::getProperty(assets_->getObject("data"), "a").toNumber(), 1);
  EXPECT_EQ(assets_->getXml("setup")->localName(), "setup");
  EXPECT_EQ(assets_->getXml("bom")->localName(), "doc");
  EXPECT_EQ(assets_->getByteArray("tab")->length(), 3u);
  EXPECT_EQ(assets_->getXmlNames(), (Names{"bom", "setup"}));
  EXPECT_NEAR(assets_->getSound("tone")->length(), 100, 1);
  // Failures are logged and skipped; the run still ends.
  EXPECT_TRUE(logged("File or directory not found: 'app:/missing'"));
  EXPECT_TRUE(logged("IO error: Error #2124: Loaded file is an unknown type."));
  // Only the start of the line is compared; the reason after the colon is left open.
  EXPECT_NE(log().find("[AssetManager] Ignoring asset 'bad': "), std::string::npos);
  EXPECT_NE(log().find("[AssetManager] Ignoring asset 'fake': "), std::string::npos);
  EXPECT_EQ(assets_->getTexture("corrupt"), nullptr);
  EXPECT_EQ(assets_->getTexture("fake"), nullptr);
  EXPECT_EQ(assets_->getObjectNames(), (Names{"data"}));
  // Progress: 0 first, never down, 1 exactly once and last.
  ASSERT_FALSE(reports_.empty());
  EXPECT_EQ(reports_.front(), 0);
  EXPECT_TRUE(std::is_sorted(reports_.begin(), reports_.end()));
  EXPECT_EQ(count(1.0), 1);
  EXPECT_EQ(reports_.back(), 1.0);
}

TEST_F(AssetQueueTest, UrlsLoadLastFirstWithStepReportsAndInStepReportsBelowThem) {
  for (const char* name : {"a", "b", "c", "d"}) write(std::string("q/") + name + ".json", "[1]");
  assets_->enqueue("app:/q/a.json", "app:/q/b.json", "app:/q/c.json", "q/d.json");
  load();
  // Each of the four assets is worth 0.25. Reports from within a load stop at 0.99 of that share,
  // 0.25 * 0.99 = 0.2475, and the full step follows when the asset is done. The second asset thus
  // gives 0.25 + 0.2475 = 0.4975 and then 0.5.
  const std::vector<double> expected = {0, 0.2475, 0.25, 0.4975, 0.5, 0.7475, 0.75, 0.9975, 1};
  ASSERT_EQ(reports_.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(reports_[i], expected[i], 1e-12) << i;
  // The reports look the same whichever file is loaded, so the order is read from the log.
  EXPECT_LT(log().find("Adding object 'd'"), log().find("Adding object 'c'"));
  EXPECT_LT(log().find("Adding object 'b'"), log().find("Adding object 'a'"));
}

TEST_F(AssetQueueTest, TheFirstEnqueuedOfTwoEqualNamesStaysWithAWarning) {
  writePng("menu/bg.png", 4, 0xFFFF0000);
  writePng("common/bg.png", 8, 0xFF0000FF);
  // The queue is worked off from its end, so the 8 pixel image from common is stored first and
  // then replaced by the 4 pixel one from menu. Hence the width of 4 and the warning.
  assets_->enqueue(resource("menu/bg.png"), resource("common/bg.png"));
  load();
  EXPECT_EQ(assets_->getTexture("bg")->width(), 4);
  EXPECT_TRUE(logged("Warning: name was already in use; the previous texture will be replaced."));
}

TEST_F(AssetQueueTest, EmbeddedClassesAreInstantiated) {
  auto xmlClass = make<runtime::ClassInfo>("tests::EmbeddedXml");
  // The factory takes the place of a constructor: it ignores its arguments and returns the
  // finished asset as the new instance.
  xmlClass->setFactory([](std::span<const Value>) -> Ref<runtime::Object> {
    return runtime::XML::parse("<config/>");
  });
  auto imageClass = make<runtime::ClassInfo>("tests::EmbeddedImage");
  imageClass->setFactory([](std::span<const Value>) -> Ref<runtime::Object> {
    return make<platform::display::Bitmap>(make<platform::display::BitmapData>(2, 2));
  });
  // The instance decides where the asset goes: the document lands among the XML files, and the
  // bitmap becomes a texture 2 pixels wide.
  assets_->enqueueWithName(Value(*xmlClass), "Config");
  assets_->enqueueWithName(Value(*imageClass), "Logo");
  load();
  EXPECT_EQ(assets_->getXml("Config")->localName(), "config");
  EXPECT_EQ(assets_->getTexture("Logo")->width(), 2);
}

TEST_F(AssetQueueTest, AnEmptyQueueReportsOneBeforeLoadQueueReturns) {
  assets_->loadQueue(progress_);
  // No frame has run, so the report came from inside the call, with no 0 before it.
  EXPECT_EQ(reports_, std::vector<double>{1.0});
  assets_->loadQueue(nullptr);  // idle again
}

TEST_F(AssetQueueTest, ASecondRunIsRefusedWhileOneIsUnderWay) {
  write("a.json", "{}");
  assets_->enqueue("a.json");
  assets_->loadQueue(progress_);
  try {
    assets_->loadQueue(nullptr);
    // Reached only if the second call returns, which it must not.
    FAIL();
  } catch (const runtime::Exception& e) {
    EXPECT_EQ(e.error()->message(), "The queue is already being processed");
  }
  // The refused call must not disturb the first run, which still goes on to 1.
  finish();
  EXPECT_EQ(reports_.back(), 1.0);
}

TEST_F(AssetQueueTest, PurgingARunDropsItsLoadInFlightAndAllowsANewRun) {
  for (const char* name : {"a", "b", "c", "e"}) write(std::string(name) + ".json", "{}");
  assets_->enqueue("a.json", "b.json", "c.json");
  // Purged from inside the first in-step report: the load of c is still in flight.
  auto purging = runtime::fn([this](double r) {
    reports_.push_back(r);
    // Leaves out the opening report of 0 and a final 1, so the purge falls within a load.
    if (r > 0 && r < 1) assets_->purgeQueue();
  });
  assets_->loadQueue(purging);
  runFrames(10);
  // The opening 0 and the report that purged are the only two. Ten more frames brought no further
  // report, and the result of the load in flight was not stored.
  ASSERT_EQ(reports_.size(), 2u);
  EXPECT_EQ(assets_->numQueuedAssets(), 0u);
  EXPECT_EQ(assets_->getObjectNames(), Names{});

  reports_.clear();
  // Only "e" may turn up afterwards, so nothing of the purged queue has found its way into the new
  // run.
  assets_->enqueue("e.json");
  load();
  EXPECT_EQ(assets_->getObjectNames(), Names{"e"});
  EXPECT_EQ(reports_.back(), 1.0);
}

TEST_F(AssetQueueTest, LostTexturesAreReloadedAndAnnouncedOnce) {
  writePng("r.png", 4, 0xFFFF0000);
  writePng("g.png", 4, 0xFF00FF00);
  writePng("b.png", 4, 0xFF0000FF);
  assets_->enqueue("r.png", "g.png", "b.png");
  load();
  int restored = 0;
  assets_->addEventListener(engine::events::Event::TEXTURES_RESTORED,
                            runtime::fn([&restored] { ++restored; }));
  auto image = make<engine::display::Image>(assets_->getTexture("g"));
  // 4 pixels times 16 make the image 64 wide and high, so the pixel read at 32, 32 lies in its
  // middle.
  image->setScaleX(16);
  image->setScaleY(16);
  root().addChild(image.get());

  // Kept only to compare addresses after the loss; it must not be used as a context any more.
  platform::gpu::Context3D* lost = engine_->instanceContext();
  stage3D_->loseContext();
  // Reloading takes some frames, capped at 100. The five frames after the loop would show a second
  // announcement.
  for (int i = 0; i < 100 && restored == 0; ++i) runFrames(1);
  runFrames(5);
  EXPECT_NE(engine_->instanceContext(), lost);
  EXPECT_EQ(restored, 1);
  // The image was made before the loss and not touched since, so green here means that its texture
  // has got its pixels back.
  expectNear(pixel(drawStage(), 32, 32), {0, 255, 0});
}

TEST_F(AssetQueueTest, PurgeAndDisposeReleaseLoadedTextures) {
  writePng("r.png", 4, 0xFFFF0000);
  assets_->enqueue("r.png");
  load();
  // This handle keeps the texture object alive, so its state can be read after `dispose`, which
  // releases the GPU side but leaves the entry in the store until `purge`.
  Ref<engine::textures::Texture> texture = assets_->getTexture("r");
  assets_->dispose();
  EXPECT_TRUE(texture->base()->isDisposed());
  EXPECT_EQ(assets_->getTexture("r"), texture);
  assets_->purge();
  EXPECT_EQ(assets_->getTexture("r"), nullptr);
}

}  // namespace
