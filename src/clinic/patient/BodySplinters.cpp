/*
 * Builds the splinter case's body and lays the plaster slots, galls, leaves and foam emitter over
 * it. The leaves go into the scene's shared tool lists as well, and `finalbody()` reads those
 * lists to fade plasters and galls. Spraying comes in through `hit()`, which tests a point against
 * a pixel mask, drives the emitter and passes accepted points on to the galls through
 * `drawFoam()`.
 */
#include "clinic/patient/BodySplinters.h"

#include "clinic/patient/Foam.h"
#include "clinic/patient/HitBitmap.h"
#include "clinic/patient/Leaf.h"
#include "clinic/patient/Pictures.h"
#include "clinic/patient/PlasterSlots.h"
#include "clinic/scene/ToolsBehavior.h"
#include "clinic/shell/Setup.h"
#include "clinic/shell/setParams.h"
#include "tween/BasicTween.h"

namespace clinic::patient {

using engine::display::Image;
using platform::geom::Point;
using runtime::Ref;
using runtime::vars;

RUNTIME_DEFINE_CLASS(BodySplinters, "clinic.patient::BodySplinters", c.base<Body>())

namespace {

// The slots, galls and leaves describe the same two wounds in the same order: the first of each
// lies near (-150, 105), the second near (-98, 183). Moving a wound means changing all three
// tables.
const PlasterSlots::Slot kSlots[] = {{-149.58, 104.32, 0.75, 0.22}, {-99.94, 181.16, 2.34, 0.3}};
const Galls::Place kGalls[] = {{-151.28, 102.99, 0, 0.44}, {-97.3, 186.32, 0, 0.59}};

struct LeafRow {
  int id;
  double x, y, rotation, scale;
};
const LeafRow kLeaves[] = {{9, -148.07, 108.27, -1.58, 0.73}, {8, -96.51, 182.51, -0.64, 0.66}};

}  // namespace

// The base initialisation comes first so that the wounds are laid over a body that is already
// built.
void BodySplinters::initObject() {
  allCleared = true;
  Body::initObject();
  crateSplinters();
}

// The vertical scale is fixed at 0.67; a negative `scaleX` mirrors the picture, which lets one
// texture serve both upper arms.
Ref<Image> BodySplinters::arm(const char* texture, double x, double y, double rotation,
                              double scaleX) {
  auto picture = Pictures::image(texture);
  shell::setParams(
      *picture,
      *vars({{"x", x}, {"y", y}, {"rotation", rotation}, {"scaleX", scaleX}, {"scaleY", 0.67}}));
  return picture;
}

void BodySplinters::create() {
  const auto& setup = shell::Setup::values();
  if (setup.isAfro) {
    auto back = Pictures::image("body_dress2_back");
    back->setPivotX(back->width() / 2);
    Pictures::scale(*back, 2.0 / 3);
    addChild(back.get());
  }
  bodyImg = Pictures::image("body_dress2");
  bodyImg->setPivotX(bodyImg->width() / 2);
  bodyImg->setScaleY(2.0 / 3);
  bodyImg->setScaleX(2.0 / 3);
  handjfl = arm("handhalf", -68.65, 47.41, 0.39, 0.67);
  handjfl3 = arm("handhalf2", -171.8, 46.24, 0.61, 0.67);
  handjfl2 = arm("handhalf", 78.47, 58.24, -0.29, -0.67);
  // Should both flags be set, the second block wins and y ends at 54.24.
  if (setup.isBoy) handjfl2->setY(54.49);
  if (setup.isAfro) {
    handjfl2->setX(84.72);
    handjfl2->setY(54.24);
  }
  // The torso goes last so that it covers the inner ends of the arms.
  for (Image* picture : {handjfl.get(), handjfl3.get(), handjfl2.get(), bodyImg.get()}) {
    addChild(picture);
  }
  bodyImg->setTouchable(false);
}

void BodySplinters::crateSplinters() {
  bdata = HitBitmap::load("body_onhand_hit_png");
  prt = Foam::create();
  PlasterSlots::place(*this, kSlots);
  gallArr = Galls::place(*this, "body_", kGalls);
  for (const LeafRow& row : kLeaves) {
    auto leaf = runtime::make<Leaf>(row.id);
    addChild(leaf.get());
    leaf->setX(row.x);
    leaf->setY(row.y);
    leaf->setScaleY(row.scale);
    leaf->setScaleX(row.scale);
    leaf->setRotation(row.rotation);
    scene::ToolsBehavior::lists().splinters.push_back(leaf);
  }
  addChild(prt.get());
  stomacArea = runtime::make<tools::display::HitArea>("");
  addChild(stomacArea.get());
  shell::setParams(
      *stomacArea,
      *vars({{"x", 5}, {"y", 234.38}, {"rotation", 0.09}, {"scaleX", 0.98}, {"scaleY", 0.98}}));
}

// One mask pixel is one body unit; the mask's column 0 lies 20 units left of the picture.
bool BodySplinters::hit(const Point& point) {
  // The picture is drawn at 2/3, so dividing its pivot by 1.5 turns picture pixels into body
  // units. With a pivot x of 300, a point at x = -150 reads mask column -150 + 200 + 20 = 70.
  const double mx = point.x + bodyImg->pivotX() / 1.5 + 20;
  const double my = point.y + bodyImg->pivotY() / 1.5;
  const bool onBody = HitBitmap::hit(*bdata, mx, my);
  // The emitter is told of points off the body too, with `onBody` false. Whether foam is drawn
  // does not affect the result, which reports the mask test alone.
  if (Foam::spray(*prt, *this, point, onBody)) drawFoam(point);
  return onBody;
}

void BodySplinters::drawFoam(const Point& point) {
  Galls::foam(gallArr, *this, point);
}

void BodySplinters::stop() {
  prt->stop();
}

// The pictures fade to zero alpha in 0.2 seconds but stay in the lists and on the body; the leaves
// are not touched here.
void BodySplinters::finalbody() {
  const auto& lists = scene::ToolsBehavior::lists();
  for (const auto* list : {&lists.plastersImg, &lists.galls}) {
    for (const auto& picture : *list) tween::BasicTween::to(picture, 0.2, vars({{"alpha", 0}}));
  }
}

void BodySplinters::dispose() {
  // The emitter is a child of this body, so it is released before the base disposes of the
  // children. The mask is no display object and needs its own disposal afterwards.
  Foam::release(prt.get());
  Body::dispose();
  if (bdata) bdata->dispose();
}

}  // namespace clinic::patient
