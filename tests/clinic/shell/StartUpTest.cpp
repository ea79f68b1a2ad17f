/*
 * Starts the game with its files whole or missing and checks what is shown, reported and loaded,
 * then tries the tilt reading, the character settings and the swapping of services without a
 * running game. Where a file has to be missing, prepare() comes first, then the removal under
 * `root`, and only then the start. Setup and Services keep their state between calls, so the tests
 * that change them put it back at the end.
 */
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "clinic/shell/ComponentServices.h"
#include "clinic/shell/FristScene.h"
#include "clinic/shell/GyroscopeManager.h"
#include "clinic/shell/Main.h"
#include "clinic/shell/Setup.h"
#include "clinic/shell/StagesProxy.h"
#include "engine/core/Engine.h"
#include "platform/display/ImageCodec.h"
#include "platform/display/Stage.h"
#include "platform/events/AccelerometerEvent.h"
#include "testkit/PlayKit.h"
#include "testkit/ReferencePicture.h"

namespace {

using clinic::shell::FristScene;
using clinic::shell::Game;

class StartUpTest : public testkit::PlayTest {};

// A file that cannot be opened gives an empty vector, not an error; the frame loop below counts on
// this when no picture was written.
std::vector<uint8_t> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(StartUpTest, WithoutASetupTheGameStillStartsWithoutWebContent) {
  prepare();
  std::filesystem::remove(root / "setup.xml");
  startToTitle();
  EXPECT_EQ(std::count_if(services->calls.begin(), services->calls.end(),
                          [](const std::string& c) { return c.starts_with("initWebContent"); }),
            0);
  EXPECT_EQ(services->banner, nullptr) << "no banner without a content address";
}

TEST_F(StartUpTest, NoFrameFromTheLaunchMovieToTheTitleIsBlank) {
  launch();
  int frames = 0, titleFrames = 0, checked = 0;
  // The limit of 600 frames ends the loop if the title never comes; the check of titleFrames after
  // it then fails.
  while (titleFrames < 2 && frames < 600) {
    if (scene<FristScene>()) ++titleFrames;
    ++frames;
    // The last picture is removed first. Otherwise a frame that presents nothing would be judged
    // by the picture of the frame before it, instead of being skipped.
    std::filesystem::remove(testkit::ReferencePicture::shotFile("startup_frame"));
    auto picture = platform::display::ImageCodec::decode(readFile(capture("startup_frame")));
    if (!picture) continue;  // nothing presented yet
    ++checked;
    // Every fourth pixel of every fourth row is looked at, and the first one that is not opaque
    // white ends both loops.
    bool blank = true;
    for (int y = 0; y < picture->height() && blank; y += 4) {
      for (int x = 0; x < picture->width() && blank; x += 4)
        blank = picture->getPixel32(x, y) == 0xFFFFFFFF;
    }
    EXPECT_FALSE(blank) << "frame " << frames << " is all white";
  }
  EXPECT_EQ(titleFrames, 2) << "the title came";
  // Skipped frames prove nothing, so at least as many pictures must have been decoded as title
  // frames were counted.
  EXPECT_GE(checked, titleFrames) << "the frames were looked at";
  EXPECT_EQ(launcher->main()->prelaoder(), nullptr) << "the launch movie is gone under the title";
}

TEST_F(StartUpTest, AMissingStageListIsReportedAndShownInsteadOfWaiting) {
  prepare();
  std::filesystem::remove(root / "stages.xml");
  launch();
  runFor(3);
  EXPECT_NE(launcher->main()->prelaoder(), nullptr);
  ASSERT_EQ(uncaught.size(), 1u);
  EXPECT_NE(uncaught[0].find("stages.xml"), std::string::npos);
  EXPECT_EQ(services->errors.size(), 1u);
  EXPECT_TRUE(services->errors[0].starts_with("ErrorEvent")) << services->errors[0];
  EXPECT_GT(platform::display::Stage::instance().numChildren(), 1) << "the message is shown";
  uncaught.clear();
}

TEST_F(StartUpTest, StageRecordsFollowTheListOrder) {
  startToTitle();
  const auto& stages = *Game::stagesProxy();
  ASSERT_EQ(stages.getStagesQuantity(), 6);
  const char* ids[] = {"mushroom", "splinters", "rentgen", "cold", "dentist", "honey"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(stages.getStage(i)->id, ids[i]);
    EXPECT_EQ(stages.getStage(i)->position, i);
  }
  EXPECT_EQ(stages.getStage(6), nullptr);
  EXPECT_EQ(stages.getStage(-1), nullptr);

  auto xml = runtime::XML::parse(
      "<stage id=\"x\"><title>T</title><symptoms><symptom>a</symptom><symptom>b</symptom>"
      "<symptom>c</symptom></symptoms></stage>");
  auto record = runtime::make<clinic::shell::StageVO>(xml, 2);
  EXPECT_EQ(record->character, "") << "a present element without `character` gives empty text";
  EXPECT_EQ(record->sympthoms, (std::vector<std::string>{"a", "b", "c"}));
  // With no element at all the character falls back to "girl", unlike the empty text for an
  // element that lacks the attribute.
  EXPECT_EQ(runtime::make<clinic::shell::StageVO>(nullptr, 4)->character, "girl");
}

TEST(GyroscopeManager, FirstReadingTakesNoStepThenTiltIntegratesAndSaturates) {
  auto made = runtime::make<clinic::shell::GyroscopeManager>();
  auto& gyro = *made;
  auto reading = [&gyro](double timestamp, double ax) {
    auto e = runtime::make<platform::events::AccelerometerEvent>("update", false, false, timestamp,
                                                                 ax, 0, 0);
    gyro.onChange(e.get());
  };
  // A step needs the time since an earlier reading, and the first one has none: it only sets the
  // start for the next, 30 later.
  reading(5000, 0.5);
  EXPECT_EQ(gyro._dx, 0) << "no step from a first reading";
  reading(5030, 0.5);
  EXPECT_NEAR(gyro._dx, 2.1, 1e-9);
  EXPECT_NEAR(gyro.x, 0.8 * 2.1, 1e-9) << "smoothed by 0.8";
  // `xx` follows a sine that reaches 10 when `x` is 20. Here `x` is 1.68, so the angle is about
  // 0.132 and `xx` about 1.32.
  EXPECT_NEAR(gyro.xx, std::sin(0.8 * 2.1 / 20 * M_PI / 2) * 10, 1e-9);
  // At 2.1 a reading, ten readings would already come to 21, so these 38 more hold `_dx` at its
  // limit of 20 and give the smoothed `x` time to catch up.
  for (int i = 2; i < 40; ++i) reading(5000 + 30 * i, 0.5);
  EXPECT_EQ(gyro._dx, 20);
  EXPECT_NEAR(gyro.xx, 10, 1e-6);
  gyro.x = -20;
  reading(0, 0);  // a zero timestamp: only smoothing
  EXPECT_EQ(gyro._dx, 20);
}

TEST(Setup, CharactersSetTheirFlagsAndLayoutNumbers) {
  using clinic::shell::Setup;
  Setup::reset();
  // Every character's row, typed from the settings' table.
  struct Row {
    const char* character;
    bool isGirl, isBoy, isAfro;
    double earYPos, dentist_mouthPos, cold_mouthPos, eyebrowKof, mohairPos, nosePos;
  };
  // The girl comes again after the others, so that a flag or number left over from the row before
  // would show.
  const Row rows[] = {{"girl", true, false, false, -35, -60, -15, 0.7, -20, 0},
                      {"boy", false, true, false, -25, -60, -30, 0.6, 0, -10},
                      {"afro", false, false, true, -38, -64, -30, 0.8, 0, -10},
                      {"girl", true, false, false, -35, -60, -15, 0.7, -20, 0}};
  for (const Row& r : rows) {
    Setup::setup(r.character);
    const auto& v = Setup::values();
    EXPECT_EQ((std::array{v.isGirl, v.isBoy, v.isAfro}), (std::array{r.isGirl, r.isBoy, r.isAfro}))
        << r.character;
    EXPECT_EQ((std::array{v.earYPos, v.dentist_mouthPos, v.cold_mouthPos,
                          v.dentist_mouthPos_eyebrowKof, v.dentist_mohairPos, v.dentist_nosePos}),
              (std::array{r.earYPos, r.dentist_mouthPos, r.cold_mouthPos, r.eyebrowKof, r.mohairPos,
                          r.nosePos}))
        << r.character;
  }
  Setup::setup("afro");
  EXPECT_FALSE(Setup::values().isGirl);
  EXPECT_TRUE(Setup::values().isAfro);
  EXPECT_EQ(Setup::values().earYPos, -38);
  EXPECT_EQ(Setup::values().dentist_nosePos, -10);
  Setup::setup("boy");
  EXPECT_FALSE(Setup::values().isAfro);
  EXPECT_TRUE(Setup::values().isBoy);
  // An unknown name is kept as the character, but the values checked here are still those of the
  // boy set up just before.
  Setup::setup("robot");
  EXPECT_EQ(Setup::character(), "robot");
  EXPECT_TRUE(Setup::values().isBoy);
  EXPECT_EQ(Setup::values().earYPos, -25);
  Setup::reset();
}

TEST(Services, InstallingNothingPutsTheRealServicesBack) {
  using clinic::shell::Services;
  Services::install(std::make_unique<Services>());
  // A plain Services is no ComponentServices, so a null cast shows that the installed object is
  // the one in use; after install(nullptr) the same cast has to succeed.
  EXPECT_EQ(dynamic_cast<clinic::shell::ComponentServices*>(&Services::current()), nullptr);
  Services::install(nullptr);
  EXPECT_NE(dynamic_cast<clinic::shell::ComponentServices*>(&Services::current()), nullptr);
  Services::current().logEvent("after install(nullptr)");  // a call after it reaches them
}

}  // namespace
