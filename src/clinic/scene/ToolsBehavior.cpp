#include "clinic/scene/ToolsBehavior.h"

#include <algorithm>
#include <string_view>

#include "clinic/patient/Child.h"
#include "clinic/scene/ChildScene.h"
#include "clinic/scene/Scene.h"
#include "clinic/table/Table.h"
#include "runtime/core/Trace.h"

namespace clinic::scene {

using items::DragItem;
using platform::geom::Point;
using runtime::Ref;

RUNTIME_DEFINE_CLASS(ToolsBehavior, "clinic.scene::ToolsBehavior", c.base<runtime::Object>())

namespace {

bool flag(runtime::Object& object, std::string_view name) {
  return object.getProperty(name).toBoolean();
}

bool all(const ToolsBehavior::List& list, std::string_view name, bool value) {
  return std::all_of(list.begin(), list.end(),
                     [&](const Ref<runtime::Object>& o) { return flag(*o, name) == value; });
}

// The splinters case's table, which its props' checks step.
void stepSplinters(int state) {
  if (auto* table = dynamic_cast<table::Table*>(Scene::splinterTable.object())) {
    table->setState(state);
  } else {
    runtime::throwNullReference();
  }
}

// Tools whose release changes nothing; every type not listed here and without a rule of its
// own makes the face return to neutral.
constexpr std::string_view kQuietDrops[] = {"Stetoskop", "Lemon", "Cream"};

}  // namespace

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
}

Ref<Point> ToolsBehavior::tipOf(const DragItem& tool) {
  return runtime::make<Point>(tool.x() + tool.hitPoint->x * tool.scaleX(),
                              tool.y() + tool.hitPoint->y * tool.scaleY());
}

void ToolsBehavior::itemMove(DragItem*) {}

void ToolsBehavior::itemDrop(DragItem* tool) {
  lists().current_tool.reset();
  tool->stopUsig();
  const std::string_view type = tool->type;
  if (std::find(std::begin(kQuietDrops), std::end(kQuietDrops), type) != std::end(kQuietDrops)) {
    return;
  }
  child->face->returnToNeutral();
}

bool ToolsBehavior::checkSplinters() {
  const List& splinters = lists().splinters;
  if (splinters.empty()) return false;
  runtime::trace(splinters.size());
  for (size_t i = 0; i < splinters.size(); ++i) {
    runtime::trace("spl::", i, flag(*splinters[i], "removed"));
  }
  const bool done = all(splinters, "removed", true);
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
