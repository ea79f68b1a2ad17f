/*
 * Runs the game inside the benchmark process and steers it by touches, scene requests and
 * frame-by-frame waiting. The constructor prepares folder, environment and error listener before
 * it starts the launcher, and the destructor undoes this in reverse need. Navigation polls which
 * scene is shown, running one frame at a time until the wanted one appears or a frame limit is
 * hit. Uncaught errors gather in one list, which the waits and the simulated play check, so a
 * broken game stops the benchmark with its first error.
 */
#include "GameDriver.h"

#include <SDL.h>
#include <stdlib.h>

#include <fstream>
#include <stdexcept>

#include "clinic/scene/ChildScene.h"
#include "clinic/shell/FristScene.h"
#include "clinic/shell/Game.h"
#include "clinic/shell/HomeScene.h"
#include "clinic/shell/Papke.h"
#include "engine/core/Engine.h"
#include "engine/display/Stage.h"
#include "platform/app/Application.h"
#include "platform/events/UncaughtErrorEvent.h"
#include "platform/fs/File.h"
#include "runtime/core/Trace.h"
#include "testkit/GameHook.h"
#include "testkit/PlayAssets.h"

namespace bench {

using platform::app::Application;
using testkit::GameHook;

namespace {

// The current scene if it is an S, otherwise null. It is also null without a game or during a
// scene switch, so a scene on its way out does not count as shown.
template <class S>
S* shown() {
  auto* game = clinic::shell::Game::instace();
  if (!game || game->switching()) return nullptr;
  return dynamic_cast<S*>(game->currentScene());
}

// Bounds are taken relative to the stage, so the centre is in stage coordinates however deeply the
// object is nested.
platform::geom::Point centreOf(engine::display::DisplayObject& object) {
  auto bounds = object.getBounds(engine::core::Engine::current()->stage());
  return platform::geom::Point(bounds->x + bounds->width / 2, bounds->y + bounds->height / 2);
}

}  // namespace

const std::vector<GameDriver::Case>& GameDriver::cases() {
  static const std::vector<Case> all{{0, "girl", "mushroom"}, {1, "boy", "splinters"},
                                     {2, "afro", "rentgen"},  {3, "girl", "cold"},
                                     {4, "boy", "dentist"},   {5, "afro", "honey"}};
  return all;
}

std::filesystem::path GameDriver::prepareFolder() {
  if (!testkit::PlayAssets::generated()) {
    throw std::runtime_error("the generated game assets are missing: build the assets first");
  }
  // mkdtemp writes the final name over the X's, so this has to be a writable array, not a string
  // literal.
  char pattern[] = "/tmp/clinic-bench-XXXXXX";
  std::filesystem::path root = mkdtemp(pattern);
  testkit::PlayAssets::write(root, "other");
  return root;
}

GameDriver::GameDriver(bool fixedStep, std::filesystem::path folder)
    : root_(folder.empty() ? prepareFolder() : folder), ownsRoot_(folder.empty()) {
  // Set before the launcher starts, because SDL reads its driver choice from the environment when
  // it initialises.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // As a player runs the game: its debug traces cost time and allocations when on.
  runtime::setTraceEnabled(false);
  platform::fs::File::setApplicationDirectory(root_);
  // Registered before start(), so errors raised while the game starts are recorded too.
  errorListener_ = runtime::fn([this](platform::events::UncaughtErrorEvent* e) {
    errors_.push_back(e->error().toString());
  });
  Application::instance().uncaughtErrorEvents().addEventListener(
      platform::events::UncaughtErrorEvent::UNCAUGHT_ERROR, errorListener_);
  LaunchOptions options;
  options.headless = true;
  options.fixedStep = fixedStep;
  options.seed = 1;
  launcher_ = std::make_unique<Launcher>(options);
  launcher_->start();
}

GameDriver::~GameDriver() {
  // The listener holds `this`, so it is taken off before the members go away.
  Application::instance().uncaughtErrorEvents().removeEventListener(
      platform::events::UncaughtErrorEvent::UNCAUGHT_ERROR, errorListener_);
  launcher_.reset();
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  // The launcher is gone by then, so the game no longer runs on the folder.
  std::error_code ignored;
  if (ownsRoot_) std::filesystem::remove_all(root_, ignored);
}

bool GameDriver::atTitle() const {
  return shown<clinic::shell::FristScene>() != nullptr;
}
bool GameDriver::atMenu() const {
  return shown<clinic::shell::HomeScene>() != nullptr;
}
bool GameDriver::inCase() const {
  return shown<clinic::scene::ChildScene>() != nullptr;
}

void GameDriver::runFrames(int n) {
  Application::instance().runFrames(n);
}

void GameDriver::runUntil(const std::function<bool()>& done, int maxFrames,
                          const std::string& what) {
  // `done` is asked before each frame, so a condition that already holds costs no frame; the throw
  // comes after `maxFrames` frames without success.
  for (int i = 0; !done(); ++i) {
    checkHealthy();
    if (i == maxFrames) throw std::runtime_error("timed out waiting for " + what);
    runFrames(1);
  }
  // Catches an error from the very frame that met the condition.
  checkHealthy();
}

void GameDriver::toTitle() {
  runUntil([this] { return atTitle(); }, 600, "the title");
}

void GameDriver::toMenu() {
  toTitle();
  // The pointer is valid here because toTitle() returns only once the title is shown, and no frame
  // runs in between.
  tap(*shown<clinic::shell::FristScene>()->play);
  runUntil([this] { return atMenu(); }, 300, "the menu");
}

void GameDriver::enterCase(const Case& c) {
  // With none of the three scenes up, for example during start-up, waits for the title first.
  if (!atTitle() && !atMenu() && !inCase()) toTitle();
  startCase(c);
  runUntil([this] { return inCase(); }, 600, std::string("the case ") + c.name);
}

void GameDriver::startCase(const Case& c) {
  GameHook::enterCase(c.character, c.index);
}

int GameDriver::caseShown() {
  auto* scene = shown<clinic::scene::ChildScene>();
  // Also -1 for a case scene that has no stage data yet.
  return scene && scene->stageData ? scene->stageData->position : -1;
}

void GameDriver::backToMenu() {
  if (atMenu()) return;
  // Outside a case the way leads through the title; from a case the menu scene is requested
  // directly.
  if (!inCase()) {
    toMenu();
    return;
  }
  clinic::shell::Game::newScene("menu", nullptr);
  runUntil([this] { return atMenu(); }, 600, "the menu");
}

void GameDriver::enterCaseByFolder(const Case& c) {
  // Needs the game at the title or on its way there, since toMenu() waits for the title first.
  toMenu();
  auto& menu = *shown<clinic::shell::HomeScene>();
  const std::string who = c.character;
  tap(who == "boy" ? *menu.mainButton : who == "girl" ? *menu.mainButton2 : *menu.mainButton3);
  // A fixed wait, not a polled condition, before the tile is tapped.
  runFrames(120);
  tap(*menu.papke->buts.at(static_cast<size_t>(c.index)));
  runUntil([this] { return inCase(); }, 600, std::string("the case ") + c.name);
}

void GameDriver::tap(engine::display::DisplayObject& object) {
  const platform::geom::Point p = centreOf(object);
  GameHook::finger(SDL_FINGERDOWN, p);
  GameHook::finger(SDL_FINGERUP, p);
}

void GameDriver::playLikeAChild(int frames) {
  auto& stage = *engine::core::Engine::current()->stage();
  uint32_t seed = 20240601;
  auto next = [&seed] {
    // A linear congruential generator on wrapping 32-bit arithmetic. The low 8 bits are dropped
    // because they repeat soonest; the other 24, divided by 2^24, give a value from 0 up to but
    // not including 1.
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) / 16777216.0;
  };
  constexpr int kMoves = 20, kRest = 18;
  // Each drag is booked as 40 frames: 20 moves, the down and up, and 18 of rest. Only whole drags
  // are played, so `frames` = 100 gives three.
  for (int done = 0; done < frames; done += kMoves + 2 + kRest) {
    const platform::geom::Point from(next() * stage.stageWidth(), next() * stage.stageHeight());
    const platform::geom::Point to(next() * stage.stageWidth(), next() * stage.stageHeight());
    GameHook::finger(SDL_FINGERDOWN, from);
    for (int i = 1; i <= kMoves; ++i) {
      // Runs from 1/20 to 1, so the last move lands exactly on `to`, where the finger lifts.
      const double t = static_cast<double>(i) / kMoves;
      GameHook::finger(SDL_FINGERMOTION, platform::geom::Point(from.x + (to.x - from.x) * t,
                                                               from.y + (to.y - from.y) * t));
    }
    GameHook::finger(SDL_FINGERUP, to);
    runFrames(kRest);
    checkHealthy();
  }
}

void GameDriver::queueTapOnPlay(int frame) {
  // Call with 0 for the press, then with another value for the release; when the title is not
  // shown, nothing is queued.
  auto* title = shown<clinic::shell::FristScene>();
  if (!title || !title->play) return;
  GameHook::queueFinger(frame == 0 ? SDL_FINGERDOWN : SDL_FINGERUP, centreOf(*title->play));
}

void GameDriver::checkHealthy() const {
  if (failed()) throw std::runtime_error("the game failed: " + errors_.front());
}

double GameDriver::statusMiB(const char* field) {
  std::ifstream status("/proc/self/status");
  const std::string prefix = std::string(field) + ":";
  for (std::string line; std::getline(status, line);) {
    // The kernel gives these sizes in kB: "VmRSS: 204800 kB" yields 200. The colon in the prefix
    // demands the whole field name, and a field that is not found gives 0.
    if (line.rfind(prefix, 0) == 0) return std::stod(line.substr(prefix.size())) / 1024;
  }
  return 0;
}

}  // namespace bench
