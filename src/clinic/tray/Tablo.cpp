/*
 * Builds a row of tray items on two backing pads, slides it in, and turns one finger's gesture
 * into either a sideways scroll or a tool pulled out of an item. init creates the items by name,
 * places them in row coordinates and starts the intro tween; when that ends, activate turns on the
 * per-frame glide if the row is too long to fit. Sideways motion goes through setItemsOffet, which
 * adds one shared offset to each piece's stored home. A press runs through began, moved and ended,
 * which share moveState: 0 while undecided, 1 while a tool is held, 2 while scrolling.
 */
#include "clinic/tray/Tablo.h"

#include <functional>
#include <utility>

#include "clinic/shell/Game.h"
#include "clinic/tray/Cream.h"
#include "clinic/tray/Cup.h"
#include "clinic/tray/Eyedrops.h"
#include "clinic/tray/Garlic.h"
#include "clinic/tray/Inhalator.h"
#include "clinic/tray/ItemClass.h"
#include "clinic/tray/Lemon.h"
#include "clinic/tray/Napkin.h"
#include "clinic/tray/Otoscope.h"
#include "clinic/tray/Pipette.h"
#include "clinic/tray/Seawater.h"
#include "clinic/tray/Spoon.h"
#include "clinic/tray/Stethoscope.h"
#include "clinic/tray/Thermometer.h"
#include "clinic/tray/Zoom.h"
#include "engine/events/TouchPhase.h"
#include "log/Log.h"
#include "runtime/core/Trace.h"
#include "tween/easing/Cubic.h"

namespace clinic::tray {

using engine::events::Touch;
using engine::events::TouchPhase;
using items::DragItem;
using platform::geom::Point;
using runtime::Ref;
using runtime::vars;
using tween::BasicTween;

// The intro tween finds the property by the string "itemsOffet", so this accessor name and the key
// in startIntro have to stay the same.
RUNTIME_DEFINE_CLASS(Tablo, "clinic::Tablo",
                     c.base<engine::display::Sprite>().accessor("itemsOffet", &Tablo::itemsOffet,
                                                                &Tablo::setItemsOffet))

Tablo::Tablo(std::vector<std::string> tools) : tools(std::move(tools)) {}

// Searches a table of factories that is built once, on the first call. Names must match exactly,
// including case; an unknown one gives null, which init reports and skips, so it leaves no hole in
// the row.
Ref<TableItem> Tablo::makeItem(const std::string& name) {
  static const std::pair<const char*, std::function<Ref<TableItem>(Tablo&)>> kItems[] = {
      {"Cream", [](Tablo&) { return runtime::make<Cream>(); }},
      {"Cup", [](Tablo& tablo) { return runtime::make<Cup>(&tablo); }},
      {"Eyedrops", [](Tablo&) { return runtime::make<Eyedrops>(); }},
      {"Lemon", [](Tablo&) { return runtime::make<Lemon>(); }},
      {"Napkin", [](Tablo&) { return runtime::make<Napkin>(); }},
      {"Pipette", [](Tablo&) { return runtime::make<Pipette>(); }},
      {"Spoon", [](Tablo&) { return runtime::make<Spoon>(); }},
      {"Stetoskop", [](Tablo&) { return runtime::make<Stethoscope>(); }},
      {"Zoom", [](Tablo&) { return runtime::make<Zoom>(); }},
      {"Seawater", [](Tablo&) { return runtime::make<Seawater>(); }},
      {"Inhalator", [](Tablo&) { return runtime::make<Inhalator>(); }},
      {"Thermometer", [](Tablo&) { return runtime::make<Thermometer>(); }},
      {"Otoscope", [](Tablo&) { return runtime::make<Otoscope>(); }},
      {"Garlic", [](Tablo&) { return runtime::make<Garlic>(); }},
  };
  for (const auto& [trayName, make] : kItems) {
    if (name == trayName) return make(*this);
  }
  return nullptr;
}

void Tablo::init(const Ref<runtime::Function>& pickup, const Ref<runtime::Function>& move,
                 const Ref<runtime::Function>& dropped) {
  onItemPickup = pickup;
  onIteMove = move;
  onItemDrop = dropped;
  panel = runtime::make<engine::display::Image>(shell::Game::assets()->getTexture("table"));
  panel->setWidth(700);
  addChild(panel.get());
  panel->setY(10);
  panel->setScaleY(1.2);
  for (const std::string& name : tools) {
    if (Ref<TableItem> item = makeItem(name)) {
      items.push_back(item);
    } else {
      runtime::trace("## Warning: the tray has no item named \"" + name + "\"");
    }
  }
  // The pads come before layOut because it sets their widths, and because children added earlier
  // are drawn behind the items.
  makePads();
  const double rowLength = layOut();
  panel->addEventListener(engine::events::TouchEvent::TOUCH,
                          runtime::method(this, &Tablo::onTouch));
  startIntro(rowLength);
}

void Tablo::makePads() {
  diagnosticsPad = runtime::make<PadForDiagnostics>();
  diagnosticsPad->setWidth(200);
  addChild(diagnosticsPad.get());
  diagnosticsPad->defPosition = runtime::make<Point>(-20, 0);
  puodeliai.push_back(diagnosticsPad);
  diagnosticsPad->setY(0);
  diagnosticsPad->setScaleY(items_scale);
  diagnosticsPad->setScaleX(items_scale);
  medicinePad = runtime::make<PadForMedicine>();
  medicinePad->setWidth(200);
  addChild(medicinePad.get());
  puodeliai.push_back(medicinePad);
  medicinePad->setY(3);
  medicinePad->setScaleY(items_scale);
  medicinePad->setScaleX(items_scale);
}

// Walks the items in list order with cursor c, the left edge of the next item in row coordinates.
// Each group boundary opens only once, so the list has to be grouped by class; the flags are
// members, which makes this a one-time pass.
double Tablo::layOut() {
  double c = 0;
  double diagnostics = NAN;
  double medicine = NAN;
  for (const Ref<TableItem>& item : items) {
    item->makeGraphics();
    item->setScaleY(items_scale);
    item->setScaleX(items_scale);
    const double width = item->tableWidht();
    if (item->items_class == ItemClass::DIAGNOSTIKS) {
      diagnostics = (std::isnan(diagnostics) ? 0 : diagnostics) + item_padding + width;
    } else if (!medicine_added) {
      medicine_added = true;
      double gap = 30;
      // A diagnostics group narrower than 170 is centred in that minimum and followed by a wider
      // gap. One item of width 100 counts as 10 + 100 = 110, so it moves right by (170 - 110) / 2
      // = 30 and the pad becomes 170 + 70 = 240 wide. The cursor, at 10 + 50 = 60 after that item,
      // goes on to 120, with the medicine pad's home at 90.
      if (diagnostics < 170) {
        for (const Ref<TableItem>& laid : items) {
          if (laid == item) break;
          if (laid->items_class == ItemClass::DIAGNOSTIKS) {
            laid->defPosition->x += (170 - diagnostics) / 2;
          }
        }
        diagnostics = 170;
        gap = 60;
      }
      diagnostics += 70;
      diagnosticsPad->setWidth(diagnostics);
      c += gap;
      medicinePad->defPosition = runtime::make<Point>(c - 30, item->y());
    }
    if (item->items_class == ItemClass::MEDICNE) {
      medicine = (std::isnan(medicine) ? 0 : medicine) + item_padding + width;
    } else if (medicine_added && !imunitet_added) {
      imunitet_added = true;
      medicine += 120;
      medicinePad->setWidth(medicine);
      c += 30;
    }
    item->defPosition = runtime::make<Point>(c + width * items_scale / 2, item->y());
    addChild(item.get());
    item->addEventListener(engine::events::TouchEvent::TOUCH,
                           runtime::method(this, &Tablo::onTouch));
    puodeliai.push_back(item);
    c += item_padding + width * items_scale;
  }
  return c;
}

// The offset may run from minOfset, where the row ends 50 short of the right edge, to maxOfset,
// where it starts 50 in from the left. For a screen 1000 wide and a row of 1500 that is -550 to
// 50. A row of 600 is under 900, so it is centred at (1000 - 600) / 2 = 200 and scrolling stays
// off, since its limits would be the wrong way round.
void Tablo::startIntro(double rowLength) {
  const double width = shell::Game::gameSize()->width;
  maxOfset = items_left;
  minOfset = width - rowLength - items_left;
  setItemsOffet(-rowLength);
  double target = maxOfset;
  if (rowLength < width - 2 * items_left) {
    allowMoving = false;
    target = (width - rowLength) / 2;
  }
  itemsOffetTw = BasicTween::to(Ref<Tablo>(this), 1 + 0.2 * static_cast<double>(items.size()),
                                vars({{"itemsOffet", target},
                                      {"ease", tween::easing::Cubic::easeInOut()},
                                      {"delay", 0.5},
                                      {"onComplete", runtime::method(this, &Tablo::activate)}}));
}

void Tablo::activate() {
  active = true;
  if (allowMoving) {
    addEventListener(engine::events::Event::ENTER_FRAME,
                     runtime::method(this, &Tablo::onEnterFrame));
  }
  itemsOffetDest = itemsOffet();
}

// The destination runs ahead and the row closes a tenth of the gap per frame. From speed 10, an
// untouched destination travels 10 + 9 + 8.1 and so on, about 100 in total. The steps keep
// shrinking, so the last half unit is jumped to let the row settle.
void Tablo::onEnterFrame(engine::events::Event*) {
  itemsOffetDest += speed;
  speed *= 0.9;
  if (itemsOffet() != itemsOffetDest) {
    double next = itemsOffet() + (itemsOffetDest - itemsOffet()) * 0.1;
    if (std::abs(next - itemsOffetDest) < 0.5) next = itemsOffetDest;
    setItemsOffet(next);
  }
  keepDestinationInBounds();
}

// Tests where the row is, not where it is heading, so a fling can carry it past a limit; the
// destination then becomes that limit and the row eases back.
void Tablo::keepDestinationInBounds() {
  if (itemsOffet() > maxOfset) itemsOffetDest = maxOfset;
  if (itemsOffet() < minOfset) itemsOffetDest = minOfset;
}

void Tablo::setItemsOffet(double value) {
  _itemsOffet = value;
  for (const Ref<TableItem>& piece : puodeliai) {
    // A pad of a group the list does not have was never placed.
    if (piece->defPosition) piece->setX(value + piece->defPosition->x);
  }
}

void Tablo::onTouch(engine::events::TouchEvent* event) {
  auto* item = dynamic_cast<TableItem*>(event->currentTarget());
  if (!item) return;
  // While a tool is held, only the finger that picked it up moves or drops it.
  Touch* touch = event->getTouch(item, std::nullopt, finger_.value_or(-1));
  if (!touch) return;
  const std::string& phase = touch->phase();
  if (phase == TouchPhase::BEGAN) {
    if (!dragItem && !finger_) began(*item, *touch);
  } else if (!finger_) {
    return;
  } else if (phase == TouchPhase::MOVED) {
    moved(*item, *touch);
  } else if (phase == TouchPhase::ENDED) {
    ended(*item);
  }
}

void Tablo::began(TableItem& item, Touch& touch) {
  logs::Log::print(touch.phase(), Ref<TableItem>(&item));
  moveState = 0;
  localPos = touch.getLocation(&item);
  localPos->x *= 0.7;
  localPos->y *= 0.7;
  tableItem = Ref<TableItem>(&item);
  tabloPos = touch.getLocation(this);
  lastX = 0;
  finger_ = touch.id();
  // The item's own look comes last: whatever it calls out to, the press is already recorded.
  item.touchBegin();
}

void Tablo::moved(TableItem& item, Touch& touch) {
  logs::Log::print(touch.phase(), Ref<TableItem>(&item));
  const Ref<Point> pos = touch.getLocation(this);
  const double dx = pos->x - tabloPos->x;
  const double dy = pos->y - tabloPos->y;
  // More than 5 sideways means scroll, more than 20 upward means hand out; y grows downward, hence
  // the minus. The upward test comes second, so a pull past both limits gives the tool. A scroll
  // can still turn into a pick-up, but a held tool does not go back to scrolling.
  if (moveState == 0) {
    if (dx < -5 || dx > 5) moveState = 2;
    if (dy < -20) handOut(item, touch);
  } else if (moveState == 2 && dy < -20) {
    handOut(item, touch);
    if (moveState == 1) keepDestinationInBounds();
  }
  if (moveState == 1) {
    follow(*pos);
    if (onIteMove) (*onIteMove)(dragItem);
  }
  if (moveState == 2) {
    // The sideways distance since the previous move event. It keeps its last value when the finger
    // lifts, which is what lets the row glide on.
    speed = dx - lastX;
    lastX = dx;
  }
}

void Tablo::ended(TableItem& item) {
  logs::Log::print(TouchPhase::ENDED, Ref<TableItem>(&item));
  if (moveState == 0 || moveState == 1) {
    moveState = 0;
    if (dragItem) {
      drop(item);
    } else {
      item.touchEnd();
    }
  }
  if (moveState == 2 && tableItem) tableItem->touchEnd();
  tableItem.reset();
  dragItem.reset();
  moveState = 0;
  finger_.reset();
}

void Tablo::handOut(TableItem& item, Touch& touch) {
  // An item without a tool has nothing to hand out.
  if (!item.dragItem) return;
  moveState = 1;
  dragItem = item.dragItem;
  BasicTween::killTweensOf(dragItem);
  item.setupDragItem();
  // Its home is where its item stands, for a tool that goes back there by itself.
  dragItem->setDefaultPosition(runtime::make<Point>(item.x(), item.y()));
  addChild(dragItem.get());
  item.startDragState();
  // The tool is put under the finger first, so that the grab point is where the finger holds it,
  // as on the case tables.
  follow(*touch.getLocation(this));
  dragItem->startDrag(*touch.getLocation(dragItem.get()));
  if (onItemPickup) (*onItemPickup)(dragItem);
}

void Tablo::follow(const Point& finger) {
  DragItem& tool = *dragItem;
  if (tool.centerOnTouch) {
    tool.setX(finger.x + tool.dragOfset->x);
    tool.setY(finger.y + tool.dragOfset->y);
  } else {
    // Keeps the gripped point under the finger: localPos is the press point within the item,
    // already multiplied by 0.7. A press 20 from the origin gives 14, and at tool scale 0.5 a
    // finger at 300 puts the tool at 300 - 7 = 293, before its own offset.
    tool.setX(finger.x - localPos->x * tool.scaleX() + tool.dragOfset->x);
    tool.setY(finger.y - localPos->y * tool.scaleY() + tool.dragOfset->y);
  }
}

void Tablo::drop(TableItem& item) {
  Ref<DragItem> tool = dragItem;
  // A faded tool leaves the tray, so that it does not take the touches meant for the items; one
  // the callbacks have put elsewhere, or handed out again meanwhile, stays where it is.
  BasicTween::to(tool, 0.2, vars({{"alpha", 0}, {"onComplete", runtime::fn([this, tool] {
                                                   if (tool->parent() == this && dragItem != tool) {
                                                     removeChild(tool.get());
                                                   }
                                                 })}}));
  if (onItemDrop) (*onItemDrop)(tool);
  dragItem.reset();
  item.stopDragState();
}

void Tablo::dispose() {
  removeEventListener(engine::events::Event::ENTER_FRAME,
                      runtime::method(this, &Tablo::onEnterFrame));
  BasicTween::killTweensOf(Ref<Tablo>(this));
  // The onComplete of the fade in drop holds a plain pointer to the tray, so tool tweens have to
  // stop before the tray goes away.
  for (const Ref<TableItem>& item : items) {
    if (item->dragItem) BasicTween::killTweensOf(item->dragItem);
  }
  itemsOffetTw.reset();
  dragItem.reset();
  tableItem.reset();
  onItemPickup.reset();
  onIteMove.reset();
  onItemDrop.reset();
  finger_.reset();
  puodeliai.clear();
  // The sparkle the items show is the program's shared one, not the tray's to dispose.
  for (const Ref<TableItem>& item : items) {
    if (item->tp && item->tp->parent() == this) removeChild(item->tp.get());
  }
  // The items are children: they go with the tray and release their tools.
  Sprite::dispose();
  items.clear();
}

}  // namespace clinic::tray
