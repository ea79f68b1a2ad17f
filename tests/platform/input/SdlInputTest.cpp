/*
 * Checks the way from SDL events to the events a stage dispatches, and the scripts that stand in
 * for a user's input. A parsed script pushes its due steps into SDL's queue, pump drains the
 * queue, and the stage's listeners write what arrives to a log that the tests compare in order.
 * Other tests hand a single event straight to handle and so bypass the queue. The multitouch mode
 * decides whether touch events appear beside the mouse events, and it is shared by the process.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>

#include "platform/app/Application.h"
#include "platform/app/Clock.h"
#include "platform/display/Sprite.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/TouchEvent.h"
#include "platform/input/InputScript.h"
#include "platform/input/Multitouch.h"
#include "platform/input/SdlInput.h"
#include "runtime/core/Error.h"
#include "testkit/ErrorOf.h"

using namespace platform::input;
using platform::display::Stage;
using platform::events::Event;
using platform::events::KeyboardEvent;
using platform::events::MouseEvent;
using platform::events::TouchEvent;
using runtime::make;
using runtime::Ref;
using testkit::describedErrorOf;

namespace {

// Gives each test its own 320 × 480 stage and an empty log. `stage` must stay declared before
// `input`, which is built from it.
struct Input : ::testing::Test {
  Ref<Stage> stage = make<Stage>(make<platform::app::NativeStage>(320, 480));
  SdlInput input{*stage};
  std::vector<std::string> log;

  static void SetUpTestSuite() {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  }
  void SetUp() override {
    // The SDL queue is shared by the process; events left over from another test would otherwise
    // be pumped into this one's log.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // A touch is logged as type, ID, "p" for the primary point, and whole coordinates, as in
    // "touchBegin 1p 100,200". Mouse events have neither ID nor mark.
    for (const char* type :
         {TouchEvent::TOUCH_BEGIN, TouchEvent::TOUCH_MOVE, TouchEvent::TOUCH_END}) {
      stage->addEventListener(type, runtime::fn([this](const Ref<TouchEvent>& e) {
                                log.push_back(e->type() + " " + std::to_string(e->touchPointID()) +
                                              (e->isPrimaryTouchPoint() ? "p" : "") + " " +
                                              std::to_string(static_cast<int>(e->stageX())) + "," +
                                              std::to_string(static_cast<int>(e->stageY())));
                              }));
    }
    for (const char* type :
         {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_MOVE, MouseEvent::MOUSE_UP}) {
      stage->addEventListener(type, runtime::fn([this](const Ref<MouseEvent>& e) {
                                log.push_back(e->type() + " " +
                                              std::to_string(static_cast<int>(e->stageX())) + "," +
                                              std::to_string(static_cast<int>(e->stageY())));
                              }));
    }
  }
  // The mode is static and would otherwise carry over into the next test.
  void TearDown() override { Multitouch::setInputMode("gesture"); }
};

// Zeroing the event leaves `which` at 0, so it counts as a real mouse and not as one that SDL
// derives from a touch.
SDL_Event mouseButton(uint32_t type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

}  // namespace

TEST_F(Input, ScriptReplayedThroughSdlReachesTheStageAsTouches) {
  Multitouch::setInputMode("touchPoint");
  auto script = InputScript::parse(
      "# a drag and a second finger\n"
      "0 down 100 200\n"
      "16 move 110 220\n"
      "16 down 50 60 7\n"
      "32 up 110 220\n"
      "48 up 50 60 7\n");
  // Steps due at exactly 16 are included, so three of the five go out. The size passed matches the
  // stage, and the coordinates come out as written. Finger 7 arrives as touch point 2, so the
  // script's own number isn't what listeners see.
  script.pushDue(16, 320, 480);
  input.pump();
  EXPECT_EQ(log, (std::vector<std::string>{"touchBegin 1p 100,200", "mouseDown 100,200",
                                           "touchMove 1p 110,220", "mouseMove 110,220",
                                           "touchBegin 2 50,60"}));
  log.clear();
  // Time 100 is past both remaining steps; they go out together, in the order of the script.
  script.pushDue(100, 320, 480);
  input.pump();
  EXPECT_TRUE(script.finished());
  EXPECT_EQ(log, (std::vector<std::string>{"touchEnd 1p 110,220", "mouseUp 110,220",
                                           "touchEnd 2 50,60"}));
}

TEST_F(Input, WithoutTouchPointsOnlyThePrimaryFingerActsAsTheMouse) {
  Multitouch::setInputMode("none");
  // Finger 0 goes down first and becomes the primary one. Finger 1 leaves no trace in the log, and
  // in this mode no touch events are logged either.
  auto script = InputScript::parse("0 down 10 20 0\n0 down 30 40 1\n0 up 10 20 0\n");
  script.pushDue(0, 320, 480);
  input.pump();
  EXPECT_EQ(log, (std::vector<std::string>{"mouseDown 10,20", "mouseUp 10,20"}));
}

TEST_F(Input, MouseIsTouchPointZeroInTouchPointMode) {
  Multitouch::setInputMode("touchPoint");
  // Each button event yields two stage events, the touch first and then the mouse.
  input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 6));
  input.handle(mouseButton(SDL_MOUSEBUTTONUP, 5, 6));
  EXPECT_EQ(log, (std::vector<std::string>{"touchBegin 0p 5,6", "mouseDown 5,6", "touchEnd 0p 5,6",
                                           "mouseUp 5,6"}));
  log.clear();
  SDL_Event fromTouch = mouseButton(SDL_MOUSEBUTTONDOWN, 5, 6);
  // SDL can send mouse events made from touches under this ID. They are dropped, since the touch
  // itself already produces the stage's events and the same finger would count twice.
  fromTouch.button.which = SDL_TOUCH_MOUSEID;
  input.handle(fromTouch);
  EXPECT_TRUE(log.empty());
}

TEST_F(Input, KeysCarryCodesLocationAndModifiers) {
  Ref<KeyboardEvent> got;
  stage->addEventListener(KeyboardEvent::KEY_DOWN,
                          runtime::fn([&](const Ref<KeyboardEvent>& e) { got = e; }));
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  // SDL names the key by its lower-case character, 97, while keyCode is the upper-case 65 with or
  // without Shift. Shift shows in charCode, which becomes 'A'.
  e.key.keysym.sym = SDLK_a;
  e.key.keysym.mod = KMOD_LSHIFT;
  input.handle(e);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->keyCode(), 65u);
  EXPECT_EQ(got->charCode(), static_cast<uint32_t>('A'));
  EXPECT_TRUE(got->shiftKey());
  // Both Ctrl keys share code 17; location 2 marks the right one.
  e.key.keysym.sym = SDLK_RCTRL;
  e.key.keysym.mod = KMOD_RCTRL;
  input.handle(e);
  EXPECT_EQ(got->keyCode(), 17u);
  EXPECT_EQ(got->keyLocation(), 2u);
  EXPECT_TRUE(got->ctrlKey());
}

TEST_F(Input, WindowEventsResizeAndSwitchTheApplication) {
  auto& app = platform::app::Application::instance();
  std::vector<std::string> appLog;
  auto note = runtime::fn([&](const Ref<Event>& ev) { appLog.push_back(ev->type()); });
  app.addEventListener(Event::ACTIVATE, note);
  app.addEventListener(Event::DEACTIVATE, note);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  // Losing the focus deactivates the application, and minimizing it afterwards adds no second
  // event. Restoring activates it, and the size change touches only the stage, so four window
  // events leave two entries in the log.
  for (auto [kind, a, b] : {std::tuple{SDL_WINDOWEVENT_FOCUS_LOST, 0, 0},
                            {SDL_WINDOWEVENT_MINIMIZED, 0, 0},
                            {SDL_WINDOWEVENT_RESTORED, 0, 0},
                            {SDL_WINDOWEVENT_SIZE_CHANGED, 200, 300}}) {
    e.window.event = static_cast<uint8_t>(kind);
    e.window.data1 = a;
    e.window.data2 = b;
    input.handle(e);
  }
  EXPECT_EQ(appLog, (std::vector<std::string>{"deactivate", "activate"}));
  EXPECT_EQ(stage->stageWidth(), 200);
  EXPECT_EQ(stage->stageHeight(), 300);
  EXPECT_EQ(stage->fullScreenWidth(), 200);
  EXPECT_EQ(stage->fullScreenHeight(), 300);
  // The application is a singleton, and `note` writes to the local `appLog`, so the listeners must
  // not outlive the test.
  app.removeEventListener(Event::ACTIVATE, note);
  app.removeEventListener(Event::DEACTIVATE, note);
}

TEST(InputScript, RejectsMalformedLines) {
  // In order: an unknown action, a time that is no number, a missing coordinate, one field too
  // many, a negative time, and a time earlier than the line before.
  for (const char* text : {"0 tap 1 2", "x down 1 2", "0 down 1", "0 down 1 2 3 4", "-5 down 1 2",
                           "10 down 1 2\n5 up 1 2"}) {
    EXPECT_THROW(InputScript::parse(text), runtime::Exception) << text;
  }
  // Empty lines, blanks and comments are accepted and produce no steps.
  EXPECT_EQ(InputScript::parse("\n# only a comment\n  \n").steps().size(), 0u);
  EXPECT_THROW(InputScript::load("/nonexistent/script.txt"), runtime::Exception);
  // Errors name the line by number and never repeat what the file holds.
  const std::string secret = "0 down 1 2 private-words";
  // The first line is valid, so the error has to come from the second, where the extra word is one
  // that the message could leak.
  std::string message = describedErrorOf([&] { InputScript::parse("0 up 1 2\n" + secret); });
  EXPECT_NE(message.find("line 2"), std::string::npos) << message;
  EXPECT_EQ(message.find("private-words"), std::string::npos) << message;
}

// An endless device or an oversized file is refused after reading one byte past the limit.
TEST(InputScript, RefusesFilesLargerThanAScript) {
  // This device never ends, so the call can return only if reading stops at the limit and doesn't
  // wait for the end of the file.
  std::string message = describedErrorOf([] { InputScript::load("/dev/zero"); });
  EXPECT_NE(message.find("/dev/zero is larger than 4194304 bytes"), std::string::npos) << message;
  auto path = std::filesystem::temp_directory_path() / "clinic_input_script_test.txt";
  const std::string line = "0 move 100 200\n";
  // A line has 15 bytes, so with the limit of 4194304 named above 279,620 lines fit, or 4,194,300
  // bytes. One more line makes 4,194,315 and must be refused. Equal times in a row are allowed.
  const size_t fit = InputScript::kMaxBytes / line.size();
  // Opening the stream truncates the file, so each call replaces the earlier content.
  auto write = [&](size_t lines) {
    std::ofstream file(path);
    for (size_t i = 0; i < lines; ++i) file << line;
  };
  write(fit);
  EXPECT_EQ(InputScript::load(path.string()).steps().size(), fit);
  write(fit + 1);
  EXPECT_NE(describedErrorOf([&] { InputScript::load(path.string()); }).find("larger than"),
            std::string::npos);
  std::filesystem::remove(path);
}

TEST(Multitouch, AcceptsOnlyTheThreeModes) {
  EXPECT_THROW(Multitouch::setInputMode("touch"), runtime::Exception);
  Multitouch::setInputMode("touchPoint");
  EXPECT_EQ(Multitouch::inputMode(), "touchPoint");
  // Puts back the mode that the other tests start from.
  Multitouch::setInputMode("gesture");
}
