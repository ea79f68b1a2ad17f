/*
 * Runs the toothache case as a chain of numbered steps that share `id` from the base table.
 * Outside events enter through `setState`, `chekMicrobs` or `checkState1`. Tools that arrive by
 * suitcase go through `bringNext`, whose creator builds the tool, registers its home and drag
 * callbacks, and lets `handOut` pop it in. The big mouth on the child's face holds the teeth and
 * the silhouette this table reads, so code that needs them looks the mouth up at that moment
 * through `bigMouth`.
 */
#include "clinic/table/DentistTable.h"

#include <algorithm>

#include "clinic/patient/BigMouth.h"
#include "clinic/patient/BodyDentist.h"
#include "clinic/patient/Child.h"
#include "clinic/patient/props/Tooth.h"
#include "clinic/scene/Emotions.h"
#include "clinic/scene/Scene.h"
#include "clinic/shell/Game.h"
#include "clinic/shell/Setup.h"
#include "clinic/shell/setParams.h"
#include "tools/utils/SoundManager.h"
#include "tools/utils/Time.h"
#include "tween/BasicTween.h"
#include "tween/easing/Back.h"

namespace clinic::table {

using items::DragItem;
using platform::geom::Point;
using runtime::Ref;
using runtime::vars;
using tools::utils::SoundManager;
using tools::utils::Time;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(DentistTable, "clinic.table::DentistTable", c.base<Table>())

namespace {

// Null when there is no child, or when the face's `newMouth` is something other than a `BigMouth`,
// so callers must test the result. Step 1 asks for the big mouth 1.1 s after it starts.
patient::BigMouth* bigMouth() {
  auto* child = scene::Scene::child.get();
  return child ? dynamic_cast<patient::BigMouth*>(child->face->newMouth.get()) : nullptr;
}

}  // namespace

// The `toothBrush` flag set here is read again in `chekMicrobs`, where it decides between
// `initCleaner2` and `initCleaner`. `items_scale` is the resting size of the tools that do not
// pass a literal 0.5.
DentistTable::DentistTable() {
  scene::Scene::dentistTable = this;
  items_scale = 0.5;
  auto& setup = shell::Setup::values();
  setup.toothBrush = setup.isBoy || setup.isAfro;
}

// The tools are created step by step, so some of these references may still be null. Tweens are
// ended before the base class tears the table down.
void DentistTable::dispose() {
  for (const Ref<DragItem>& tool :
       {Ref<DragItem>(cleaner), Ref<DragItem>(cleaner2), Ref<DragItem>(cleaner3),
        Ref<DragItem>(syringe), Ref<DragItem>(napkin)}) {
    if (tool) BasicTween::killTweensOf(tool);
  }
  if (box) BasicTween::killTweensOf(box);
  Table::dispose();
}

// Fits the child to the table and cancels that fit for its background. At scale 0.55 the
// background gets 1 / 0.55, about 1.82, which multiplies back to 1. Its y becomes 40 / 0.55, about
// 72.7, which the child's scale turns into 40 again, landing on the centre. The child's position
// and scale must be set first, because the background values are computed from them.
void DentistTable::setupChild(patient::Child* c) {
  child = Ref<patient::Child>(c);
  c->setY(center->y - 40);
  c->setScaleX(0.55);
  c->setScaleY(0.55);
  auto& background = *c->background;
  background.setScaleX(1 / c->scaleX());
  background.setScaleY(1 / c->scaleX());
  background.setX((center->x - c->x()) / c->scaleY());
  background.setY((center->y - c->y()) / c->scaleY());
  c->face->setNeutralPosition(scene::Emotions::NEAUTRAL);
  c->createHeadMoveBendra();
  c->body->startHandsMovemont();
}

void DentistTable::setState(int state) {
  // Steps only forward: a repeated or late event from an earlier step does nothing.
  if (state <= id) return;
  // Stored before the step's work starts, so a repeated call with the same number is turned away
  // at once.
  id = state;
  if (state == 1) {
    child->stopHeadMove();
    // Grows the child from 0.55 to 1.3 over 1 s. The background keeps its own scale, so the room
    // is enlarged along with the child. The mouth change below waits 1.1 s, just past the end of
    // this zoom.
    BasicTween::to(
        Ref<patient::Child>(scene::Scene::child.get()), 1,
        vars({{"scaleX", 1.3}, {"scaleY", 1.3}, {"x", center->x}, {"y", center->y + 30}}));
    Time::delay(runtime::method(scene::Scene::child->face.get(), &patient::Face::makeBigMouth),
                1.1);
  } else if (state == 2) {
    SoundManager::playSound("P_reakcijos_thank_you", 1);
    // One of the two first cleaners is handed out, depending on `toothBrush`, so the other
    // reference is normally null.
    if (cleaner) fadeOut(cleaner);
    if (cleaner2) fadeOut(cleaner2);
    bringNext(runtime::method(this, &DentistTable::initCleaner3));
  } else if (state == 3) {
    SoundManager::playSound("P_reakcijos_thank_you", 1);
    // Needs `cleaner3` to exist. That holds on the path through `moveToSyringe`, which runs from
    // this tool's own drop callback.
    fadeOut(cleaner3);
    bringNext(runtime::method(this, &DentistTable::initSyringe));
  }
}

// The suitcase's `onComplete` is shared by all deliveries. `addOnce` drops the creator after one
// opening, so the next delivery does not build the previous tool again.
void DentistTable::bringNext(const Ref<runtime::Function>& creator) {
  Time::delay(runtime::fn([this, creator] {
                showBox();
                doctorBox->onComplete->addOnce(creator);
              }),
              1);
}

// The tool waits 1 s, fades for 0.5 s and is then taken off the table, 1.5 s in total. Dragging is
// stopped in the completion, not at the start. The closure holds its own reference, so the tool
// outlives the wait.
void DentistTable::fadeOut(const Ref<DragItem>& tool) {
  BasicTween::to(tool, 0.5,
                 vars({{"alpha", 0}, {"delay", 1}, {"onComplete", runtime::fn([this, tool] {
                                                      stopDragItem(tool.get());
                                                      removeChild(tool.get(), true);
                                                    })}}));
}

// Meant to be called after a germ is removed; while one remains it does nothing. An empty list
// counts as finished. The step number is left alone here.
void DentistTable::chekMicrobs() {
  const bool allGone = std::all_of(microbs.begin(), microbs.end(),
                                   [](const auto& microbe) { return microbe->removed; });
  if (!allGone) return;
  bringNext(shell::Setup::values().toothBrush ? runtime::method(this, &DentistTable::initCleaner2)
                                              : runtime::method(this, &DentistTable::initCleaner));
}

// `x` and `y` should equal the home given to `setupDragItem`, or the pop-in would end away from
// the place the tool returns to. `easeOut` of `Back` overshoots the target slightly before
// settling. The suitcase is added again last so that it lies above the new tool.
void DentistTable::handOut(DragItem& tool, double x, double y, double scale, const char* sound) {
  BasicTween::to(Ref<DragItem>(&tool), 0.3,
                 vars({{"x", x},
                       {"y", y},
                       {"scaleX", scale},
                       {"scaleY", scale},
                       {"ease", tween::easing::Back::easeOut()}}));
  SoundManager::playSound(sound, 1);
  addChild(doctorBox.get());
}

void DentistTable::initCleaner() {
  cleaner = runtime::make<items::CleanerDrag>();
  shell::setParams(
      *cleaner, *vars({{"x", 13}, {"y", 20}, {"rotation", 0}, {"scaleX", 0.1}, {"scaleY", 0.1}}));
  addChild(cleaner.get());
  setupDragItem(cleaner.get(), runtime::make<Point>(13, 20));
  handOut(*cleaner, 13, 20, 0.5, "Graztas_stalas");
}

// Like the first cleaner, this one is registered without drag callbacks, so dropping it does not
// advance the case from here.
void DentistTable::initCleaner2() {
  cleaner2 = runtime::make<items::CleanerDrag2>();
  cleaner2->setScaleX(0.1);
  cleaner2->setScaleY(0.1);
  addChild(cleaner2.get());
  setupDragItem(cleaner2.get(), runtime::make<Point>(0, 0));
  handOut(*cleaner2, 0, 0, items_scale, "Sepetelis_stalas");
}

// The caries particles are requested from the mouth before the drill appears. The stop callback
// checks the teeth at each drop, so step 3 starts on release and not in the middle of a stroke.
void DentistTable::initCleaner3() {
  if (auto* mouth = bigMouth()) mouth->creteKarriesParticle();
  cleaner3 = runtime::make<items::CleanerDrag3>();
  shell::setParams(
      *cleaner3, *vars({{"x", 13}, {"y", 20}, {"rotation", 0}, {"scaleX", 0.1}, {"scaleY", 0.1}}));
  addChild(cleaner3.get());
  setupDragItem(cleaner3.get(), runtime::make<Point>(13, 20), nullptr,
                runtime::method(this, &DentistTable::stoptCarCleaning));
  handOut(*cleaner3, 13, 20, 0.5, "Graztas_stalas");
}

void DentistTable::initSyringe() {
  syringe = runtime::make<items::SyringeDrag>();
  syringe->setScaleX(0.1);
  syringe->setScaleY(0.1);
  addChild(syringe.get());
  setupDragItem(syringe.get(), runtime::make<Point>(-70, -10),
                runtime::method(this, &DentistTable::startYringe),
                runtime::method(this, &DentistTable::stopSyringe));
  // Set after the home is registered, so the pop-in also travels: from (-11.87, 0.78) to the home
  // at (-70, -10).
  shell::setParams(
      *syringe,
      *vars({{"x", -11.87}, {"y", 0.78}, {"rotation", 0}, {"scaleX", 0.1}, {"scaleY", 0.1}}));
  handOut(*syringe, -70, -10, items_scale, "Svirkstas_stalas");
}

void DentistTable::initBox() {
  box =
      runtime::make<engine::display::Image>(shell::Game::assets()->getTexture("napkin/napkin_box"));
  addChild(box.get());
  shell::setParams(*box, *vars({{"scaleX", 0.2}, {"scaleY", 0.2}, {"x", -20}, {"y", -20}}));
  BasicTween::to(box, 0.2,
                 vars({{"x", -50},
                       {"y", -60},
                       {"scaleX", items_scale},
                       {"scaleY", items_scale},
                       {"ease", tween::easing::Back::easeOut()}}));
  // Added after the box so that it lies on top of it. Unlike the box it starts at its final size,
  // without a tween.
  napkin = runtime::make<items::DentistNapkinDarg>();
  napkin->setScaleX(items_scale);
  napkin->setScaleY(items_scale);
  addChild(napkin.get());
  setupDragItem(napkin.get(), runtime::make<Point>(0, -25));
  SoundManager::playSound("Dezute_stalas", 1);
}

// The napkin and the kerchief may be finished in either order, provided this is called after each.
// Several calls may each book a delayed step; `setState` accepts the first and ignores the rest.
void DentistTable::checkState1() {
  auto* body = scene::Scene::dentistBody.get();
  auto* kerchief = child ? child->face->kerchief.get() : nullptr;
  if (body && body->isNapkin && kerchief && kerchief->isTaken) {
    Time::delay(runtime::fn([this] { setState(1); }), 1);
  }
}

// Entries that are not a `Tooth` count as done, and so does an empty list. Later drops may pass
// this test again, which is harmless because `setState` refuses a step already reached.
void DentistTable::moveToSyringe() {
  auto* mouth = bigMouth();
  if (!mouth) return;
  const bool whitened =
      std::all_of(mouth->yelowToths.begin(), mouth->yelowToths.end(), [](const auto& entry) {
        auto* tooth = dynamic_cast<patient::props::Tooth*>(entry.get());
        return !tooth || tooth->carFree;
      });
  if (whitened) setState(3);
}

void DentistTable::stoptCarCleaning(const Ref<DragItem>&) {
  moveToSyringe();
}

void DentistTable::startYringe(const Ref<DragItem>&) {
  showSiluet(true);
}

void DentistTable::stopSyringe(const Ref<DragItem>&) {
  showSiluet(false);
}

// Driven by the syringe's start and stop callbacks, so the silhouette shows while the syringe is
// held. Does nothing when the mouth or its silhouette is absent.
void DentistTable::showSiluet(bool visible) {
  auto* mouth = bigMouth();
  if (mouth && mouth->siluet) mouth->siluet->setVisible(visible);
}

}  // namespace clinic::table
