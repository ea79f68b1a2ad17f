#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Launcher.h"
#include "clinic/shell/Game.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/textures/Texture.h"
#include "platform/geom/Point.h"
#include "testkit/PlayServices.h"
#include "testkit/ReferencePicture.h"
#include "testkit/SoundTrack.h"

namespace testkit {

// Starts the whole application as `clinic` does (offscreen GL, silent sound, virtual clock,
// seeded random, a fresh resource folder) and lets a test play it like a player: run time,
// touch through the real input path, find objects, take screenshots. After each test no
// uncaught error may have happened (a missing sound or texture is one), and the sounds it asked
// for must be the track kept in its folder of tests/references/ (SoundTrack).
class PlayTest : public ::testing::Test {
 protected:
  using Point = platform::geom::Point;
  using Object = engine::display::DisplayObject;

  void SetUp() override;
  void TearDown() override;
  // Writes the resource folder (`root`), once; a test may then change it before `launch`.
  void prepare();
  // Starts the application (preparing the folder first when needed).
  void launch();

  // Time.
  void runFor(double seconds);
  // Runs frames until `condition` holds; fails with `what` after `maxSeconds`.
  void runUntil(const std::function<bool()>& condition, double maxSeconds, const std::string& what);
  // Launch movie until the title scene shows.
  void startToTitle();
  // The menu, or the title, on show and no scene change under way.
  bool atMenu();
  bool atTitle();

  // Touches at engine-stage points, one finger event per frame.
  void down(const Point& p, int finger = 0);
  void move(const Point& p, int finger = 0);
  void up(const Point& p, int finger = 0);
  void drag(const Point& from, const Point& to, int steps, int finger = 0);
  // Down and up at a pixel of the window, not through the engine's view port.
  void tapWindow(double x, double y);
  // Down and up at a point where the stage's hit test gives `object` or a child of it.
  void tap(Object& object);
  // Whether the stage's hit test for touch at `p` gives `object` or a child of it.
  bool hittable(Object& object, const Point& p);
  // The centre of `object`'s stage bounds when it is hit there, else the first hit point of a
  // coarse grid over them; fails when there is none.
  Point touchPoint(Object& object);

  // Objects.
  clinic::shell::Game& game();
  template <class S>
  S* scene() {
    return dynamic_cast<S*>(clinic::shell::Game::instace() ? game().currentScene() : nullptr);
  }

  // The composited picture of the next frame, in build/screenshots/<name>.png, held against the
  // test's reference picture of the same name (ReferencePicture).
  std::filesystem::path screenshot(const std::string& name,
                                   int reduction = ReferencePicture::kReduction);
  // The same picture, unchecked: for a test that looks at every frame itself.
  std::filesystem::path capture(const std::string& name);
  // A moment in motion: `shots` screenshots `everySeconds` apart from the next frame on, checked
  // as `<name>-1` .. `<name>-<shots>`, so that an ease, a rate or a size that moves is seen on its
  // way as well as where it ends. Taken at kStripFrameRate when the test runs slower.
  void strip(const std::string& name, int shots, double everySeconds);
  // A wait of `seconds` that takes the strip `name` from its next frame on: the motion is seen
  // without moving the test's later steps. Fails when the strip outlasts the wait.
  void stripWithin(double seconds, const std::string& name, int shots, double everySeconds);
  // The least rate of a strip's frames: a motion of a few tenths of a second needs several
  // frames to be seen on its way, and some tests run at a few frames a second.
  static constexpr double kStripFrameRate = 30;
  // Runs `watch` at `rate` frames a second, then goes back to the test's own rate.
  void atFrameRate(double rate, const std::function<void()>& watch);
  // Runs `watch` at kStripFrameRate when the test runs slower: what it waits for before a strip
  // is then met in time for the strip.
  void atStripRate(const std::function<void()>& watch);
  // Runs whole frames until the clock reads `ms` or later.
  void runTo(double ms);
  // Counts the sounds asked for by name in `sounds`, on top of the game's own sounds.
  void countSounds();
  std::map<std::string, int> sounds;

  // The setup's store flavour, written before `launch`.
  std::string target = "other";
  // The headless screen, set before `launch`.
  int screenWidth = 320;
  int screenHeight = 480;
  PlayServices* services = nullptr;
  std::vector<std::string> uncaught;
  std::filesystem::path root;
  std::unique_ptr<Launcher> launcher;
  bool prepared = false;

 private:
  void pushFinger(uint32_t type, const Point& p, int finger);
  runtime::Ref<runtime::Function> errorListener_;
  std::optional<SoundTrack> soundTrack_;
};

// Where a display object stands in its parent, as the layout tables of the game give it.
struct Pose {
  double x, y, scaleX, scaleY, rotation;
};
// `object`'s x, y, scales and rotation against `pose`, to a millionth.
void expectPose(const engine::display::DisplayObject& object, const Pose& pose,
                const std::string& what);
// Whether `image` shows the game's texture `name` (the same region of the same atlas).
::testing::AssertionResult showsTexture(const engine::display::Image& image,
                                        const std::string& name);
// Whether two textures show the same region of one atlas: the asset manager hands out a new
// texture object at each request.
bool sameRegion(const engine::textures::Texture* a, const engine::textures::Texture* b);
// Whether `picture` is an image that shows the asset texture `name`.
bool shows(const engine::display::DisplayObject* picture, const std::string& name);

// The first display object of type T under `parent`, depth first; null when there is none.
template <class T>
T* findIn(engine::display::DisplayObjectContainer& parent) {
  for (int i = 0; i < parent.numChildren(); ++i) {
    auto* child = parent.getChildAt(i);
    if (auto* found = dynamic_cast<T*>(child)) return found;
    if (auto* inner = dynamic_cast<engine::display::DisplayObjectContainer*>(child)) {
      if (T* found = findIn<T>(*inner)) return found;
    }
  }
  return nullptr;
}

// The children of `holder` of type T, bottom to top.
template <class T>
std::vector<T*> childrenOf(engine::display::DisplayObjectContainer& holder) {
  std::vector<T*> found;
  for (int i = 0; i < holder.numChildren(); ++i) {
    if (auto* child = dynamic_cast<T*>(holder.getChildAt(i))) found.push_back(child);
  }
  return found;
}

// A seed of the game's random numbers whose first draw, floor(draw × range), is `take`.
uint64_t seedDrawing(size_t take, double range);

// Names a test run for each child after the child ("girl"), the same on every build: the
// index gtest gives otherwise says nothing of what runs.
inline std::string childName(const ::testing::TestParamInfo<const char*>& info) {
  return info.param;
}

}  // namespace testkit
