/*
 * Plays a case through simulated touches and checks what stands on the stage. A test enters by the
 * hook or by the menu folder, and both ways end in `patientScene`, which throws if the case did
 * not open. The dragging helpers share `finger_`, the last finger position: `dragTip` sets it,
 * `glide` and `jiggle` carry on from it, and `lift` releases there. The larger checks work on game
 * time, letting frames run and comparing poses, sounds and children before, during and after an
 * animation.
 */
#include "testkit/VisitKit.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "clinic/patient/props/Explosion.h"
#include "clinic/scene/Scene.h"
#include "clinic/shell/FinalPopup.h"
#include "clinic/shell/FristScene.h"
#include "clinic/shell/Game.h"
#include "clinic/shell/Hands.h"
#include "clinic/shell/HomeScene.h"
#include "engine/core/Engine.h"
#include "engine/display/Stage.h"
#include "engine/extensions/PexParticleSystem.h"
#include "platform/app/Application.h"
#include "platform/app/Clock.h"
#include "testkit/GameHook.h"
#include "tools/utils/SoundManager.h"
#include "tools/utils/TouchUtil.h"

namespace testkit {

using clinic::shell::Game;

namespace {

constexpr int kSteps = 9;

using engine::display::DisplayObject;

// Drawn: it and every parent up to the engine's stage are visible and not transparent.
bool drawn(const DisplayObject& obj) {
  const DisplayObject* o = &obj;
  for (; o->parent(); o = o->parent()) {
    if (!o->visible() || o->alpha() <= 0) return false;
  }
  return o == engine::core::Engine::current()->stage() && obj.visible() && obj.alpha() > 0;
}

// A fifth of `obj`'s stage bounds lies on the stage (the clapping arms reach in from the sides).
bool inView(DisplayObject& obj) {
  auto& stage = *engine::core::Engine::current()->stage();
  auto bounds = obj.getBounds(&stage);
  auto area =
      runtime::make<platform::geom::Rectangle>(0, 0, stage.stageWidth(), stage.stageHeight());
  auto seen = bounds->intersection(area);
  return bounds->width > 0 && bounds->height > 0 &&
         seen->width * seen->height >= bounds->width * bounds->height / 5;
}

bool onStage(const platform::geom::Point& p) {
  auto& stage = *engine::core::Engine::current()->stage();
  return p.x >= 0 && p.x <= stage.stageWidth() && p.y >= 0 && p.y <= stage.stageHeight();
}

// Looks at direct children only, in child order, so a popup nested deeper in the scene is not
// found.
std::vector<clinic::shell::FinalPopup*> popupsOf(engine::display::DisplayObjectContainer& scene) {
  std::vector<clinic::shell::FinalPopup*> found;
  for (int i = 0; i < scene.numChildren(); ++i) {
    if (auto* popup = dynamic_cast<clinic::shell::FinalPopup*>(scene.getChildAt(i))) {
      found.push_back(popup);
    }
  }
  return found;
}

// The finale's popup stands at the scene's centre; each pair of hands ends its slide-in here,
// around the popup's origin, the right-hand pairs mirrored.
const platform::geom::Point kCentre(192, 256);
// Offsets are from `kCentre` in scene units. The first pair thus belongs at (192 - 186, 256 + 39)
// = (6, 295), and the third, mirrored by scaleX -1, at (386, 303).
struct PairPose {
  double x, y, rotation, scaleX;
};
constexpr PairPose kPairs[] = {
    {-186, 39, -0.21, 1}, {-163, 216, -0.21, 1}, {194, 47, 0.29, -1}, {180, 223, 0.39, -1}};

// `i` runs from 0 to 3, in step with `kPairs`. A missing pair throws, since a plain expectation
// would let the caller go on to dereference null.
clinic::shell::Hands& pairOf(clinic::shell::FinalPopup& popup, size_t i) {
  const runtime::Ref<clinic::shell::Hands> pairs[] = {popup.hand1, popup.hand2, popup.hand3,
                                                      popup.hand4};
  if (!pairs[i]) throw std::runtime_error("a pair of hands is missing");
  return *pairs[i];
}

void expectPairInPlace(DisplayObject& scene, clinic::shell::Hands& hands, const PairPose& pose) {
  // Both points are mapped to the stage before they are compared, so the check holds however the
  // popup itself is placed or scaled inside the scene.
  const auto at = hands.localToGlobal(platform::geom::Point(0, 0));
  const auto wanted =
      scene.localToGlobal(platform::geom::Point(kCentre.x + pose.x, kCentre.y + pose.y));
  EXPECT_NEAR(at->x, wanted->x, 1e-6);
  EXPECT_NEAR(at->y, wanted->y, 1e-6);
  EXPECT_NEAR(hands.rotation(), pose.rotation, 1e-6);
  EXPECT_DOUBLE_EQ(hands.scaleX(), pose.scaleX);
  EXPECT_EQ(hands.numChildren(), 2) << "a back and a front hand";
  for (int i = 0; i < hands.numChildren(); ++i) {
    EXPECT_TRUE(drawn(*hands.getChildAt(i))) << "hand " << i << " drawn";
    EXPECT_TRUE(inView(*hands.getChildAt(i))) << "hand " << i << " in view";
  }
}

void expectStarsSparkle(DisplayObject& scene, engine::extensions::PexParticleSystem& stars) {
  EXPECT_EQ(stars.parent(), &scene);
  EXPECT_TRUE(drawn(stars));
  EXPECT_DOUBLE_EQ(stars.x(), kCentre.x);
  EXPECT_DOUBLE_EQ(stars.y(), kCentre.y);
  EXPECT_TRUE(stars.isEmitting());
  EXPECT_GT(stars.numParticles(), 0);
  EXPECT_TRUE(onStage(*stars.localToGlobal(platform::geom::Point(0, 0))))
      << "the stars sparkle in view";
}

}  // namespace

// Starts the game only when no launcher exists yet, so one test can enter several cases in a row.
VisitTest::Scene& VisitTest::enterByHook(const std::string& character, int index) {
  if (!launcher) startToTitle();
  GameHook::enterCase(character, index);
  // The new scene can already stand while the loading screen still covers it, so both conditions
  // are needed before a touch may follow.
  runUntil([this] { return scene<Scene>() && !game().switching(); }, 10, "the case");
  return patientScene();
}

VisitTest::Scene& VisitTest::enterByFolder(const std::string& character, int tile) {
  startToTitle();
  tap(*scene<clinic::shell::FristScene>()->play);
  runUntil([this] { return atMenu(); }, 5, "the menu");
  auto& menu = *scene<clinic::shell::HomeScene>();
  // Any name other than "boy" or "girl" picks the third button.
  tap(character == "boy"    ? *menu.mainButton
      : character == "girl" ? *menu.mainButton2
                            : *menu.mainButton3);
  wait(2);
  tap(*menu.papke->buts.at(static_cast<size_t>(tile)));
  // The tile grows for 0.5 s; the loading screen fades in over the folder from 0.4 s on.
  strip("folder-to-case", 4, 0.15);
  stripUncovering("folder-to-case-uncovering", [this] { return scene<Scene>() != nullptr; });
  return patientScene();
}

void VisitTest::returnToMenu(double maxSeconds) {
  // The strip rate spans the whole passage, because the covering strip has to begin on the frame
  // the switch is noticed. The end of the visit must therefore be awaited inside it too.
  atStripRate([&] {
    runUntil([this] { return game().switching(); }, maxSeconds, "the visit to end");
    // The loading screen fades in for 0.2 s.
    strip("back-to-menu-covering", 3, 1.0 / 15);
    stripUncovering("back-to-menu-uncovering",
                    [this] { return scene<clinic::shell::HomeScene>() != nullptr; });
  });
}

void VisitTest::stripUncovering(const std::string& name, const std::function<bool()>& arrived) {
  atStripRate([&] {
    runUntil(arrived, 10, "the next scene under the loading screen");
    // The loading screen fades out for 0.2 s.
    strip(name, 3, 1.0 / 15);
    runUntil([this] { return !game().switching(); }, 1, "the loading screen gone");
  });
}

// The reference belongs to the scene on show, so fetch it again after a scene switch.
VisitTest::Scene& VisitTest::patientScene() {
  // A case that failed to open fails its test here instead of crashing the run.
  auto* current = scene<Scene>();
  if (!current) throw std::runtime_error("no patient scene");
  return *current;
}

clinic::table::Table& VisitTest::tablo() {
  auto* table = Scene::tablo.get();
  if (!table) throw std::runtime_error("no case table");
  return *table;
}

VisitTest::XY VisitTest::G(Object& obj, double lx, double ly) {
  return xy(*obj.localToGlobal(Point(lx, ly)));
}

VisitTest::XY VisitTest::C(Object& obj) {
  auto bounds = obj.getBounds(obj.root());
  return {bounds->x + bounds->width / 2, bounds->y + bounds->height / 2};
}

// Measures how far apart the local points (0, 0) and (1, 0) land on the stage, which takes in the
// scale of the object and of its parents, and is unaffected by rotation.
double VisitTest::unitOf(Object& obj) {
  const XY o = G(obj, 0, 0), x = G(obj, 1, 0);
  return std::hypot(x.x - o.x, x.y - o.y);
}

void VisitTest::openSuitcase() {
  auto& box = *tablo().doctorBox;
  // `openBox` arms the front with its tap.
  runUntil([&] { return tools::utils::TouchUtil::registrationOf(*box.front) != nullptr; }, 10,
           "the suitcase to open");
  tap(*box.front);
  wait(0.55 + 0.4);
}

void VisitTest::openSuitcase(const std::string& name, double comesWithin) {
  // The count of arrivals has to be noted before any frame runs, otherwise a suitcase arriving at
  // once would already be in the baseline and the wait would time out.
  const auto came = suitcaseCame();
  atStripRate([&] {
    runUntil(came, comesWithin, "the suitcase to come");
    // It slides in for 1 s, most of the way in its first third, past its place and back; it
    // opens from 1.1 s on.
    strip(name, 4, 0.15);
  });
  openSuitcase();
}

void VisitTest::stripBurst(const std::string& name,
                           engine::display::DisplayObjectContainer& holder) {
  ASSERT_NE(findIn<clinic::patient::props::Explosion>(holder), nullptr) << "a germ bursts";
  // Its clip has 10 frames at 30 a second.
  strip(name, 3, 0.1);
}

// `hitPoint` is in the tool's own units, so it is scaled and added to the tool's position, giving
// a point in the parent's space. Rotation and pivot play no part in this sum.
VisitTest::XY VisitTest::tipOf(Tool& tool) {
  return xy(*tool.parent()->localToGlobal(Point(tool.x() + tool.hitPoint->x * tool.scaleX(),
                                                tool.y() + tool.hitPoint->y * tool.scaleY())));
}

void VisitTest::dragTip(Tool& tool, const XY& target) {
  finger_ = xy(touchPoint(tool));
  down(finger_);
  // The tip is read after the press, so any shift the press gives the tool is already in the
  // offset. With the finger at (100, 200), the tip at (80, 170) and a target of (50, 60), the
  // finger must end at (70, 90).
  const XY tip = tipOf(tool);
  glide({target.x - (tip.x - finger_.x), target.y - (tip.y - finger_.y)}, kSteps);
}

void VisitTest::glide(const XY& to, int steps) {
  // Each step is computed from the fixed start instead of the previous step, so rounding does not
  // add up: from x 0 to 90 in 9 steps gives 10, 20 and so on to 90. `finger_` must match a finger
  // that is already down.
  const XY from = finger_;
  for (int i = 1; i <= steps; ++i) {
    finger_ = {from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
    move(finger_);
  }
}

void VisitTest::jiggle(int n) {
  // Offsets are taken from the starting point, so the finger does not drift: from x 100 it visits
  // 101, 99, 101. It ends one unit off the start, to the right for an odd `n` and to the left for
  // an even one.
  const XY at = finger_;
  for (int i = 0; i < n; ++i) {
    finger_ = {at.x + (i % 2 == 0 ? 1 : -1), at.y};
    move(finger_);
  }
}

// Turns the axis into stage terms and leaves the motion to `pullAway`, with an origin one local
// unit behind the grab point. If a local unit spans 0.5 on the stage, a `dist` of 40 becomes a
// reach of 20.
void VisitTest::pull(const XY& grab, Object& axisObj, double dist) {
  const XY o = G(axisObj, 0, 0), x1 = G(axisObj, 1, 0);
  const double dx = x1.x - o.x, dy = x1.y - o.y;
  pullAway(grab, {grab.x - dx, grab.y - dy}, dist * std::hypot(dx, dy), 6);
}

// `grab` and `origin` must differ, as their distance is the divisor. Grabbing at (30, 40) with
// origin (0, 0) gives the direction (0.6, 0.8); a reach of 10 in 5 moves passes (31.2, 41.6) first
// and ends at (36, 48).
void VisitTest::pullAway(const XY& grab, const XY& origin, double reach, int moves) {
  const double length = std::hypot(grab.x - origin.x, grab.y - origin.y);
  const double dx = (grab.x - origin.x) / length, dy = (grab.y - origin.y) / length;
  finger_ = grab;
  down(finger_);
  for (int i = 1; i <= moves; ++i) {
    finger_ = {grab.x + dx * reach * i / moves, grab.y + dy * reach * i / moves};
    move(finger_);
  }
  lift();
}

int VisitTest::popups(Scene& scene) {
  return static_cast<int>(popupsOf(scene).size());
}

// The poses are compared only after the strip has let the slide-in finish, and the clapping is
// watched after that. A failed ASSERT leaves this method only; the calling test carries on.
void VisitTest::expectFinaleShows() {
  Scene& visit = patientScene();
  atStripRate([&] {
    runUntil([&] { return popups(visit) > 0; }, 3, "the clapping hands");
    // The hands slide in for 0.3 s after at most 0.1 s; the stars come 0.19 s after them.
    stripWithin(0.45, "finale", 4, 0.1);
  });
  const auto shown = popupsOf(visit);
  ASSERT_EQ(shown.size(), 1u);
  clinic::shell::FinalPopup& popup = *shown.front();
  // Starts just above the popup, so things below it in the scene are not judged.
  for (int i = visit.getChildIndex(&popup) + 1; i < visit.numChildren(); ++i) {
    EXPECT_EQ(visit.getChildAt(i), visit.starsP.get()) << "only the stars above the hands";
  }
  for (size_t i = 0; i < std::size(kPairs); ++i) {
    SCOPED_TRACE("hands " + std::to_string(i + 1));
    expectPairInPlace(visit, pairOf(popup, i), kPairs[i]);
  }
  ASSERT_TRUE(visit.starsP);
  expectStarsSparkle(visit, *visit.starsP);
  expectClapping(popup);
  // The stars fountain up and fall over their life of about 2 s: the fountain fills.
  strip("finale-stars", 3, 0.25);
}

void VisitTest::expectClapping(clinic::shell::FinalPopup& popup) {
  // Holds the lowest and highest x seen per pair, both seeded with the current x so that a hand
  // that stays still yields a span of 0.
  std::vector<std::pair<double, double>> reach;
  for (size_t i = 0; i < std::size(kPairs); ++i) {
    const double x = pairOf(popup, i).frontHand->x();
    reach.emplace_back(x, x);
  }
  // Watched at 30 frames a second, whatever the test's own rate, for longer than the slowest
  // pair's clap.
  atFrameRate(30, [&] {
    // 18 frames of 1/30 s make 0.6 s of watching.
    for (int frame = 0; frame < 18; ++frame) {
      wait(1.0 / 30);
      for (size_t i = 0; i < reach.size(); ++i) {
        const double x = pairOf(popup, i).frontHand->x();
        reach[i] = {std::min(reach[i].first, x), std::max(reach[i].second, x)};
      }
    }
  });
  // A front hand travels 16 units to its clap.
  for (const auto& [low, high] : reach) EXPECT_GT(high - low, 8) << "the hands clap";
}

void VisitTest::expectPose(Object& object, const Pose& pose) {
  testkit::expectPose(object, {pose.x, pose.y, pose.scale, pose.scale, pose.rotation}, "");
}

// Works through each row in four stages: the sounds the creator adds, the start poses before a
// frame has run, the motion of the pop-ins, and the final poses. A failed ASSERT ends the whole
// method, so later rows then go unchecked.
void VisitTest::expectCreatorRows(const std::vector<CreatorRow>& rows) {
  countSounds();
  for (const CreatorRow& row : rows) {
    SCOPED_TRACE(row.name);
    // A copy, because creators raise the shared counts. Only the increase is compared, so a sound
    // that goes from 2 to 3 counts as played once.
    const std::map<std::string, int> before = sounds;
    row.create();
    std::map<std::string, int> played;
    for (const auto& [name, count] : sounds) {
      const auto was = before.find(name);
      const int more = count - (was == before.end() ? 0 : was->second);
      if (more > 0) played[name] = more;
    }
    if (row.sound) {
      EXPECT_EQ(played, (std::map<std::string, int>{{row.sound, 1}}));
      const auto* record = tools::utils::SoundManager::record(row.sound);
      ASSERT_NE(record, nullptr);
      EXPECT_DOUBLE_EQ(record->defVolume, 1);
    } else {
      // The message is evaluated only when the expectation fails, and then the map has a first
      // entry to name.
      EXPECT_TRUE(played.empty()) << played.begin()->first;
    }
    auto& table = tablo();
    std::vector<Object*> pieces;
    double longest = 0;
    for (const PieceRow& p : row.pieces) {
      SCOPED_TRACE(p.name);
      Object* piece = p.piece();
      ASSERT_NE(piece, nullptr);
      pieces.push_back(piece);
      longest = std::max(longest, p.popIn);
      EXPECT_EQ(piece->parent(), &table);
      if (p.home) {
        auto* tool = dynamic_cast<Tool*>(piece);
        ASSERT_NE(tool, nullptr);
        EXPECT_DOUBLE_EQ(tool->defaultPosition()->x, p.home->x);
        EXPECT_DOUBLE_EQ(tool->defaultPosition()->y, p.home->y);
        EXPECT_EQ(tool->onStartDrag != nullptr, p.onStart);
        EXPECT_EQ(tool->onStopDrag != nullptr, p.onStop);
        EXPECT_EQ(tool->onMoveDrag != nullptr, p.onMove);
      }
      if (p.belowSuitcase) {
        EXPECT_LT(table.getChildIndex(piece), table.getChildIndex(table.doctorBox.get()));
      }
      expectPose(*piece, p.start);
    }
    // How far along its pop-in each piece is: 0 at the start pose, 1 at the end pose, taken on
    // the coordinate that moves most.
    const auto progress = [&](size_t i) {
      const PieceRow& p = row.pieces[i];
      const double from[] = {p.start.x, p.start.y, p.start.scale};
      const double to[] = {p.end.x, p.end.y, p.end.scale};
      const double now[] = {pieces[i]->x(), pieces[i]->y(), pieces[i]->scaleX()};
      size_t axis = 0;
      for (size_t a = 1; a < 3; ++a) {
        if (std::abs(to[a] - from[a]) > std::abs(to[axis] - from[axis])) axis = a;
      }
      // For a y going from 100 to 60, a current y of 50 gives (50 - 100) / (60 - 100) = 1.25,
      // which is past the end. A piece that does not move counts as arrived, which also avoids
      // dividing by zero.
      const double span = to[axis] - from[axis];
      return span == 0 ? 1.0 : (now[axis] - from[axis]) / span;
    };
    std::vector<double> furthest(pieces.size(), 0);
    std::vector<bool> halfway(pieces.size(), false);
    const double start = platform::app::Clock::now() / 1000;
    // The clock counts milliseconds, hence the division. Even when nothing pops in, frames run for
    // 0.05 s, which shows that resting pieces keep their start pose.
    for (double t = 0; t < longest + 0.05; t = platform::app::Clock::now() / 1000 - start) {
      platform::app::Application::instance().runFrames(1);
      for (size_t i = 0; i < pieces.size(); ++i) {
        const PieceRow& p = row.pieces[i];
        furthest[i] = std::max(furthest[i], progress(i));
        if (p.popIn > 0 && !halfway[i] &&
            platform::app::Clock::now() / 1000 - start >= p.popIn / 2) {
          halfway[i] = true;
          // The absolute difference lets an ease that is already beyond its end at half time count
          // as still moving. Each piece is tested once, on the first frame at or after its halfway
          // time.
          EXPECT_GT(std::abs(progress(i) - 1), 1e-3) << p.name << " still pops in halfway";
        }
      }
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
      const PieceRow& p = row.pieces[i];
      SCOPED_TRACE(p.name);
      expectPose(*pieces[i], p.popIn > 0 ? p.end : p.start);
      // The margin of half a percent keeps rounding at the end pose from passing as an overshoot.
      EXPECT_EQ(furthest[i] > 1.005, p.overshoot) << "the ease overshoots";
    }
  }
}

// Times count from this call, so make it right after the step that sets things going. Moments at
// 1.0, 1.08 and 1.2 s form two groups: the first two are expected absent at 0.95 and present at
// 1.13, and the third is absent at 1.15 and present at 1.25.
void VisitTest::expectMoments(std::vector<Moment> moments) {
  std::stable_sort(moments.begin(), moments.end(),
                   [](const Moment& a, const Moment& b) { return a.at < b.at; });
  const double start = platform::app::Clock::now();
  const auto until = [start, this](double t) { runTo(start + t * 1000); };
  // Moments due within 0.1 s of each other are all checked before any of them.
  for (auto m = moments.begin(); m != moments.end();) {
    // The 0.1 s is measured from the group's first moment, not from neighbour to neighbour, so a
    // long chain of close moments is split.
    const auto due =
        std::find_if(m, moments.end(), [m](const Moment& n) { return n.at > m->at + 0.1; });
    until(m->at - 0.05);
    for (auto n = m; n != due; ++n) {
      EXPECT_FALSE(n->happened()) << n->what << " before " << n->at << " s";
    }
    until(std::prev(due)->at + 0.05);
    for (auto n = m; n != due; ++n)
      EXPECT_TRUE(n->happened()) << n->what << " by " << n->at << " s";
    m = due;
  }
}

bool isTexture(const engine::textures::Texture* texture, const char* name) {
  return sameRegion(texture, Game::assets()->getTexture(name).get());
}

std::function<void()> VisitTest::handedOver() {
  // The table is looked up when the function runs, so it can be built before the creator's table
  // exists.
  return [this] { tablo().doctorBox->onComplete->dispatch(std::span<const runtime::Value>()); };
}

std::function<bool()> VisitTest::suitcaseCame() {
  countSounds();
  // Ask before the step that brings the suitcase, since only arrivals after this reading count.
  const int heard = sounds["Doctor_in"];
  return [this, heard] { return sounds["Doctor_in"] > heard; };
}

// Reads the face anew at each call, so it can turn false again if the label comes back.
std::function<bool()> VisitTest::faceLeft(const std::string& label) {
  return [label] { return clinic::scene::Scene::child->face->currentEmotion != label; };
}

}  // namespace testkit
