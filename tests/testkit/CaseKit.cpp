/*
 * Plays whole treatment cases by simulated touches and records what each visit created, so that a
 * test can look at it afterwards. playToTheEnd picks a play by stage index, and the play runs as a
 * script: fetch a tool, put its tip on a spot, wait for the patient to react, go on to the next
 * step. The inherited finger_ holds the last touch point, and tipTo works out its move from it, so
 * it has to be current whenever a tool is held. The steps depend on their order, because the plays
 * read tools from the table after handOut has opened the suitcase.
 */
#include "testkit/CaseKit.h"

#include <cmath>
#include <iterator>
#include <vector>

#include "clinic/items/CottonDrag2.h"
#include "clinic/items/CupDrag.h"
#include "clinic/items/GypsDrag.h"
#include "clinic/items/PipetteDrag.h"
#include "clinic/items/PlasterDarg.h"
#include "clinic/items/PlasterPosition.h"
#include "clinic/items/RentgenDrag.h"
#include "clinic/items/SeawaterDrag.h"
#include "clinic/items/SpoonDrag.h"
#include "clinic/items/Spray2Drag.h"
#include "clinic/items/SprayDrag.h"
#include "clinic/items/SyringeDrag.h"
#include "clinic/items/ThermometerDrag.h"
#include "clinic/patient/Bacila.h"
#include "clinic/patient/Bandage.h"
#include "clinic/patient/BigMouth.h"
#include "clinic/patient/BiteBump.h"
#include "clinic/patient/BodyCold.h"
#include "clinic/patient/BodyRentgen.h"
#include "clinic/patient/BodyRentgenBlack.h"
#include "clinic/patient/BrokenBone.h"
#include "clinic/patient/Child.h"
#include "clinic/patient/ColdMouth.h"
#include "clinic/patient/EarSick.h"
#include "clinic/patient/Gall.h"
#include "clinic/patient/HandHoney.h"
#include "clinic/patient/HoneyPot.h"
#include "clinic/patient/Leaf.h"
#include "clinic/patient/Moustache.h"
#include "clinic/patient/Mushroom2.h"
#include "clinic/patient/Nose.h"
#include "clinic/patient/RentgenWindow.h"
#include "clinic/patient/Sirse.h"
#include "clinic/patient/Splinter.h"
#include "clinic/patient/props/BadTooth.h"
#include "clinic/patient/props/ITooth.h"
#include "clinic/patient/props/Microbe.h"
#include "clinic/patient/props/Tooth.h"
#include "clinic/scene/ChildScene.h"
#include "clinic/scene/Scene.h"
#include "clinic/scene/ToolsBehavior.h"
#include "clinic/shell/Game.h"
#include "clinic/shell/HomeScene.h"
#include "clinic/table/ColdTable.h"
#include "clinic/table/DentistTable.h"
#include "clinic/table/HoneyTable.h"
#include "clinic/table/MushromTable.h"
#include "clinic/table/SplinterTable.h"
#include "platform/display/Stage.h"

namespace testkit {

using Registry = clinic::scene::Scene;
using clinic::scene::ToolsBehavior;

namespace {

clinic::patient::Face& face() {
  return *Registry::child->face;
}

}  // namespace

void CaseTest::playToTheEnd(int index) {
  // By stage index.
  using Play = void (CaseTest::*)();
  // The order is a contract with the header: entry 4 must stay the dentist and entry 5 the honey
  // case, to agree with kDentist and kHoney.
  constexpr Play kPlays[] = {&CaseTest::ear,  &CaseTest::splinters, &CaseTest::rentgen,
                             &CaseTest::cold, &CaseTest::dentist,   &CaseTest::honey};
  // Checked before case_ or the frame rate is touched, so an index such as 6 fails the test and
  // leaves nothing to put back.
  if (index < 0 || index >= static_cast<int>(std::size(kPlays))) {
    ADD_FAILURE() << "no case " << index;
    return;
  }
  auto& stage = platform::display::Stage::instance();
  const double rate = stage.frameRate();
  // Software GL draws every frame and the cases are timed by the clock: few frames a second keep
  // a visit short.
  stage.setFrameRate(index == kDentist ? 5 : 10);
  // Set before the first remember, which writes this number into the entry's name.
  case_ = index;
  remember(patientScene());
  remember(tablo());
  remember(*Registry::child);
  rememberTools();
  (this->*kPlays[index])();
  // Picks up tools that appeared after the last handOut, but only while the scene can still be
  // found, since rememberTools walks its table.
  if (scene<Scene>()) rememberTools();
  runUntil([this] { return atMenu(); }, 15, "the menu after the case");
  // A play that gives up early returns to this function too, so a failed case also gets the old
  // rate back.
  stage.setFrameRate(rate);
}

void CaseTest::handOut() {
  openSuitcase();
  rememberTools();
}

void CaseTest::remember(runtime::Object& object) {
  // Identity decides, not the name: two tools of one class get two entries with equal text, while
  // an object met again is skipped. That lets rememberTools run over the same table repeatedly.
  for (const auto& [what, made] : visits) {
    if (made.get() == &object) return;
  }
  // A weak reference, so that the list itself does not keep a finished visit's objects alive.
  visits.emplace_back(object.classInfo().qualifiedName() + " of case " + std::to_string(case_),
                      runtime::WeakRef<runtime::Object>(&object));
}

void CaseTest::rememberTools() {
  // Looks at the table's direct children only; a tool nested deeper is not recorded.
  for (int i = 0; i < tablo().numChildren(); ++i) {
    if (auto* tool = dynamic_cast<Tool*>(tablo().getChildAt(i))) remember(*tool);
  }
}

void CaseTest::tipTo(Tool& tool, const XY& target) {
  const XY tip = tipOf(tool);
  // Shifts the finger by the distance the tip is off. With the finger at (100, 200), the tip at
  // (110, 170) and the target (300, 300), the finger goes to (290, 330), and a tool that follows
  // it brings its tip to the target.
  finger_ = {finger_.x + target.x - tip.x, finger_.y + target.y - tip.y};
  move(finger_);
}

bool CaseTest::visible(const XY& p) {
  const auto& area = *clinic::shell::Game::screenSize();
  // The area's corner is in scene coordinates, so it is converted before being compared with the
  // stage point p. Points on the edges count as visible.
  const XY topLeft = G(*game().currentScene(), area.x, area.y);
  return p.x >= topLeft.x && p.x <= topLeft.x + area.width && p.y >= topLeft.y &&
         p.y <= topLeft.y + area.height;
}

VisitTest::XY CaseTest::onScreen(Object& object, const std::function<bool(const Point&)>& hits) {
  auto bounds = object.getBounds(object.root());
  // Tries 81 points, row by row. Integer division turns gx = 0, 1, 2, 3, 4 into offsets 0, 1, -1,
  // 2, -2, so the columns are tried at 4, 5, 3, 6, 2 eighths of the width, ending at the edges, 8
  // and 0.
  for (int gy = 0; gy <= 8; ++gy) {
    for (int gx = 0; gx <= 8; ++gx) {
      // From the middle outwards, alternating sides.
      const XY p{bounds->x + bounds->width * (4 + (gx % 2 ? 1 : -1) * (gx + 1) / 2) / 8,
                 bounds->y + bounds->height * (4 + (gy % 2 ? 1 : -1) * (gy + 1) / 2) / 8};
      if (visible(p) && hits(Point(p.x, p.y))) return p;
    }
  }
  ADD_FAILURE() << "no point of the object on the screen";
  return C(object);
}

// The bandages off, every mushroom pulled out, both ears wiped with cotton, the drops into
// both ears.
void CaseTest::ear() {
  auto& table = *Registry::mushroomTable;
  auto sickEar = [](bool left) -> clinic::patient::EarSick& {
    return clinic::patient::EarSick::of(left ? face().ausis_sick_left : face().ausis_sick_right);
  };
  for (bool left : {true, false}) {
    if (auto* bandage = findIn<clinic::patient::Bandage>(sickEar(left))) tap(*bandage->bandage);
  }
  wait(0.8);
  // Loops over a copy, so a mushroom leaving the table's list while it is pulled cannot upset the
  // iteration.
  for (auto& m : std::vector(table.mushrooms)) {
    const XY grab = xy(touchPoint(*m->mushroom));
    const double along = m->mushroom->globalToLocal(Point(grab.x, grab.y))->x;
    const XY origin = G(*m, 0, 0);
    const double from = std::hypot(grab.x - origin.x, grab.y - origin.y);
    // The aim is a point 75 units beyond the grab, measured from the mushroom's origin, less the
    // distance already covered. With along = 30, a unit of 0.5 and from = 15, the pull is 105 *
    // 0.5 - 15 = 37.5.
    pullAway(grab, origin, (along + 75) * unitOf(*m) - from, 10);
  }
  wait(1.2);
  handOut();
  for (bool left : {true, false}) {
    // The pads' drag keeps the tip 20 table units above the finger.
    const XY target = G(*sickEar(left).hit, 0, 0);
    // Subtracting the two converted points leaves only the offset at the table's current scale. At
    // scale 0.5 it is (0, -10), so a target at y = 300 puts the finger at y = 310.
    const XY o = G(table, 0, 0), tip = G(table, 0, -20);
    finger_ = xy(touchPoint(*table.stick));
    down(finger_);
    glide({target.x - (tip.x - o.x), target.y - (tip.y - o.y)}, 9);
    jiggle(52);
    lift();
  }
  wait(0.5);
  handOut();
  for (bool left : {true, false}) {
    auto& pipette = *table.pipette;
    dragTip(pipette, G(*sickEar(left).dropsHit, 0, 0));
    lift();
    wait(0.9);
    for (int drop = 0; drop < 4; ++drop) {
      tap(pipette);
      wait(0.4);
    }
    wait(1.3);
  }
}

// Every leaf and splinter out, the spray over every dirt spot, a plaster on every place.
void CaseTest::splinters() {
  auto& table = *Registry::splinterTable;
  const auto& lists = ToolsBehavior::lists();
  // Leaves and splinters share one list, hence two passes filtered by type, with the leaves
  // cleared first.
  for (const auto& leaf : entriesOf<clinic::patient::Leaf>(lists.splinters)) {
    tap(*leaf);
    wait(0.3);
  }
  for (const auto& splinter : entriesOf<clinic::patient::Splinter>(lists.splinters)) {
    pull(xy(touchPoint(*splinter->splinter)), *splinter, 50);
    wait(0.3);
  }
  handOut();
  const auto galls = entriesOf<clinic::patient::Gall>(lists.galls);
  // front() below needs at least one spot, so an empty list ends the play here.
  if (!table.spray || galls.empty()) return ADD_FAILURE() << "no spray or no dirt";
  dragTip(*table.spray, C(*galls.front()));
  // The spray stays held from spot to spot and is released once at the end; the first move goes to
  // the spot it is already on.
  for (const auto& gall : galls) tipTo(*table.spray, C(*gall));
  lift();
  handOut();
  for (const auto& entry :
       clinic::scene::ChildScene::childScene->toolsBehavior->plastersPositions) {
    auto* slot = entry->getProperty("child").as<clinic::items::PlasterPosition>();
    // Places that are not open get no plaster, and the tool is checked anew for each place because
    // the table may have none left.
    if (!slot->isOpen || !table.napkinTool) continue;
    dragTip(*table.napkinTool, G(*slot, 0, 0));
    lift();
    wait(0.7);
  }
}

// The X-ray screen over the fracture, the bone pieces set, the cast on the arm.
void CaseTest::rentgen() {
  wait(2.6);
  auto* screen = findIn<clinic::items::RentgenDrag>(tablo());
  if (!screen) return ADD_FAILURE() << "no X-ray screen";
  // A function rather than a stored point, so each use reads where the fracture is at that moment.
  const auto fracture = [] { return G(*Registry::child->body_rentgen->hitpoint, 0, 0); };
  finger_ = C(*screen->dragSprite->getChildAt(1));
  down(finger_);
  glide(fracture(), 10);
  lift();
  wait(0.8);
  down(fracture());
  up(fracture());
  wait(0.5);
  auto* window = findIn<clinic::patient::RentgenWindow>(tablo());
  if (!window) return ADD_FAILURE() << "no bone window";
  auto& pieces = *findIn<clinic::patient::BrokenBone>(*window)->parent();
  for (int i = 0; i < pieces.numChildren(); ++i) {
    auto* bone = dynamic_cast<clinic::patient::BrokenBone*>(pieces.getChildAt(i));
    if (!bone || bone->isPlased) continue;
    // Held by the grab point over the piece's place until it settles there.
    const XY grab = xy(touchPoint(*bone));
    down(grab);
    const auto local = pieces.globalToLocal(Point(grab.x, grab.y));
    // The grab's offset from the piece's origin, in the container's coordinates. A piece at (100,
    // 50) grabbed at (110, 55) gives (10, 5); with its place at (200, 80) the finger is held at
    // (210, 115), the extra 30 included.
    const double ox = local->x - bone->x(), oy = local->y - bone->y();
    for (int step = 0; step < 30; ++step) {
      const XY held = G(pieces, bone->endPos->getProperty("x").toNumber() + ox,
                        bone->endPos->getProperty("y").toNumber() + oy + 30);
      // Swings half a pixel to either side, so each of the 30 moves has a position different from
      // the one before.
      finger_ = {held.x + (step % 2 == 0 ? 0.5 : -0.5), held.y};
      move(finger_);
    }
    lift();
  }
  wait(4.2);
  handOut();
  auto* cast = findIn<clinic::items::GypsDrag>(tablo());
  if (!cast) return ADD_FAILURE() << "no cast";
  dragTip(*cast, G(*Registry::rentgenBody->handHit, 0, 0));
  lift();
}

// The thermometer under the arm, the remedy, three napkins, the seawater, the throat spray.
void CaseTest::cold() {
  auto& table = *Registry::coldTable;
  // Compares with >=, so a state the table has already passed still counts as reached.
  const auto waitState = [&](int state) {
    runUntil([&] { return table.state >= state; }, 12, "state " + std::to_string(state));
  };
  handOut();
  dragTip(*table.thermometer, G(*Registry::coldBody->hitarea, 0, 0));
  lift();
  waitState(0);
  handOut();
  // The remedy is either a spoon or a cup. Both branches leave the finger down, and the lift after
  // them serves both.
  if (auto spoon = table.spoon) {
    dragTip(*spoon, G(*face().hitArea1, 0, 0));
    wait(1.6);
  } else if (auto cup = table.cup) {
    // The tea empties within the cup's tipping tween only from 20 frames a second on.
    auto& stage = platform::display::Stage::instance();
    const double rate = stage.frameRate();
    stage.setFrameRate(20);
    dragTip(*cup, G(*face().hitArea1, 0, 0));
    runUntil([&] { return cup->drinkLevel == 0; }, 8, "the empty cup");
    stage.setFrameRate(rate);
  }
  lift();
  waitState(1);
  handOut();
  // Each wipe needs a fresh drop, and the three wipes take the table through states 2, 3 and 4.
  for (int wipe = 0; wipe < 3; ++wipe) {
    runUntil([] { return face().nose->dropsOn; }, 6, "a drop on the nose");
    dragTip(*table.napkinTool, G(*face().hit_nose, 0, 0));
    lift();
    waitState(2 + wipe);
  }
  handOut();
  auto bottle = table.seawater;
  dragTip(*bottle, G(*face().hit_nose, 0, 0));
  lift();
  wait(0.5);
  for (int spray = 0; spray < 4; ++spray) {
    tap(*bottle);
    wait(1.6);
  }
  waitState(5);
  handOut();
  auto& spray = *table.spray;
  finger_ = xy(touchPoint(spray));
  down(finger_);
  // Measured once, just after the press, and reused for every bacterium: a tip 12 right of and 40
  // above the finger means aiming the finger 12 left of and 40 below the target.
  const XY tip = tipOf(spray);
  const XY off{tip.x - finger_.x, tip.y - finger_.y};
  wait(1.1);
  auto* mouth = face().coldMouthClose();
  if (!mouth) return ADD_FAILURE() << "no throat close-up";
  int moves = 0;
  runUntil(
      [&] {
        // Each check makes one move, towards the first bacterium still alive, so the spray stays
        // on that one until its life runs out.
        for (const auto& b : mouth->bacilas) {
          if (b->life <= 0) continue;
          const XY c = C(*b);
          finger_ = {c.x - off.x + (++moves % 2 ? 0.5 : -0.5), c.y - off.y};
          move(finger_);
          break;
        }
        return mouth->allKilled;
      },
      60, "every bacterium killed");
  lift();
}

// The swollen cheek opened, the germs pulled, the teeth cleaned and whitened, the injection,
// the bad tooth out.
void CaseTest::dentist() {
  auto& table = *Registry::dentistTable;
  tap(*face().big_cheek);
  wait(1.7);
  auto& mouth = dynamic_cast<clinic::patient::BigMouth&>(*face().newMouth);
  for (const auto& m : table.microbs) {
    XY grab = G(*m, 20, 0);
    // The fixed grab point may be covered or miss the germ; then a touchable point of its mushroom
    // is used.
    if (!hittable(*m, Point(grab.x, grab.y))) grab = xy(touchPoint(*m->mushroom));
    pullAway(grab, G(*m, 0, 0), 85 * unitOf(*m), 8);
  }
  handOut();
  Tool* cleaner = table.cleaner ? static_cast<Tool*>(table.cleaner.get())
                                : static_cast<Tool*>(table.cleaner2.get());
  if (!cleaner) return ADD_FAILURE() << "no cleaner";
  finger_ = xy(touchPoint(*cleaner));
  down(finger_);
  // The cleaner stays pressed for the whole round. A BadTooth is aimed at through its img, other
  // teeth through their first child, and both report through ITooth.
  for (const auto& entry : mouth.yelowToths) {
    auto* bad = dynamic_cast<clinic::patient::props::BadTooth*>(entry.get());
    tipTo(*cleaner, C(bad ? *bad->img : *entry->getChildAt(0)));
    auto& tooth = dynamic_cast<clinic::patient::props::ITooth&>(*entry);
    runUntil([&] { return tooth.isClean(); }, 3, "a clean tooth");
  }
  jiggle(1);
  lift();
  handOut();
  auto& drill = *table.cleaner3;
  finger_ = xy(touchPoint(drill));
  down(finger_);
  for (const auto& entry : mouth.yelowToths) {
    auto* tooth = dynamic_cast<clinic::patient::props::Tooth*>(entry.get());
    if (!tooth || tooth->carFree) continue;
    tipTo(drill, C(*tooth));
    runUntil([&] { return tooth->carFree; }, 3, "a tooth free of caries");
  }
  lift();
  handOut();
  // An own reference keeps the syringe valid through the injection even if the table lets go of
  // it.
  runtime::Ref<clinic::items::SyringeDrag> syringe = table.syringe;
  dragTip(*syringe, G(*mouth.syringe_hit, 0, 0));
  lift();
  wait(1.0);
  // The plunger pushed in along the syringe.
  const XY o = G(*syringe->dragSprite, 0, 0), x1 = G(*syringe->dragSprite, 1, 0);
  const XY start = C(*syringe->mov);
  finger_ = start;
  down(finger_);
  for (int i = 1; i <= 5; ++i) {
    // o - x1 is one syringe unit towards its negative x on the stage, whatever the rotation. Five
    // steps of 24 push 120 units; at scale 0.5 that is 60 pixels.
    finger_ = {start.x + (o.x - x1.x) * 24 * i, start.y + (o.y - x1.y) * 24 * i};
    move(finger_);
  }
  lift();
  wait(2.2);
  pull(C(*mouth.bigT->img), *mouth.bigT, 50);
}

// The pot lifted, the stings pulled, the cream rubbed in, the moustache wiped, the bee tapped.
void CaseTest::honey() {
  auto& table = dynamic_cast<clinic::table::HoneyTable&>(tablo());
  wait(0.5);
  auto& hand = *Registry::child->handZoom;
  if (auto* pot = findIn<clinic::patient::HoneyPot>(hand)) tap(*pot);
  wait(1.6);
  for (const auto& bump : table.bumps) {
    auto& sting = *bump->splinter;
    const XY grab = onScreen(sting, [&](const Point& p) { return hittable(sting, p); });
    const XY o = G(*bump, 0, 0), x1 = G(*bump, 1, 0);
    // The bump's x axis as a stage vector; its length carries the scale, so multiplying by kDist
    // gives 45 of the bump's own units.
    const double ux = x1.x - o.x, uy = x1.y - o.y;
    constexpr double kDist = 45;
    if (visible({grab.x + ux * kDist, grab.y + uy * kDist})) {
      pull(grab, *bump, kDist);
      continue;
    }
    // Near the screen's edge: straight up or down, by as much as counts along the sting.
    pullAway(grab, {grab.x, grab.y - uy}, std::abs(kDist * (ux * ux + uy * uy) / uy), 6);
  }
  wait(1.1);
  tap(*table.creameTube);
  wait(0.35);
  auto& cream = *table.cream;
  finger_ = xy(touchPoint(cream));
  down(finger_);
  for (const auto& bump : table.bumps) {
    const XY at = onScreen(
        *bump, [&](const Point& p) { return bump->hitTest(*bump->globalToLocal(p)) != nullptr; });
    // Measured again for each bump, because the glide and the rubbing have moved the finger since.
    const XY tip = tipOf(cream);
    glide({finger_.x + at.x - tip.x, finger_.y + at.y - tip.y}, 9);
    jiggle(12);
  }
  lift();
  wait(0.6);
  if (!table.napkin) return ADD_FAILURE() << "no napkin";
  dragTip(*table.napkin, C(*face().moustache));
  jiggle(16);
  lift();
  auto& bee = *table.sirses.at(0);
  XY c{0, 0};
  runUntil(
      [&] {
        // Stored outside the check, so the press below lands on the very point that was just found
        // visible and touchable.
        c = C(bee);
        return visible(c) && hittable(bee, Point(c.x, c.y));
      },
      24, "the bee in reach");
  down(c);
  up(c);
}

}  // namespace testkit
