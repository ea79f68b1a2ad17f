#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Launcher.h"
#include "engine/display/DisplayObject.h"
#include "runtime/core/Function.h"

namespace bench {

// The real game in this process, for the benchmarks: the build's generated assets in a fresh
// application folder (as the play tests get them), the launcher headless at the game's own size,
// touches through the real input path, and cases entered through the test kit's hook. Every step
// checks that it really happened and throws, saying what went wrong, when it did not.
class GameDriver {
 public:
  struct Case {
    int index;
    const char* character;
    const char* name;
  };
  // The six cases of the stage list, each with its own patient.
  static const std::vector<Case>& cases();

  // A fresh application folder with the generated assets; throws when the build has none.
  static std::filesystem::path prepareFolder();

  // Starts the game in `folder` (a fresh one of its own, removed at the end, when empty).
  // `fixedStep`: the virtual clock the tests run on; otherwise real time, as a player has it.
  explicit GameDriver(bool fixedStep, std::filesystem::path folder = {});
  ~GameDriver();
  GameDriver(const GameDriver&) = delete;
  GameDriver& operator=(const GameDriver&) = delete;

  // Where the game shows what, with no scene switch under way.
  bool atTitle() const;
  bool atMenu() const;
  bool inCase() const;

  // Fixed-step runs only.
  void runFrames(int n);
  void runUntil(const std::function<bool()>& done, int maxFrames, const std::string& what);
  void toTitle();
  void toMenu();
  void enterCase(const Case& c);
  // The hook's entry only: the caller runs the frames, at the menu, the title or in a case.
  static void startCase(const Case& c);
  // The running case's index in the stage list, -1 outside a case.
  static int caseShown();
  // Back to the menu the way the finale goes, from wherever the game is.
  void backToMenu();
  // Title → Play → the patient's button → the case's tile in the folder, by touches.
  void enterCaseByFolder(const Case& c);
  void tap(engine::display::DisplayObject& object);
  // `frames` frames of a child's play: drags from anywhere to anywhere, from a fixed seed.
  void playLikeAChild(int frames);

  // Queues a tap on the title's Play for the next two frames' input (any clock).
  void queueTapOnPlay(int frame);
  // Whether an uncaught error came so far, e.g. a start that failed.
  bool failed() const { return !errors_.empty(); }
  // Throws, saying the first uncaught error, when there was one.
  void checkHealthy() const;

  // A line of /proc/self/status ("VmRSS", "VmHWM", "RssAnon", "RssFile") in MiB.
  static double statusMiB(const char* field);

 private:
  std::filesystem::path root_;
  bool ownsRoot_;
  std::unique_ptr<Launcher> launcher_;
  std::vector<std::string> errors_;
  runtime::Ref<runtime::Function> errorListener_;
};

}  // namespace bench
