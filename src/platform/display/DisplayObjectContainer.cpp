/*
 * Keeps an ordered child list and the children's parent pointers in step, although event listeners
 * may run in the middle of a change. Adding takes the child from its old parent, inserts it, sets
 * its parent and then sends events; removal sends its events first and detaches afterwards.
 * Because a listener can alter the list, positions are looked up or limited again after events.
 * Drawing walks the list forwards and mouse picking walks it backwards, while bounds and hit tests
 * use the children's matrices to pass between child and container space.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>

#include "runtime/core/Error.h"

namespace platform::display {

using events::Event;
using runtime::make;
using runtime::Ref;

// Children can outlive the container through other references, so their parent pointers are
// cleared here or they would still point to the destroyed object.
DisplayObjectContainer::~DisplayObjectContainer() {
  for (auto& c : children_) c->setParent(nullptr);
}

int DisplayObjectContainer::indexOf(const DisplayObject* child) const {
  for (size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].get() == child) return static_cast<int>(i);
  }
  return -1;
}

// The limit is inclusive: insertion passes numChildren(), access to an existing child passes
// numChildren() - 1. For an empty list the latter is -1, which rejects all indexes.
void DisplayObjectContainer::checkIndex(int index, int limit) const {
  if (index < 0 || index > limit) {
    runtime::raise<runtime::RangeError>("Error #2006: The supplied index is out of bounds.", 2006);
  }
}

Ref<DisplayObject> DisplayObjectContainer::addChild(const Ref<DisplayObject>& child) {
  int index = numChildren();
  // A child already in this list is only moved, so the last valid position is one lower: with 3
  // children, re-adding one asks for index 2, since 3 would fail the range check in setChildIndex.
  if (child && child->parent() == this) --index;
  return addChildAt(child, index);
}

Ref<DisplayObject> DisplayObjectContainer::addChildAt(const Ref<DisplayObject>& child, int index) {
  if (!child)
    runtime::raise<runtime::TypeError>("Error #2007: Parameter child must be non-null.", 2007);
  if (child.get() == this) {
    runtime::raise<runtime::ArgumentError>(
        "Error #2024: An object cannot be added as a child of itself.", 2024);
  }
  // Walks up the ancestors to keep the tree free of cycles, which would make the parent walks and
  // the recursive drawing endless. It runs before anything is changed, so a rejected call leaves
  // both lists as they were.
  for (const DisplayObject* p = parent(); p; p = p->parent()) {
    if (p == child.get()) {
      runtime::raise<runtime::ArgumentError>(
          "Error #2150: An object cannot be added as a child to one of it's children (or "
          "children's children, etc.).",
          2150);
    }
  }
  if (child->parent() == this) {
    setChildIndex(child, index);
    return child;
  }
  checkIndex(index, numChildren());
  // Keeps the object alive while the old parent gives up its own reference.
  Ref<DisplayObject> keep = child;
  if (child->parent()) child->parent()->removeChild(child);
  index = std::min(index, numChildren());  // listeners of the removal may have changed the list
  children_.insert(children_.begin() + index, child);
  child->setParent(this);
  child->dispatchEvent(make<Event>(Event::ADDED, true));
  // A listener of the added event may already have moved the child elsewhere, in which case the
  // stage event is not sent from here.
  if (child->parent() == this && stage()) notifyStage(*child, Event::ADDED_TO_STAGE);
  invalidate();
  return child;
}

Ref<DisplayObject> DisplayObjectContainer::removeChild(const Ref<DisplayObject>& child) {
  if (!child)
    runtime::raise<runtime::TypeError>("Error #2007: Parameter child must be non-null.", 2007);
  int index = indexOf(child.get());
  if (index < 0) {
    runtime::raise<runtime::ArgumentError>(
        "Error #2025: The supplied DisplayObject must be a child of the caller.", 2025);
  }
  return removeChildAt(index);
}

// Both events go out while the child is still in the list with its parent set, so listeners can
// see where it was.
Ref<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
  checkIndex(index, numChildren() - 1);
  Ref<DisplayObject> child = children_[static_cast<size_t>(index)];
  child->dispatchEvent(make<Event>(Event::REMOVED, true));
  if (stage()) notifyStage(*child, Event::REMOVED_FROM_STAGE);
  // Listeners may have removed or reordered children, so the old index is no longer reliable. If
  // the child is already gone, nothing is left to detach.
  int now = indexOf(child.get());
  if (now >= 0) detach(now);
  return child;
}

void DisplayObjectContainer::detach(int index) {
  invalidate();
  // The parent is cleared before the erase, after which this index would name the next child or
  // lie past the end.
  children_[static_cast<size_t>(index)]->setParent(nullptr);
  children_.erase(children_.begin() + index);
}

// Both ends are inclusive, and a too large endIndex is cut to the last child, so the defaults
// empty the list. A negative endIndex raises a RangeError, but an empty list with beginIndex 0
// returns quietly.
void DisplayObjectContainer::removeChildren(int beginIndex, int endIndex) {
  endIndex = std::min(endIndex, numChildren() - 1);
  if (numChildren() == 0 && beginIndex == 0) return;
  checkIndex(beginIndex, numChildren() - 1);
  checkIndex(endIndex, numChildren() - 1);
  // Going backwards keeps the lower indexes valid: for 1 to 3 of five children it removes 3, 2, 1
  // and leaves the first and last. The test against numChildren() ends the loop if listeners have
  // shortened the list below i.
  for (int i = endIndex; i >= beginIndex && i < numChildren(); --i) removeChildAt(i);
}

Ref<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
  checkIndex(index, numChildren() - 1);
  return children_[static_cast<size_t>(index)];
}

Ref<DisplayObject> DisplayObjectContainer::getChildByName(const std::string& name) const {
  for (const auto& c : children_) {
    if (c->name() == name) return c;
  }
  return nullptr;
}

// A null child is not found in the list and so raises the same error as a stranger.
int DisplayObjectContainer::getChildIndex(const Ref<DisplayObject>& child) const {
  int index = indexOf(child.get());
  if (index < 0) {
    runtime::raise<runtime::ArgumentError>(
        "Error #2025: The supplied DisplayObject must be a child of the caller.", 2025);
  }
  return index;
}

// The index is the child's final position, counted after it has been taken out: moving A to 2 in
// A, B, C, D gives B, C, A, D. No events are sent, since the parent does not change.
void DisplayObjectContainer::setChildIndex(const Ref<DisplayObject>& child, int index) {
  int from = getChildIndex(child);
  checkIndex(index, numChildren() - 1);
  if (from == index) return;
  // The argument may refer to the very list slot that is erased next, so the insertion uses this
  // copy.
  Ref<DisplayObject> keep = child;
  children_.erase(children_.begin() + from);
  children_.insert(children_.begin() + index, keep);
  invalidate();
}

bool DisplayObjectContainer::contains(const Ref<DisplayObject>& child) const {
  for (const DisplayObject* o = child.get(); o; o = o->parent()) {
    if (o == this) return true;
  }
  return false;
}

// Goes depth first, telling a container before its children. The extra reference keeps root alive
// even if a listener drops it from the tree.
void DisplayObjectContainer::notifyStage(DisplayObject& root, const char* type) {
  Ref<DisplayObject> keep(&root);
  root.dispatchEvent(make<Event>(type));
  auto* container = dynamic_cast<DisplayObjectContainer*>(&root);
  if (!container) return;
  // The list may change while listeners run: walk a copy.
  std::vector<Ref<DisplayObject>> copy = container->children_;
  for (auto& c : copy) notifyStage(*c, type);
}

void DisplayObjectContainer::renderContent(cairo_t* cr) const {
  renderOwnContent(cr);
  for (const auto& c : children_) c->render(cr);
}

bool DisplayObjectContainer::contentChanged() const {
  return std::any_of(children_.begin(), children_.end(), [](const Ref<DisplayObject>& c) {
    return c->visible() && c->contentChanged();
  });
}

void DisplayObjectContainer::accumulateBounds(const cairo_matrix_t& m, double& x0, double& y0,
                                              double& x1, double& y1, bool& any) const {
  DisplayObject::accumulateBounds(m, x0, y0, x1, y1, any);
  for (const auto& c : children_) {
    cairo_matrix_t local = c->localMatrix();
    cairo_matrix_t cm;
    // Cairo applies the first matrix first, so a point goes from child space to this container's
    // space and then through m. The box and the any flag are shared by the whole recursion.
    cairo_matrix_multiply(&cm, &local, &m);
    c->accumulateBounds(cm, x0, y0, x1, y1, any);
  }
}

bool DisplayObjectContainer::subtreeContains(double localX, double localY, bool shapeFlag) const {
  if (contentContains(localX, localY, shapeFlag)) return true;
  for (const auto& c : children_) {
    if (!c->visible()) continue;
    cairo_matrix_t inv = c->localMatrix();
    // A matrix that cannot be inverted, such as one with zero scale, flattens the child to no
    // area, so the child cannot be hit.
    if (cairo_matrix_invert(&inv) != CAIRO_STATUS_SUCCESS) continue;
    double x = localX, y = localY;
    cairo_matrix_transform_point(&inv, &x, &y);
    if (c->subtreeContains(x, y, shapeFlag)) return true;
  }
  return false;
}

// The point is in global coordinates, as the inverted globalMatrix() at the end shows. Children
// are tried from the topmost down, and the container's own content comes last because it is drawn
// below them.
InteractiveObject* DisplayObjectContainer::pickTarget(double x, double y) {
  if (!visible()) return nullptr;
  bool hitChild = false;
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    DisplayObject& c = **it;
    if (!c.visible() || !c.hitTestPoint(x, y, true)) continue;
    // A shape or bitmap belongs to its container, and so does everything when the container
    // keeps its children from being targets.
    if (!c.isInteractive() || !mouseChildren_) {
      if (mouseEnabled()) return this;
      // With mouseEnabled off this child is passed over without setting hitChild, and the search
      // goes on below it.
      continue;
    }
    if (InteractiveObject* t = c.pickTarget(x, y)) return t;
    hitChild = true;  // a child that is no target itself lets objects below it take the event
  }
  if (!mouseEnabled()) return nullptr;
  if (hitChild) return this;
  cairo_matrix_t inv = globalMatrix();
  // The own content is tested in local coordinates, so without an inverse there is no hit.
  if (cairo_matrix_invert(&inv) != CAIRO_STATUS_SUCCESS) return nullptr;
  cairo_matrix_transform_point(&inv, &x, &y);
  return contentContains(x, y, true) ? this : nullptr;
}

RUNTIME_DEFINE_CLASS(DisplayObjectContainer, "platform.display::DisplayObjectContainer",
                     c.base<InteractiveObject>()
                         .accessor("numChildren", &DisplayObjectContainer::numChildren)
                         .accessor("mouseChildren", &DisplayObjectContainer::mouseChildren,
                                   &DisplayObjectContainer::setMouseChildren)
                         .method("addChild", &DisplayObjectContainer::addChild)
                         .method("addChildAt", &DisplayObjectContainer::addChildAt)
                         .method("removeChild", &DisplayObjectContainer::removeChild)
                         .method("removeChildAt", &DisplayObjectContainer::removeChildAt)
                         .method("removeChildren", &DisplayObjectContainer::removeChildren)
                         .method("getChildAt", &DisplayObjectContainer::getChildAt)
                         .method("getChildByName", &DisplayObjectContainer::getChildByName)
                         .method("getChildIndex", &DisplayObjectContainer::getChildIndex)
                         .method("setChildIndex", &DisplayObjectContainer::setChildIndex)
                         .method("contains", &DisplayObjectContainer::contains))

}  // namespace platform::display
