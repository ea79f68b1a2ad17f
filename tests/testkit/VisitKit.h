#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "clinic/items/DragItem.h"
#include "clinic/scene/ChildScene.h"
#include "clinic/scene/ToolsBehavior.h"
#include "clinic/shell/FinalPopup.h"
#include "clinic/table/Table.h"
#include "engine/textures/Texture.h"
#include "testkit/PlayKit.h"

namespace testkit {

// The play-test kit for a visit: enter a case, hand out a tool from the suitcase, drag a tool's
// working tip onto a target, pull props, all as the player's touches. Positions always come
// from the objects (`G`, `C`), never from fixed screen coordinates.
class VisitTest : public PlayTest {
 protected:
  using Scene = clinic::scene::ChildScene;
  using Tool = clinic::items::DragItem;

  // Visits are played in the game's default window shape, 3:4.
  VisitTest() {
    screenWidth = 360;
    screenHeight = 480;
  }
  // A stage position by value (engine points are shared objects).
  struct XY {
    double x, y;
  };

  // Enters case `index` of the stage list with `character` as the patient through the test hook.
  Scene& enterByHook(const std::string& character, int index);
  // Enters through the title, the menu's patient button and the folder's tile `tile`; the way
  // from the tile into the case is taken in strips, `folder-to-case` and
  // `folder-to-case-uncovering`.
  Scene& enterByFolder(const std::string& character, int tile);
  // Waits for the visit to end by itself, within `maxSeconds`, and for the menu; the loading
  // screen between them is taken in strips, `back-to-menu-covering` and
  // `back-to-menu-uncovering`.
  void returnToMenu(double maxSeconds);
  // The patient scene on show; throws when there is none.
  Scene& patientScene();
  clinic::table::Table& tablo();

  void wait(double seconds) { runFor(seconds); }
  // `obj`'s local point on the stage.
  static XY G(Object& obj, double lx, double ly);
  // The centre of `obj`'s stage bounds.
  static XY C(Object& obj);
  // The stage length of one local unit of `obj`'s x axis.
  static double unitOf(Object& obj);

  // Waits until the suitcase is armed, taps its front, and waits for the tool to pop in.
  void openSuitcase();
  // The same for a suitcase still to come, within `comesWithin` seconds: its slide in is taken
  // in the strip `name` on the way.
  void openSuitcase(const std::string& name, double comesWithin = 10);
  // A germ under `holder` burst in the last frame: its burst is taken in the strip `name`.
  void stripBurst(const std::string& name, engine::display::DisplayObjectContainer& holder);
  // Takes `tool` and moves the finger in 9 steps so that its working tip ends at `target`; the
  // finger stays down.
  void dragTip(Tool& tool, const XY& target);
  // `n` more moves alternating one unit around the finger.
  void jiggle(int n);
  // Down at `grab`, at least 6 moves along `axisObj`'s local +x until the finger is `dist` of its
  // local units further, then up.
  void pull(const XY& grab, Object& axisObj, double dist);
  // Down at `grab`, `moves` moves straight away from `origin` until the finger is `reach` stage
  // units further out, then up.
  void pullAway(const XY& grab, const XY& origin, double reach, int moves);
  // Moves the finger, down, from where it is to `to` in `steps` moves.
  void glide(const XY& to, int steps);
  // Lifts the finger where it is.
  void lift() { up(Point(finger_.x, finger_.y)); }

  // The working tip of `tool` on the stage.
  XY tipOf(Tool& tool);
  static XY xy(const Point& p) { return {p.x, p.y}; }
  void down(const XY& p, int finger = 0) { PlayTest::down(Point(p.x, p.y), finger); }
  void move(const XY& p, int finger = 0) { PlayTest::move(Point(p.x, p.y), finger); }
  void up(const XY& p, int finger = 0) { PlayTest::up(Point(p.x, p.y), finger); }
  using PlayTest::down;
  using PlayTest::move;
  using PlayTest::up;

  // How many end-of-case popups `scene` shows.
  static int popups(Scene& scene);
  // Waits for the finale's popup and checks that its four pairs of hands have slid in and clap
  // and that the stars sparkle, all drawn on the stage and in view; the hands sliding in are
  // taken in the strip `finale`, the stars rising in `finale-stars`.
  void expectFinaleShows();
  // Watches each pair of the popup's hands clap.
  void expectClapping(clinic::shell::FinalPopup& popup);

  // A piece's pose on its table: x, y, rotation and the scale of both axes.
  struct Pose {
    double x, y, rotation, scale;
  };
  // A piece a case table's creator puts on the table: its pose at once, and how it pops in.
  // A tool also has its home and some of its start, stop and move callbacks.
  struct PieceRow {
    const char* name;
    std::function<Object*()> piece;
    std::optional<XY> home;
    bool onStart, onStop, onMove;
    Pose start;
    double popIn;  // seconds; 0: the piece keeps its start pose
    Pose end;
    bool overshoot;  // the pop-in's ease passes the end pose and settles back
    bool belowSuitcase;
  };
  // One row of a case table's creators: the pieces it lays out and the one sound it plays at
  // level 1 (none: null).
  struct CreatorRow {
    const char* name;
    std::function<void()> create;
    const char* sound;
    std::vector<PieceRow> pieces;
  };
  // Runs each row's creator and checks the row whole.
  void expectCreatorRows(const std::vector<CreatorRow>& rows);
  // Something a step sets going that happens `at` seconds after it.
  struct Moment {
    double at;
    const char* what;
    std::function<bool()> happened;
  };
  // From now on, checks each moment in order of time: not yet a little before, done a little
  // after. Moments less than 0.1 s apart are told apart only by their order.
  void expectMoments(std::vector<Moment> moments);
  // Runs what the suitcase hands over when it opens, without the suitcase.
  std::function<void()> handedOver();
  // Whether the suitcase has slid in (its "Doctor_in") since this was asked; counts sounds.
  std::function<bool()> suitcaseCame();
  // Whether the patient's face shows something else than `label` now.
  static std::function<bool()> faceLeft(const std::string& label);
  // Checks `object`'s pose against `pose`.
  static void expectPose(Object& object, const Pose& pose);

  // Waits until `arrived` tells that the next scene stands under the loading screen, takes the
  // loading screen fading out over it in the strip `name`, and waits for the switch to end.
  void stripUncovering(const std::string& name, const std::function<bool()>& arrived);

  XY finger_{0, 0};
};

// The entries of `list` of type T, in order.
template <class T>
std::vector<runtime::Ref<T>> entriesOf(const clinic::scene::ToolsBehavior::List& list) {
  std::vector<runtime::Ref<T>> found;
  for (const auto& entry : list)
    if (auto* t = dynamic_cast<T*>(entry.get())) found.emplace_back(t);
  return found;
}

// Whether `texture` is the atlas region the assets name `name`.
bool isTexture(const engine::textures::Texture* texture, const char* name);

// A case table's operation, run as a creator.
template <class T>
std::function<void()> run(T& table, void (T::*op)()) {
  return [&table, op] { (table.*op)(); };
}

// The piece a case table's field holds.
template <class T, class F>
std::function<engine::display::DisplayObject*()> held(T& table, F T::*field) {
  return [&table, field]() -> engine::display::DisplayObject* { return (table.*field).get(); };
}

}  // namespace testkit
