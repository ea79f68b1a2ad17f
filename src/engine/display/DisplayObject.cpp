/*
 * Implements placement, coordinate conversion, size, hit testing and enter-frame registration for
 * the nodes of a display tree. Placement setters store a value and flag the cached matrix, which
 * transformationMatrix rebuilds when next asked; conversions then chain these matrices along the
 * parent links. Size and hit tests rest on the getBounds of the subclass. A scratch matrix and a
 * scratch rectangle are shared by all objects, so what they hold lasts only until the next call
 * that uses them. Objects with enter-frame listeners are registered with the stage while they are
 * on one.
 */
#include "engine/display/DisplayObject.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "engine/errors/AbstractMethodError.h"
#include "engine/filters/FragmentFilter.h"
#include "engine/utils/HAlign.h"
#include "engine/utils/MatrixUtil.h"
#include "engine/utils/VAlign.h"
#include "runtime/core/Error.h"

namespace engine::display {

using platform::geom::Matrix;
using platform::geom::Point;
using platform::geom::Rectangle;
using runtime::Ref;
using runtime::Value;
using utils::MatrixUtil;

RUNTIME_DEFINE_CLASS(
    DisplayObject, "engine.display::DisplayObject",
    c.base<events::EventDispatcher>()
        .accessor<&DisplayObject::x, &DisplayObject::setX>("x")
        .accessor<&DisplayObject::y, &DisplayObject::setY>("y")
        .accessor<&DisplayObject::pivotX, &DisplayObject::setPivotX>("pivotX")
        .accessor<&DisplayObject::pivotY, &DisplayObject::setPivotY>("pivotY")
        .accessor<&DisplayObject::scaleX, &DisplayObject::setScaleX>("scaleX")
        .accessor<&DisplayObject::scaleY, &DisplayObject::setScaleY>("scaleY")
        .accessor<&DisplayObject::skewX, &DisplayObject::setSkewX>("skewX")
        .accessor<&DisplayObject::skewY, &DisplayObject::setSkewY>("skewY")
        .accessor<&DisplayObject::rotation, &DisplayObject::setRotation>("rotation")
        .accessor<&DisplayObject::alpha, &DisplayObject::setAlpha>("alpha")
        .accessor("visible", &DisplayObject::visible, &DisplayObject::setVisible)
        .accessor("touchable", &DisplayObject::touchable, &DisplayObject::setTouchable)
        .accessor("blendMode", &DisplayObject::blendMode, &DisplayObject::setBlendMode)
        .accessor<&DisplayObject::width, &DisplayObject::setWidth>("width")
        .accessor<&DisplayObject::height, &DisplayObject::setHeight>("height")
        .accessor("hasVisibleArea", &DisplayObject::hasVisibleArea)
        .accessor("parent", &DisplayObject::parent)
        .accessor("transformationMatrix", &DisplayObject::matrixProperty,
                  &DisplayObject::setTransformationMatrix)
        .accessor("name", &DisplayObject::nameProperty, &DisplayObject::setNameProperty))

namespace {

// The static Ref keeps the matrix alive while callers wrap its address in short-lived Refs.
Matrix& helperMatrix() {
  static Ref<DisplayObject::Matrix> m = runtime::make<DisplayObject::Matrix>();
  return *m;
}

Rectangle& helperRect() {
  static Ref<DisplayObject::Rectangle> r = runtime::make<DisplayObject::Rectangle>();
  return *r;
}

// Brings an angle into the range from -pi to pi, both ends included, by whole turns: 1.5 pi
// becomes -0.5 pi.
double normalizeAngle(double angle) {
  while (angle < -std::numbers::pi) angle += 2 * std::numbers::pi;
  while (angle > std::numbers::pi) angle -= 2 * std::numbers::pi;
  return angle;
}

bool isEquivalent(double a, double b, double epsilon = 0.0001) {
  return a - epsilon < b && a + epsilon > b;
}

// Follows `result` by the matrices from `from` up to, not including, `until`.
void concatUpTo(DisplayObject* from, DisplayObject* until, Matrix& result) {
  // Own matrix first, then the parent's, and so on outwards. `until` must be null or lie on the
  // parent chain, as the loop stops nowhere else; null takes in the topmost ancestor's matrix too.
  for (DisplayObject* o = from; o != until; o = o->parent()) {
    result.concat(o->transformationMatrix());
  }
}

}  // namespace

// The new identity matrix already agrees with the default placement fields, so the object starts
// with the stale flag clear.
DisplayObject::DisplayObject() : transformationMatrix_(runtime::make<Matrix>()) {}

DisplayObject::~DisplayObject() = default;

void DisplayObject::dispose() {
  if (filter_) filter_->dispose();
  removeEventListeners();
}

// An attached object leaves disposal to its parent's removeChild; a detached one has to do it
// here.
void DisplayObject::removeFromParent(bool dispose) {
  if (parent_)
    parent_->removeChild(this, dispose);
  else if (dispose)
    this->dispose();
}

Ref<DisplayObject::Rectangle> DisplayObject::getBounds(DisplayObject*, Ref<Rectangle>) {
  // Not pure virtual, so a subclass without its own getBounds or render compiles and raises at the
  // first call.
  throw runtime::Exception(Value(runtime::make<errors::AbstractMethodError>()));
}

void DisplayObject::render(core::RenderSupport&, double) {
  throw runtime::Exception(Value(runtime::make<errors::AbstractMethodError>()));
}

DisplayObject* DisplayObject::hitTest(const Point& p, bool forTouch) {
  // Being hidden or untouchable rules out touches only; a plain hit test still finds the object.
  if (forTouch && (!visible_ || !touchable_)) return nullptr;
  // The returned Ref is ignored and the scratch rectangle read instead, so an override of
  // getBounds must write into the rectangle it is given. The bounds are in the object's own space,
  // as `p` has to be.
  getBounds(this, Ref<Rectangle>(&helperRect()));
  return helperRect().contains(p.x, p.y) ? this : nullptr;
}

Ref<DisplayObject::Matrix> DisplayObject::getTransformationMatrix(DisplayObject* targetSpace,
                                                                  Ref<Matrix> result) {
  // A matrix passed in is overwritten, not combined with its old contents.
  if (result)
    result->identity();
  else
    result = runtime::make<Matrix>();
  if (targetSpace == this) return result;
  // The simple relations come first and avoid the ancestor search. With no parent and a null
  // target, the own matrix already leads to the space the object sits in.
  if (targetSpace == parent_ || (!targetSpace && !parent_)) {
    result->copyFrom(transformationMatrix());
    return result;
  }
  // The two targets differ by one matrix: null applies the topmost ancestor's own matrix, while
  // base() stops just before it.
  if (!targetSpace || targetSpace == base()) {
    concatUpTo(this, targetSpace, *result);
    return result;
  }
  // For a direct child, take the child's way up to this object and reverse it.
  if (targetSpace->parent_ == this) {
    targetSpace->getTransformationMatrix(this, result);
    result->invert();
    return result;
  }
  DisplayObject* common = nullptr;
  {
    std::vector<DisplayObject*> ancestors;
    for (DisplayObject* o = this; o; o = o->parent_) ancestors.push_back(o);
    // Starts at the target itself, so a target that is an ancestor becomes the common one and
    // needs no way down.
    for (DisplayObject* o = targetSpace; o && !common; o = o->parent_) {
      if (std::find(ancestors.begin(), ancestors.end(), o) != ancestors.end()) common = o;
    }
  }
  if (!common) runtime::raise<runtime::ArgumentError>("Object not connected to target");
  concatUpTo(this, common, *result);
  if (common == targetSpace) return result;
  Matrix& helper = helperMatrix();
  helper.identity();
  concatUpTo(targetSpace, common, helper);
  // The helper leads from the target up to the common ancestor; inverted, it leads down. With this
  // object at x 30 and the target at x 10 in the common space, the result shifts by 30 - 10 = 20.
  helper.invert();
  result->concat(Ref<Matrix>(&helper));
  return result;
}

Ref<DisplayObject::Point> DisplayObject::localToGlobal(const Point& p, Ref<Point> result) {
  // Passing the scratch matrix as the result works because a base() target returns before the
  // branch of getTransformationMatrix that uses the same matrix as its helper.
  getTransformationMatrix(base(), Ref<Matrix>(&helperMatrix()));
  return MatrixUtil::transformCoords(helperMatrix(), p.x, p.y, std::move(result));
}

Ref<DisplayObject::Point> DisplayObject::globalToLocal(const Point& p, Ref<Point> result) {
  getTransformationMatrix(base(), Ref<Matrix>(&helperMatrix()));
  // Same matrix as in localToGlobal, turned round.
  helperMatrix().invert();
  return MatrixUtil::transformCoords(helperMatrix(), p.x, p.y, std::move(result));
}

void DisplayObject::alignPivot(const std::string& hAlign, const std::string& vAlign) {
  // Bounds in the object's own space, where the pivot lives, so position, scale and rotation play
  // no part. Bounds from x -10 with width 40 give a centre pivot of -10 + 20 = 10.
  Ref<Rectangle> b = getBounds(this);
  // Needed because the pivot fields are written directly, not through their setters. It comes
  // before the writes since an invalid vAlign raises after pivotX_ has changed, and the matrix
  // must still follow.
  markMatrixStale();
  if (hAlign == utils::HAlign::LEFT)
    pivotX_ = b->x;
  else if (hAlign == utils::HAlign::CENTER)
    pivotX_ = b->x + b->width / 2;
  else if (hAlign == utils::HAlign::RIGHT)
    pivotX_ = b->x + b->width;
  else
    runtime::raise<runtime::ArgumentError>("Invalid horizontal alignment: " + hAlign);
  if (vAlign == utils::VAlign::TOP)
    pivotY_ = b->y;
  else if (vAlign == utils::VAlign::CENTER)
    pivotY_ = b->y + b->height / 2;
  else if (vAlign == utils::VAlign::BOTTOM)
    pivotY_ = b->y + b->height;
  else
    runtime::raise<runtime::ArgumentError>("Invalid vertical alignment: " + vAlign);
}

bool DisplayObject::hasVisibleArea() const {
  return alpha_ != 0 && visible_ && scaleX_ != 0 && scaleY_ != 0;
}

const Ref<DisplayObject::Matrix>& DisplayObject::transformationMatrix() {
  // Keeps repeated reads cheap, and keeps a matrix copied in by setTransformationMatrix from being
  // rebuilt out of the decomposed fields.
  if (!orientationChanged_) return transformationMatrix_;
  orientationChanged_ = false;
  Matrix& m = *transformationMatrix_;
  if (skewX_ == 0 && skewY_ == 0) {
    if (rotation_ == 0) {
      // The offset makes the pivot point land on x, y: with x 100, pivotX 10 and scaleX 2, tx is
      // 80, and local 10 maps to 10 * 2 + 80 = 100.
      m.setTo(scaleX_, 0, 0, scaleY_, x_ - pivotX_ * scaleX_, y_ - pivotY_ * scaleY_);
    } else {
      const double cos = std::cos(rotation_), sin = std::sin(rotation_);
      // Scale followed by rotation, written out. The pivot goes through the same four values: a
      // quarter turn at unit scale with pivot (10, 0) and position (0, 0) gives ty = -10, which
      // brings the pivot back to the origin.
      const double a = scaleX_ * cos, b = scaleX_ * sin, c = -scaleY_ * sin, d = scaleY_ * cos;
      m.setTo(a, b, c, d, x_ - pivotX_ * a - pivotY_ * c, y_ - pivotX_ * b - pivotY_ * d);
    }
    return transformationMatrix_;
  }
  m.identity();
  // The order matters: scale, skew and rotation act about the local origin, and translation comes
  // last so that none of them moves x, y.
  m.scale(scaleX_, scaleY_);
  MatrixUtil::skew(m, skewX_, skewY_);
  m.rotate(rotation_);
  m.translate(x_, y_);
  if (pivotX_ != 0 || pivotY_ != 0) {
    // Replaces the translation rather than adjusting it, since the pivot has to pass through the
    // finished a, b, c and d.
    m.tx = x_ - m.a * pivotX_ - m.c * pivotY_;
    m.ty = y_ - m.b * pivotX_ - m.d * pivotY_;
  }
  return transformationMatrix_;
}

void DisplayObject::setTransformationMatrix(const Ref<Matrix>& matrix) {
  // Drops a pending rebuild, which would otherwise overwrite the matrix copied next.
  orientationChanged_ = false;
  transformationMatrix_->copyFrom(matrix);
  const Matrix& m = *matrix;
  // A matrix holds only the combined offset, so all of it goes to x and y and the pivot becomes 0.
  pivotX_ = pivotY_ = 0;
  x_ = m.tx;
  y_ = m.ty;
  scaleX_ = std::sqrt(m.a * m.a + m.b * m.b);
  skewY_ = std::acos(m.a / scaleX_);
  // acos gives only angles from 0 to pi and so loses the sign of b; a mismatch is met by a
  // negative scale. For a = 0, b = -1 the first try gives scale 1 and angle pi/2, hence b = 1;
  // scale -1 with pi/2 gives b = -1.
  if (!isEquivalent(m.b, scaleX_ * std::sin(skewY_))) {
    scaleX_ = -scaleX_;
    skewY_ = std::acos(m.a / scaleX_);
  }
  scaleY_ = std::sqrt(m.c * m.c + m.d * m.d);
  skewX_ = std::acos(m.d / scaleY_);
  if (!isEquivalent(m.c, -scaleY_ * std::sin(skewX_))) {
    scaleY_ = -scaleY_;
    skewX_ = std::acos(m.d / scaleY_);
  }
  // Equal skews are a plain rotation: a = 0, b = 1, c = -1, d = 0 yields pi/2 for both. Storing it
  // as rotation lets later rebuilds take the path without skew.
  if (isEquivalent(skewX_, skewY_)) {
    rotation_ = skewX_;
    skewX_ = skewY_ = 0;
  } else {
    rotation_ = 0;
  }
}

Ref<DisplayObject::Rectangle> DisplayObject::bounds() {
  return getBounds(parent_);
}

// Each call builds a new binding, so removing one relies on bindings of the same object and method
// comparing equal.
DisplayObject::Listener DisplayObject::stageListener(void (DisplayObject::*member)()) {
  // Held weakly: the object's own listener list must not keep the object alive.
  return runtime::method(this, member)->weakBinding();
}

void DisplayObject::addEventListener(const std::string& type, const Listener& listener) {
  // Asked before the listener is added, as afterwards the answer would always be yes. Only the
  // first enter-frame listener sets up the two listeners that follow the object on and off the
  // stage.
  if (type == events::Event::ENTER_FRAME && !hasEventListener(type)) {
    EventDispatcher::addEventListener(events::Event::ADDED_TO_STAGE,
                                      stageListener(&DisplayObject::addEnterFrameListenerToStage));
    EventDispatcher::addEventListener(
        events::Event::removedFromStage(),
        stageListener(&DisplayObject::removeEnterFrameListenerFromStage));
    // An object already on the stage gets no added-to-stage event for it, so it registers at once.
    if (stage()) addEnterFrameListenerToStage();
  }
  EventDispatcher::addEventListener(type, listener);
}

void DisplayObject::removeEventListener(const std::string& type, const Listener& listener) {
  EventDispatcher::removeEventListener(type, listener);
  // Checked after the removal: the registration stays as long as another enter-frame listener is
  // left.
  if (type == events::Event::ENTER_FRAME && !hasEventListener(type)) dropEnterFrameRegistration();
}

void DisplayObject::removeEventListeners(const std::string* type) {
  EventDispatcher::removeEventListeners(type);
  // An empty type removed every listener, the enter-frame ones included: unregister as well, so
  // the stage never keeps an object without listeners.
  if (!type || type->empty() || *type == events::Event::ENTER_FRAME) dropEnterFrameRegistration();
}

void DisplayObject::dropEnterFrameRegistration() {
  EventDispatcher::removeEventListener(events::Event::ADDED_TO_STAGE,
                                       stageListener(&DisplayObject::addEnterFrameListenerToStage));
  EventDispatcher::removeEventListener(
      events::Event::removedFromStage(),
      stageListener(&DisplayObject::removeEnterFrameListenerFromStage));
  // Removing the two listeners stops future changes only; a registration on the present stage has
  // to be withdrawn as well.
  removeEnterFrameListenerFromStage();
}

// The stage the object is on receives the registration: it is the engine's stage whenever the
// object is connected, and an object off the stage has nothing to register or unregister.
void DisplayObject::addEnterFrameListenerToStage() {
  if (Stage* s = stage()) s->addEnterFrameListener(this);
}

void DisplayObject::removeEnterFrameListenerFromStage() {
  if (Stage* s = stage()) s->removeEnterFrameListener(this);
}

// Bounds queries only write into scratch objects, so the size reads as a const property.
double DisplayObject::width() const {
  auto* self = const_cast<DisplayObject*>(this);
  // The width is read out before anything else can reuse the scratch rectangle.
  return self->getBounds(parent_, Ref<Rectangle>(&helperRect()))->width;
}

void DisplayObject::setWidth(double value) {
  // Measures at scale 1 first, so the old scale does not count: an object then 100 wide, set to
  // 250, gets scaleX 2.5. One with no width keeps scale 1 instead of dividing by zero.
  setScaleX(1.0);
  const double actual = width();
  if (actual != 0.0) setScaleX(value / actual);
}

double DisplayObject::height() const {
  auto* self = const_cast<DisplayObject*>(this);
  return self->getBounds(parent_, Ref<Rectangle>(&helperRect()))->height;
}

void DisplayObject::setHeight(double value) {
  setScaleY(1.0);
  const double actual = height();
  if (actual != 0.0) setScaleY(value / actual);
}

// Normalizes before comparing, so the value is held against the form in which the field is stored.
// An unchanged value leaves the flag alone, which also preserves a matrix set directly.
#define PLACEMENT_SETTER(Name, field, normalize) \
  void DisplayObject::Name(double value) {       \
    value = normalize(value);                    \
    if (field != value) {                        \
      field = value;                             \
      orientationChanged_ = true;                \
    }                                            \
  }
#define AS_IS(v) (v)
PLACEMENT_SETTER(setX, x_, AS_IS)
PLACEMENT_SETTER(setY, y_, AS_IS)
PLACEMENT_SETTER(setPivotX, pivotX_, AS_IS)
PLACEMENT_SETTER(setPivotY, pivotY_, AS_IS)
PLACEMENT_SETTER(setScaleX, scaleX_, AS_IS)
PLACEMENT_SETTER(setScaleY, scaleY_, AS_IS)
PLACEMENT_SETTER(setSkewX, skewX_, normalizeAngle)
PLACEMENT_SETTER(setSkewY, skewY_, normalizeAngle)
PLACEMENT_SETTER(setRotation, rotation_, normalizeAngle)
#undef AS_IS
#undef PLACEMENT_SETTER

void DisplayObject::setAlpha(double value) {
  alpha_ = value < 0 ? 0 : value > 1 ? 1 : value;
}

Value DisplayObject::nameProperty() const {
  return name_ ? Value(*name_) : Value(nullptr);
}

void DisplayObject::setNameProperty(const Value& value) {
  // Both null and undefined clear the name; an empty string remains a name.
  name_ = value.isNullish() ? std::nullopt : std::optional(value.toString());
}

Ref<Matrix> DisplayObject::matrixProperty() const {
  // The cast is for the lazy rebuild, which changes the cache but not the placement.
  return const_cast<DisplayObject*>(this)->transformationMatrix();
}

DisplayObject* DisplayObject::base() {
  DisplayObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

DisplayObject* DisplayObject::root() {
  // Finds the ancestor, or the object itself, that sits directly on a stage. The result is null
  // off the stage and for the stage itself, which has no parent.
  for (DisplayObject* o = this; o; o = o->parent_) {
    if (dynamic_cast<Stage*>(o->parent_)) return o;
  }
  return nullptr;
}

Stage* DisplayObject::stage() {
  return dynamic_cast<Stage*>(base());
}

void DisplayObject::setParent(DisplayObjectContainer* value) {
  // Starts at the new parent itself, so adding an object to itself is caught as well. The check
  // runs before parent_ changes, and the loops that climb to the top rely on it to end. Null
  // detaches the object.
  for (DisplayObject* o = value; o; o = o->parent_) {
    if (o == this) {
      runtime::raise<runtime::ArgumentError>(
          "An object cannot be added as a child to itself or one of its children (or children's "
          "children, etc.)");
    }
  }
  parent_ = value;
}

bool DisplayObject::canBubble() const {
  return true;
}

// Bubbling climbs the parent links and ends at the topmost object, whose parent is null.
events::EventDispatcher* DisplayObject::bubbleParent() const {
  return parent_;
}

}  // namespace engine::display
