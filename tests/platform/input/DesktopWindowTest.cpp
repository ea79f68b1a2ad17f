/*
 * Checks how the desktop window gets its size, how the picture follows a resize, and where clicks
 * land. The launch helper runs the real launcher in this process and calls a test's callback at
 * the start of each frame; the callback steers the window or records sizes, and the expectations
 * are checked after the run has ended. Display simulation, the SDL driver variable, the
 * application directory and the native stage are shared by the whole process, so the tests put
 * back what they change. The tests that need a real X display skip themselves without one.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "Launcher.h"
#include "clinic/shell/FristScene.h"
#include "clinic/shell/Game.h"
#include "engine/core/Engine.h"
#include "engine/display/Stage.h"
#include "platform/app/Application.h"
#include "platform/display/ImageCodec.h"
#include "platform/events/MouseEvent.h"
#include "platform/fs/File.h"
#include "platform/gpu/Context3D.h"
#include "platform/gpu/DisplayArea.h"

using platform::app::Application;
using platform::app::Phase;
using platform::display::Stage;
using platform::events::MouseEvent;
using platform::gpu::DisplayArea;
using runtime::Ref;
using Size = DisplayArea::Size;

namespace {

// Runs the launcher with `args`; `onFrame` runs at the start of every frame, before input.
int launch(const std::vector<std::string>& args, const std::function<void(SDL_Window*)>& onFrame) {
  auto& app = Application::instance();
  // The native stage lives as long as the process: no picture of another launch.
  Stage::instance().removeChildren();
  // The hook holds `onFrame` by reference, so it has to be removed before this function returns;
  // otherwise a later launch would call a callback that is gone.
  uint32_t hook = app.addPhaseHook(Phase::Input, [&] { onFrame(SDL_GL_GetCurrentWindow()); });
  int code = Launcher(LaunchOptions::parse(args)).run();
  app.removePhaseHook(hook);
  Stage::instance().removeChildren();
  return code;
}

Size windowSize(SDL_Window* window) {
  Size size;
  SDL_GetWindowSize(window, &size.width, &size.height);
  return size;
}

Size stageSize() {
  return {Stage::instance().stageWidth(), Stage::instance().stageHeight()};
}

// A left press at the middle of the window, in window coordinates: 400 × 600 gives (200, 300). The
// window ID ties the event to that window.
SDL_Event centreClick(SDL_Window* window) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.windowID = SDL_GetWindowID(window);
  e.button.button = SDL_BUTTON_LEFT;
  Size size = windowSize(window);
  e.button.x = size.width / 2;
  e.button.y = size.height / 2;
  return e;
}

}  // namespace

TEST(DisplayArea, FitsTheLargestWindowOfTheSameShape) {
  // The upper bound, with a 2:3 shape. An area of 1366 × 768 is limited by height: 768 * 2 / 3 =
  // 512 wide. For 600 × 700 the width 466.67 is rounded down to 466, while 400 × 1080 is limited
  // by width: 400 * 3 / 2 = 600 high. Neither side drops below 1, and an empty area leaves the
  // bound as it is.
  Size most{640, 960};
  for (auto [area, expected] : {std::pair{Size{1366, 768}, Size{512, 768}},
                                {Size{1920, 1200}, Size{640, 960}},
                                {Size{600, 700}, Size{466, 700}},
                                {Size{400, 1080}, Size{400, 600}},
                                {Size{1, 1}, Size{1, 1}},
                                {Size{}, Size{640, 960}}}) {
    EXPECT_EQ(DisplayArea::fit(most, area), expected) << area.width << "x" << area.height;
  }
}

TEST(DesktopWindow, FitsASmallDisplayAndFollowsAResize) {
  // The default window is 720 × 960, or 3:4, so a height of 600 leaves 600 * 3 / 4 = 450 for the
  // width expected in `opened`.
  DisplayArea::simulate(Size{900, 600});
  // Counts only frames in which the engine already has a context, so the steps below don't depend
  // on how long the setup takes.
  int frame = 0;
  Size opened, resized, backBuffer, engineStage, tallBackBuffer;
  std::optional<std::pair<double, double>> click;
  auto onClick = runtime::fn([&](const Ref<MouseEvent>& e) { click = {e->stageX(), e->stageY()}; });
  Stage::instance().addEventListener(MouseEvent::MOUSE_DOWN, onClick);
  // The game creates its engine a few frames in, once its setup has loaded.
  int code = launch({"--fixed-step", "--frames", "120"}, [&](SDL_Window* window) {
    auto* engine = engine::core::Engine::current();
    if (!engine || !engine->context()) return;
    auto buffer = [&] {
      return Size{engine->context()->backBufferWidth(), engine->context()->backBufferHeight()};
    };
    // The hook runs before the frame's input, so a resize or click made here takes effect later
    // than this call. Each resize is therefore read back two frames on: made in 1 and read in 3,
    // made in 5 and read in 7.
    switch (++frame) {
      case 1:
        opened = windowSize(window);
        SDL_SetWindowSize(window, 400, 600);
        break;
      case 3: {
        resized = stageSize();
        backBuffer = buffer();
        engineStage = {engine->stage()->stageWidth(), engine->stage()->stageHeight()};
        SDL_Event e = centreClick(window);
        // SDL copies the event into its queue, so a local variable is enough.
        SDL_PushEvent(&e);
        break;
      }
      case 5:
        SDL_SetWindowSize(window, 300, 500);
        break;
      case 7:
        tallBackBuffer = buffer();
        break;
    }
  });
  // The native stage outlives this test, and the listener writes to the local `click`.
  Stage::instance().removeEventListener(MouseEvent::MOUSE_DOWN, onClick);
  DisplayArea::simulate(std::nullopt);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(opened, (Size{450, 600}));
  EXPECT_EQ(resized, (Size{400, 600}));
  // 2:3 is one of the game's shapes: the picture fills the window, its stage 320 × 480.
  EXPECT_EQ(backBuffer, (Size{400, 600}));
  EXPECT_EQ(engineStage, (Size{320, 480}));
  ASSERT_TRUE(click);
  // The native stage counts in window pixels here, so the middle of 400 × 600 arrives as (200,
  // 300) and not in the engine's 320 × 480 points.
  EXPECT_EQ(*click, (std::pair{200.0, 300.0}));
  // Taller than 2:3: the picture keeps 2:3, 300 × 450 between bars above and below.
  EXPECT_EQ(tallBackBuffer, (Size{300, 450}));
}

TEST(DesktopWindow, HeadlessAndForcedSizesIgnoreTheDisplay) {
  DisplayArea::simulate(Size{900, 600});
  // Both cases ask for more height than the simulated 600: headless takes the default 960 and the
  // second asks for 900. If the display were consulted, the opened size would differ from the
  // parsed one.
  for (auto args : {std::vector<std::string>{"--headless", "--frames", "1"},
                    {"--screen", "200x900", "--frames", "1"}}) {
    Size opened;
    launch(args, [&](SDL_Window* window) { opened = windowSize(window); });
    LaunchOptions asked = LaunchOptions::parse(args);
    EXPECT_EQ(opened, (Size{asked.width, asked.height})) << args[0];
  }
  DisplayArea::simulate(std::nullopt);
}

// Needs an X display (the test script starts a virtual one of 1366 × 768 where it can).
TEST(DesktopWindow, OpensFullyVisibleOnTheDisplay) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
  // Copied into a string because setenv below may replace the storage that getenv points to. An
  // empty string means that the variable is unset again afterwards.
  std::string driver = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
  setenv("SDL_VIDEODRIVER", "x11", 1);
  std::filesystem::create_directories(SCREENSHOT_DIR);
  std::string path = SCREENSHOT_DIR "/desktop_window.png";
  // A picture left by an earlier run must not pass for this one's.
  std::filesystem::remove(path);
  SDL_Rect area{}, framed{};
  Size drawn;
  int code = launch({"--frames", "3", "--screenshot", path}, [&](SDL_Window* w) {
    SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(w), &area);
    // With its frame, where a window manager draws one.
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(w, &top, &left, &bottom, &right);
    SDL_GetWindowPosition(w, &framed.x, &framed.y);
    SDL_GL_GetDrawableSize(w, &drawn.width, &drawn.height);
    Size size = windowSize(w);
    // SDL reports the position of the client area, so the left and top borders are subtracted to
    // reach the outer corner, and the size grows by both borders of each axis. The old framed.x
    // and framed.y are read before the assignment replaces them.
    framed = {framed.x - left, framed.y - top, size.width + left + right,
              size.height + top + bottom};
  });
  driver.empty() ? unsetenv("SDL_VIDEODRIVER") : setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
  EXPECT_EQ(code, 0);
  SDL_Rect inside{};
  // The intersection equals the framed window only when no part of the window sticks out of the
  // usable area.
  ASSERT_TRUE(SDL_IntersectRect(&area, &framed, &inside));
  EXPECT_TRUE(SDL_RectEquals(&inside, &framed))
      << framed.w << "x" << framed.h << " at " << framed.x << "," << framed.y;
  // The shape is 3:4, so a width of 540 calls for a height of 720; two pixels are left for
  // rounding.
  EXPECT_NEAR(drawn.width * 4 / 3.0, drawn.height, 2);
  EXPECT_GE(framed.h, std::min(960, area.h) - 2);  // the largest that fits
  std::ifstream file(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                             std::istreambuf_iterator<char>());
  auto shot = platform::display::ImageCodec::decode(bytes);
  ASSERT_TRUE(shot);
  // The screenshot is compared with the drawable size, in pixels, which can differ from the window
  // size on a scaled display.
  EXPECT_EQ((Size{shot->width(), shot->height()}), drawn);
}

// Needs an X display. The desktop resizes the window to 2:3: the picture fills it, and a click
// on the window finds what is drawn under it.
TEST(DesktopWindow, AResizedWindowIsFilledAndClicksFindWhatIsDrawn) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
  if (!std::filesystem::exists(CLINIC_APP_ASSETS "/stages.xml")) GTEST_SKIP() << "no game assets";
  // Kept as a copy so that the directory can be put back after the run; the game's assets must be
  // in place before the launch.
  const std::string folder = platform::fs::File::applicationDirectory()->nativePath();
  platform::fs::File::setApplicationDirectory(CLINIC_APP_ASSETS);
  std::string driver = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
  setenv("SDL_VIDEODRIVER", "x11", 1);
  std::filesystem::create_directories(SCREENSHOT_DIR);
  std::string path = SCREENSHOT_DIR "/desktop_window_resized_menu.png";
  std::filesystem::remove(path);
  // The callback moves through these steps once: it resizes the window after 120 frames with the
  // title as the current scene, clicks Play when the stage has taken the new size, then waits for
  // the menu.
  enum class Step { Title, Resized, Clicked } step = Step::Title;
  int titleFrames = 0;
  Size engineStage;
  bool menu = false;
  int code = launch({"--fixed-step", "--frames", "900", "--screenshot", path}, [&](SDL_Window* w) {
    auto* game = clinic::shell::Game::instace();
    // Null until the game exists and whenever another scene is current, so only frames of the
    // title are counted.
    auto* title = game ? dynamic_cast<clinic::shell::FristScene*>(game->currentScene()) : nullptr;
    switch (step) {
      case Step::Title:
        if (title && ++titleFrames == 120) {  // the title has dropped in
          SDL_SetWindowSize(w, 400, 600);
          step = Step::Resized;
        }
        break;
      case Step::Resized: {
        if (stageSize() != Size{400, 600}) break;  // X reports the new size a little later
        auto* stage = engine::core::Engine::current()->stage();
        engineStage = {stage->stageWidth(), stage->stageHeight()};
        // Play's middle on the window: the stage fills it, 400 / 320 pixels a stage point.
        auto play = title->play->getBounds(stage);
        for (uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
          SDL_Event e{};
          e.type = type;
          e.button.windowID = SDL_GetWindowID(w);
          e.button.button = SDL_BUTTON_LEFT;
          // The bounds are in stage points and the event needs window pixels. Both axes share the
          // factor 400 / 320 = 600 / 480 = 1.25, so a middle at (160, 240) would be clicked at
          // (200, 300).
          e.button.x = static_cast<int>((play->x + play->width / 2) * 1.25);
          e.button.y = static_cast<int>((play->y + play->height / 2) * 1.25);
          SDL_PushEvent(&e);
        }
        step = Step::Clicked;
        break;
      }
      case Step::Clicked:
        // Waiting for the switch to end keeps the screenshot from catching a half-finished
        // transition. If the menu never comes, the run stops at 900 frames and `menu` stays false.
        menu = game && game->nextScene() == "menu" && !game->switching();
        if (menu) Application::instance().exit(0);  // the last frame is the screenshot
        break;
    }
  });
  driver.empty() ? unsetenv("SDL_VIDEODRIVER") : setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
  platform::fs::File::setApplicationDirectory(folder);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(engineStage, (Size{320, 480}));
  EXPECT_TRUE(menu) << "the click on Play";
  std::ifstream file(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                             std::istreambuf_iterator<char>());
  auto shot = platform::display::ImageCodec::decode(bytes);
  ASSERT_TRUE(shot);
  ASSERT_EQ((Size{shot->width(), shot->height()}), (Size{400, 600}));
  // One point next to the middle of each edge: left, right, top and bottom. The mask drops alpha,
  // so only the colour is compared.
  for (auto [x, y] : {std::pair{1, 300}, {398, 300}, {200, 1}, {200, 598}})
    EXPECT_NE(shot->getPixel32(x, y) & 0xFFFFFF, 0x2A2A2Eu) << "no bar at " << x << "," << y;
}
