/*
 * Runs the whole application inside a test process and plays it. SetUp() clears class-wide state
 * and installs the recorders, launch() writes the resource folder and starts a headless launcher,
 * and TearDown() checks what was recorded, takes the run apart and proves that nothing still holds
 * it. In between, the test moves the game on by running frames on the virtual clock. Touches and
 * pictures use up frames too, which is why the strips subtract a frame from their waits and
 * measure against a fixed end time.
 */
#include "testkit/PlayKit.h"

#include <SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "bones/animation/WorldClock.h"
#include "clinic/items/PlasterDarg.h"
#include "clinic/patient/CursorMovement.h"
#include "clinic/shell/AssetsOrganizer.h"
#include "clinic/shell/FristScene.h"
#include "clinic/shell/HomeScene.h"
#include "clinic/shell/Setup.h"
#include "components/SetupProxy.h"
#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/textures/SubTexture.h"
#include "platform/app/Application.h"
#include "platform/app/Clock.h"
#include "platform/display/Stage.h"
#include "platform/events/UncaughtErrorEvent.h"
#include "platform/fs/File.h"
#include "runtime/core/Random.h"
#include "testkit/GameHook.h"
#include "testkit/PlayAssets.h"
#include "testkit/ReferencePicture.h"
#include "tools/display/EImage.h"
#include "tools/utils/SoundManager.h"
#include "tools/utils/Time.h"
#include "tween/BasicTween.h"
#include "tween/FullTween.h"

namespace testkit {

using platform::app::Application;
using runtime::Ref;

namespace {

// Needs a current engine with a stage, so what relies on it works only once the application has
// started.
engine::display::Stage& engineStage() {
  return *engine::core::Engine::current()->stage();
}

// What an application run, or any other test, leaves in the process's class-wide state that a
// fresh process does not have: a run in this process then meets the same frames, pictures and
// sounds as a run in a process of its own. The clock goes last, once nothing holds a reading
// of it.
void restProcess() {
  tools::utils::SoundManager::reset();
  clinic::patient::CursorMovement::reset();
  clinic::items::PlasterDarg::colour() = {};
  tween::BasicTween::reset();
  bones::animation::WorldClock::resetClock();
  platform::app::Clock::restart();
}

}  // namespace

void PlayTest::SetUp() {
  // At the start, not the end: what a run leaves stays reachable until the next run lets it go,
  // as in a process of its own, so the leak check at exit reports only what is lost.
  restProcess();
  // SDL reads these names when it starts video and sound, so they must be set before launch(); the
  // 1 replaces a value that the environment already has.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  char pattern[] = "/tmp/clinic-play-XXXXXX";
  root = mkdtemp(pattern);
  auto recorder = std::make_unique<PlayServices>();
  // The plain pointer is taken before the move empties `recorder`. Ownership goes to Services, so
  // `services` must not be used after TearDown() installs null.
  services = recorder.get();
  clinic::shell::Services::install(std::move(recorder));
  // Errors are only gathered here; TearDown() fails the test for them.
  errorListener_ = runtime::fn([this](platform::events::UncaughtErrorEvent* e) {
    uncaught.push_back(e->error().toString());
  });
  Application::instance().uncaughtErrorEvents().addEventListener(
      platform::events::UncaughtErrorEvent::UNCAUGHT_ERROR, errorListener_);
  soundTrack_.emplace();
}

void PlayTest::prepare() {
  // A second write into the same folder would fail on the files already there, and would undo what
  // the test changed in it.
  if (prepared) return;
  PlayAssets::write(root, target);
  prepared = true;
}

void PlayTest::launch() {
  prepare();
  platform::fs::File::setApplicationDirectory(root);
  LaunchOptions options;
  options.headless = true;
  // The fixed step and the fixed seed make a run repeat itself, which the reference pictures and
  // the sound track depend on.
  options.fixedStep = true;
  options.seed = 1;
  options.width = screenWidth;
  options.height = screenHeight;
  launcher = std::make_unique<Launcher>(options);
  launcher->start();
}

void PlayTest::TearDown() {
  // The clean-up below stops loops of its own: not the game's sounds.
  soundTrack_->stop();
  soundTrack_->check(ReferencePicture::folder() / "sounds.txt",
                     ReferencePicture::shotFolder() / "sounds.txt");
  soundTrack_.reset();
  EXPECT_TRUE(uncaught.empty()) << "uncaught errors: " << ::testing::PrintToString(uncaught);
  // An exit the game asked for ends the loop, as in the launcher.
  if (Application::instance().exitRequested()) Application::instance().run();
  // Taken while the objects can still be reached, and weak so that they do not themselves keep
  // alive what the last two checks expect to be gone.
  const runtime::WeakRef<clinic::shell::Main> main(launcher ? launcher->main() : nullptr);
  const runtime::WeakRef<clinic::shell::Game> game(clinic::shell::Game::instace());
  // The run's class-wide state goes, so the next test starts as a fresh program; a load still
  // under way would report to the next run's organizer.
  if (const auto& assets = clinic::shell::Game::assets()) assets->purgeQueue();
  launcher.reset();
  platform::display::Stage::instance().removeChildren();  // log panels, messages
  Application::instance().activate();
  tools::utils::Time::clearAllDelays();
  tools::utils::SoundManager::stopAllLoops("sound");
  tools::utils::SoundManager::stopAllLoops("muzic");
  tools::utils::SoundManager::setMute(false);
  tween::FullTween::killAll();
  Application::instance().runFrames(2);
  // The listener captures this fixture, so it must be off before the fixture is destroyed.
  Application::instance().uncaughtErrorEvents().removeEventListener(
      platform::events::UncaughtErrorEvent::UNCAUGHT_ERROR, errorListener_);
  components::SetupProxy::reset();
  clinic::shell::AssetsOrganizer::reset();
  clinic::shell::Setup::reset();
  clinic::shell::FristScene::clicked = false;
  clinic::shell::Services::install(nullptr);
  std::filesystem::remove_all(root);
  // Nothing keeps a finished run's document or game alive: no cycle, no class-wide reference.
  EXPECT_TRUE(main.expired()) << "the run's document is alive";
  EXPECT_TRUE(game.expired()) << "the run's game is alive";
}

void PlayTest::runFor(double seconds) {
  Application::instance().advance(seconds * 1000);
}

// The condition is asked before the first frame, so one that already holds costs no game time. The
// limit counts virtual time, not real time. FAIL() leaves only this method: the test body goes on
// after a timeout unless it checks for a fatal failure itself.
void PlayTest::runUntil(const std::function<bool()>& condition, double maxSeconds,
                        const std::string& what) {
  const double end = platform::app::Clock::now() + maxSeconds * 1000;
  while (!condition()) {
    if (platform::app::Clock::now() > end) {
      FAIL() << "timed out after " << maxSeconds << " s waiting for " << what;
    }
    Application::instance().runFrames(1);
  }
}

void PlayTest::startToTitle() {
  if (!launcher) launch();
  // Ends as soon as the title is the current scene, when the change to it may still be under way;
  // atTitle() waits for that as well.
  runUntil([this] { return scene<clinic::shell::FristScene>() != nullptr; }, 10, "the title");
}

bool PlayTest::atMenu() {
  // Without a game scene() gives null, so game() is not reached and cannot throw.
  return scene<clinic::shell::HomeScene>() && !game().switching();
}

bool PlayTest::atTitle() {
  return scene<clinic::shell::FristScene>() && !game().switching();
}

clinic::shell::Game& PlayTest::game() {
  auto* g = clinic::shell::Game::instace();
  if (!g) throw std::runtime_error("no game root yet");
  return *g;
}

void PlayTest::pushFinger(uint32_t type, const Point& p, int finger) {
  GameHook::finger(type, p, finger);
}

void PlayTest::down(const Point& p, int finger) {
  pushFinger(SDL_FINGERDOWN, p, finger);
}
void PlayTest::move(const Point& p, int finger) {
  pushFinger(SDL_FINGERMOTION, p, finger);
}
void PlayTest::up(const Point& p, int finger) {
  pushFinger(SDL_FINGERUP, p, finger);
}

void PlayTest::drag(const Point& from, const Point& to, int steps, int finger) {
  down(from, finger);
  for (int i = 1; i <= steps; ++i) {
    // With 4 steps from x 0 to 100 the moves go to 25, 50, 75 and 100, so the finger is already at
    // `to` when it lifts. With 0 steps there is just the down and the up.
    const double t = static_cast<double>(i) / steps;
    move(Point(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t), finger);
  }
  up(to, finger);
}

void PlayTest::tapWindow(double x, double y) {
  const auto& window = platform::display::Stage::instance();
  for (uint32_t type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.timestamp = SDL_GetTicks();
    event.tfinger.touchId = 1;
    // SDL gives finger positions as fractions of the window: x 80 in a window 320 wide is 0.25.
    event.tfinger.x = static_cast<float>(x / window.stageWidth());
    event.tfinger.y = static_cast<float>(y / window.stageHeight());
    event.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
    SDL_PushEvent(&event);
    Application::instance().runFrames(1);
  }
}

bool PlayTest::hittable(Object& object, const Point& p) {
  // The hit test gives the topmost object, often a child, so the walk goes up through its parents.
  // An object covered by something outside it is not hittable.
  for (auto* hit = engineStage().hitTest(p, true); hit; hit = hit->parent()) {
    if (hit == &object) return true;
  }
  return false;
}

PlayTest::Point PlayTest::touchPoint(Object& object) {
  auto bounds = object.getBounds(&engineStage());
  auto hits = [&](double x, double y) { return hittable(object, Point(x, y)); };
  const double cx = bounds->x + bounds->width / 2, cy = bounds->y + bounds->height / 2;
  if (hits(cx, cy)) return Point(cx, cy);
  // The grid has 7 by 7 points at the eighths of the bounds, without the edges: for a width of 80
  // they lie 10 to 70 from the left.
  for (int gy = 1; gy < 8; ++gy) {
    for (int gx = 1; gx < 8; ++gx) {
      const double x = bounds->x + bounds->width * gx / 8, y = bounds->y + bounds->height * gy / 8;
      if (hits(x, y)) return Point(x, y);
    }
  }
  // This failure does not end the test, so a caller such as tap() still goes on with the centre.
  ADD_FAILURE() << "no point of the object is hit on the stage";
  return Point(cx, cy);
}

void PlayTest::tap(Object& object) {
  const Point p = touchPoint(object);
  down(p);
  up(p);
}

std::filesystem::path PlayTest::capture(const std::string& name) {
  auto path = ReferencePicture::shotFile(name);
  launcher->screenshot(path.string());
  // The picture is taken of the next frame, so that frame must run before the file is read. Each
  // picture thus moves the game on by one frame.
  Application::instance().runFrames(1);
  return path;
}

std::filesystem::path PlayTest::screenshot(const std::string& name, int reduction) {
  auto path = capture(name);
  ReferencePicture::check(path, name, reduction);
  return path;
}

void PlayTest::strip(const std::string& name, int shots, double everySeconds) {
  atStripRate([&] {
    // Read inside atStripRate(), so that it is the period at the raised rate. A shot uses one
    // frame itself: for shots 0.1 s apart at 30 frames a second, about 0.067 s is left to wait.
    const double frame = Application::instance().framePeriod() / 1000;
    for (int shot = 1; shot <= shots; ++shot) {
      screenshot(name + "-" + std::to_string(shot), ReferencePicture::kStripReduction);
      if (shot < shots && everySeconds > frame) runFor(everySeconds - frame);
    }
  });
}

void PlayTest::stripWithin(double seconds, const std::string& name, int shots,
                           double everySeconds) {
  // The end is fixed before the strip starts, so the strip's own time counts towards the wait.
  // Three shots 0.2 s apart at 30 frames a second take about 0.43 s, and runTo() fills up the
  // rest.
  const double end = platform::app::Clock::now() + seconds * 1000;
  strip(name, shots, everySeconds);
  EXPECT_LE(platform::app::Clock::now(), end + 1e-6)
      << "the strip " << name << " outlasts its wait of " << seconds << " s";
  runTo(end);
}

void PlayTest::atFrameRate(double rate, const std::function<void()>& watch) {
  auto& window = platform::display::Stage::instance();
  // The rate is read at each call, so calls can nest: an inner one goes back to the outer one's
  // rate.
  const double own = window.frameRate();
  window.setFrameRate(rate);
  watch();
  window.setFrameRate(own);
}

void PlayTest::atStripRate(const std::function<void()>& watch) {
  atFrameRate(std::max(platform::display::Stage::instance().frameRate(), kStripFrameRate), watch);
}

void PlayTest::runTo(double ms) {
  // `ms` is a reading of the clock, not a length of time; one already past runs nothing.
  const double left = ms - platform::app::Clock::now();
  if (left > 0) runFor(left / 1000);
}

void PlayTest::countSounds() {
  auto assets = clinic::shell::Game::assets();
  // This lookup takes the place of the one in use and passes each request on to the game's assets,
  // so it must be set after the game has them.
  tools::utils::SoundManager::init([this, assets](const std::string& name) {
    ++sounds[name];
    return assets->getSound(name);
  });
}

void expectPose(const engine::display::DisplayObject& object, const Pose& pose,
                const std::string& what) {
  EXPECT_NEAR(object.x(), pose.x, 1e-6) << what << ": x";
  EXPECT_NEAR(object.y(), pose.y, 1e-6) << what << ": y";
  EXPECT_NEAR(object.scaleX(), pose.scaleX, 1e-6) << what << ": scaleX";
  EXPECT_NEAR(object.scaleY(), pose.scaleY, 1e-6) << what << ": scaleY";
  // Angles are compared as they stand: two that are a full turn apart do not match.
  EXPECT_NEAR(object.rotation(), pose.rotation, 1e-6) << what << ": rotation";
}

bool sameRegion(const engine::textures::Texture* a, const engine::textures::Texture* b) {
  using engine::textures::SubTexture;
  // Two null textures do not count as the same region, so a missing texture cannot pass as a
  // match.
  if (a == b) return a != nullptr;
  auto* shown = dynamic_cast<const SubTexture*>(a);
  auto* wanted = dynamic_cast<const SubTexture*>(b);
  return shown && wanted && shown->root() == wanted->root() &&
         shown->clipping()->equals(wanted->clipping());
}

bool shows(const engine::display::DisplayObject* picture, const std::string& name) {
  auto* image = dynamic_cast<const engine::display::Image*>(picture);
  // An EImage is judged by its lowest child. A null `picture` fails both casts and gives false.
  if (auto* holder = dynamic_cast<const tools::display::EImage*>(picture)) {
    image = dynamic_cast<const engine::display::Image*>(holder->getChildAt(0));
  }
  return image &&
         sameRegion(image->texture(), clinic::shell::Game::assets()->getTexture(name).get());
}

::testing::AssertionResult showsTexture(const engine::display::Image& image,
                                        const std::string& name) {
  // Asked first so that a misspelt name is reported as such and not as a wrong picture.
  if (!clinic::shell::Game::assets()->getTexture(name))
    return ::testing::AssertionFailure() << "no texture " << name;
  if (shows(&image, name)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "shows another texture than " << name;
}

uint64_t seedDrawing(size_t take, double range) {
  for (uint64_t seed = 1; seed < 1000; ++seed) {
    // The search leaves the shared generator seeded and one draw on, so the caller must seed it
    // again with the result. For range 3 and take 1, a draw of 0.5 fits: floor(1.5) is 1.
    runtime::Random::seed(seed);
    if (static_cast<size_t>(std::floor(runtime::Random::next() * range)) == take) return seed;
  }
  throw std::runtime_error("no seed draws take " + std::to_string(take));
}

}  // namespace testkit
