/*
 * Directs a dragged tool to the rules of its type and gives those rules their shared helpers. The
 * constructor empties the static lists and gathers the rules of all cases; `itemMove` and
 * `itemDrop` then run the handlers, which use the tip helpers to test targets. The `check` methods
 * read flags from the listed props and step the splinters table. The table and the child must be
 * set before tools are handled, since the helpers and the drop use them without a test.
 */
#include "clinic/scene/ToolsBehavior.h"

#include <algorithm>
#include <string_view>

#include "clinic/patient/BodySounds.h"
#include "clinic/patient/Child.h"
#include "clinic/patient/CursorMovement.h"
#include "clinic/patient/Face.h"
#include "clinic/scene/ChildScene.h"
#include "clinic/scene/ColdRules.h"
#include "clinic/scene/DentistRules.h"
#include "clinic/scene/HoneyRules.h"
#include "clinic/scene/MushroomRules.h"
#include "clinic/scene/RentgenRules.h"
#include "clinic/scene/Scene.h"
#include "clinic/scene/SplintersRules.h"
#include "clinic/table/Table.h"
#include "runtime/core/Trace.h"

namespace clinic::scene {

using items::DragItem;
using platform::geom::Point;
using runtime::Ref;

RUNTIME_DEFINE_CLASS(ToolsBehavior, "clinic.scene::ToolsBehavior", c.base<runtime::Object>())

namespace {

// Props are listed by their common base class, so flags are read by property name; renaming one on
// a prop means changing the string passed here.
bool flag(runtime::Object& object, std::string_view name) {
  return object.getProperty(name).toBoolean();
}

// An empty list gives true, which is why `checkSplinters` turns one away before asking.
bool all(const ToolsBehavior::List& list, std::string_view name, bool value) {
  return std::all_of(list.begin(), list.end(),
                     [&](const Ref<runtime::Object>& o) { return flag(*o, name) == value; });
}

// The splinters case's table, which its props' checks step.
void stepSplinters(int state) {
  // `object` is used instead of `get`, because `Scene.h` only declares the table's class and the
  // cast in `get` needs it complete.
  if (auto* table = dynamic_cast<table::Table*>(Scene::splinterTable.object())) {
    table->setState(state);
  } else {
    runtime::throwNullReference();
  }
}

// Does nothing, yet counts as a drop handler, so `itemDrop` leaves the face as it is.
void nothing(ToolsBehavior&, DragItem&) {}

// The lens and the otoscope put their magnified view away when let go.
void dropViewer(ToolsBehavior& behavior, DragItem&) {
  if (behavior.childScene && behavior.childScene->maskedDisplayObject) {
    behavior.childScene->maskedDisplayObject->setVisible(false);
  }
}

void dropInhalator(ToolsBehavior&, DragItem&) {
  ChildScene* scene = ChildScene::childScene.get();
  if (scene && scene->inhalatorPrt) scene->inhalatorPrt->stop();
}

}  // namespace

// One set of lists serves all instances, which lets the static checks work without a
// `ToolsBehavior`.
ToolsBehavior::Lists& ToolsBehavior::lists() {
  static Lists l;
  return l;
}

ToolsBehavior::ToolsBehavior() {
  Lists& l = lists();
  l.splinters.clear();
  l.galls.clear();
  l.plasters.clear();
  l.plastersImg.clear();
  // Free-play tools; no case builds them.
  for (const char* type : {"Stetoskop", "Lemon", "Cream"}) rules.add(type, nullptr, nothing);
  for (const char* type : {"Otoscope", "Zoom"}) rules.add(type, nullptr, dropViewer);
  rules.add("Inhalator", nullptr, dropInhalator);
  ColdRules::add(rules);
  SplintersRules::add(rules);
  RentgenRules::add(rules);
  HoneyRules::add(rules);
  MushroomRules::add(rules);
  DentistRules::add(rules);
}

// The hit point is scaled with the tool: a tool at x 100 with a hit point of 40 and scale 0.5 has
// its tip at 120. Rotation does not enter into it.
Ref<Point> ToolsBehavior::tipOf(const DragItem& tool) {
  return runtime::make<Point>(tool.x() + tool.hitPoint->x * tool.scaleX(),
                              tool.y() + tool.hitPoint->y * tool.scaleY());
}

// Takes the tip as table coordinates, so the tool has to lie directly in `tablo`.
Ref<Point> ToolsBehavior::tipOnStage(const DragItem& tool) const {
  return tablo->localToGlobal(*tipOf(tool));
}

Ref<Point> ToolsBehavior::tipIn(engine::display::DisplayObject& target,
                                const DragItem& tool) const {
  return target.globalToLocal(*tipOnStage(tool));
}

void ToolsBehavior::eyesSayNo(const DragItem& tool) {
  patient::Face& face = *child->face;
  const Ref<Point> tip = tipIn(face, tool);
  if (face.hit_left_eye->hit(*tip) || face.hit_right_eye->hit(*tip)) {
    face.newEmotion("eNoUzsimerkusi", true, 1);
    patient::CursorMovement::sayNo();
  }
}

void ToolsBehavior::itemMove(DragItem* tool) {
  for (const ToolRules::Rule* rule : rules.find(tool->type)) {
    if (rule->move) rule->move(*this, *tool);
  }
}

void ToolsBehavior::itemDrop(DragItem* tool) {
  patient::CursorMovement::state().using_inhalator = false;
  lists().current_tool.reset();
  if (bodySound) bodySound->stopSound(patient::BodySounds::SEAWATER);
  // The tool and the seawater sound are stopped before any handler runs, so handlers need not do
  // it.
  tool->stopUsig();
  bool dropped = false;
  for (const ToolRules::Rule* rule : rules.find(tool->type)) {
    if (!rule->drop) continue;
    rule->drop(*this, *tool);
    // Set even when the handler found no target and returned early; such a handler must see to the
    // face itself.
    dropped = true;
  }
  if (!dropped) child->face->returnToNeutral();
}

bool ToolsBehavior::checkSplinters() {
  const List& splinters = lists().splinters;
  if (splinters.empty()) return false;
  runtime::trace(splinters.size());
  for (size_t i = 0; i < splinters.size(); ++i) {
    runtime::trace("spl::", i, flag(*splinters[i], "removed"));
  }
  const bool done = all(splinters, "removed", true);
  // Every call made while all props are out sets the state again, not just the first.
  if (done) stepSplinters(1);
  runtime::trace("---all", done);
  return done;
}

void ToolsBehavior::checkGalls() {
  runtime::trace("checkGalls");
  if (all(lists().galls, "isClear", true)) stepSplinters(2);
}

void ToolsBehavior::checkPlasters() {
  if (all(lists().plasters, "isOpen", false)) stepSplinters(3);
}

}  // namespace clinic::scene
