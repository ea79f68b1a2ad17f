/*
 * Keeps an ordered list of counted references to children, with parent links that mirror it, and
 * passes disposal, bounds, hit tests, drawing and broadcasts down the tree. Adding and removing
 * funnel into addChildAt and removeChildAt, which update list and parent link and dispatch the
 * events; reordering touches only the list and dispatches nothing. Listeners run in the middle of
 * these changes, so both methods hold the child by reference, and removal looks up its position
 * again. A broadcast first gathers its receivers into a list shared with nested broadcasts, then
 * dispatches from it.
 */
#include "engine/display/DisplayObjectContainer.h"

#include <algorithm>
#include <limits>

#include "engine/core/RenderSupport.h"
#include "engine/events/Event.h"
#include "engine/filters/FragmentFilter.h"
#include "engine/utils/MatrixUtil.h"
#include "runtime/core/Error.h"

namespace engine::display {

using platform::geom::Matrix;
using platform::geom::Point;
using platform::geom::Rectangle;
using runtime::Ref;

RUNTIME_DEFINE_CLASS(DisplayObjectContainer, "engine.display::DisplayObjectContainer",
                     c.base<DisplayObject>().accessor("numChildren",
                                                      &DisplayObjectContainer::numChildren))

namespace {

[[noreturn]] void invalidIndex() {
  runtime::raise<runtime::RangeError>("Invalid child index");
}

[[noreturn]] void notAChild() {
  runtime::raise<runtime::ArgumentError>("Not a child of this container");
}

// One matrix and one point serve every getBounds and hitTest call in this file, nested ones
// included. Their values must be read or copied before calling into a child, which may overwrite
// them.
Matrix& helperMatrix() {
  static Ref<Matrix> m = runtime::make<Matrix>();
  return *m;
}

Point& helperPoint() {
  static Ref<Point> p = runtime::make<Point>();
  return *p;
}

// Receivers of the running broadcasts, stacked by nesting.
std::vector<Ref<DisplayObject>>& broadcastListeners() {
  static std::vector<Ref<DisplayObject>> list;
  return list;
}

}  // namespace

DisplayObjectContainer::~DisplayObjectContainer() {
  for (auto& child : children_) {
    // A child can outlive the container through a reference held elsewhere, so its link back is
    // cleared. One that names another parent by now keeps it.
    if (child->parent() == this) child->setParent(nullptr);
  }
}

void DisplayObjectContainer::dispose() {
  for (int i = numChildren() - 1; i >= 0; --i) children_[i]->dispose();
  DisplayObject::dispose();
}

DisplayObject* DisplayObjectContainer::addChild(DisplayObject* child) {
  return addChildAt(child, numChildren());
}

DisplayObject* DisplayObjectContainer::addChildAt(DisplayObject* child, int index) {
  const int n = numChildren();
  if (index < 0 || index > n) invalidIndex();
  // Leaving the old parent drops that parent's reference, which could be the last one.
  Ref<DisplayObject> keep(child);
  if (child->parent() == this) {
    // A child already here is only moved: no events, and an index equal to the child count ends up
    // as the last place.
    setChildIndex(child, index);
    return child;
  }
  // Walks from this container up to the root. Meeting the child on the way means it is the
  // container itself or an ancestor, and adding it would close a loop that upward walks such as
  // contains() could never leave.
  for (DisplayObject* o = this; o; o = o->parent()) {
    if (o == child) {
      runtime::raise<runtime::ArgumentError>(
          "An object cannot be added as a child to itself or one of its children (or children's "
          "children, etc.)");
    }
  }
  child->removeFromParent();
  // Listeners run by the removal may have shortened this list since the range check, so the index
  // is capped at the current end.
  index = std::min(index, numChildren());
  if (index == numChildren())
    children_.push_back(keep);
  else
    children_.insert(children_.begin() + index, keep);
  // The parent is set before the event so that "added" can bubble from the child through this
  // container and its ancestors.
  child->setParent(this);
  child->dispatchEventWith(events::Event::ADDED, true);
  // The stage is asked for only after "added" has run. A container passes the news on to its whole
  // subtree, while a plain object has only itself to notify.
  if (stage()) {
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(child)) {
      container->broadcastEventWith(events::Event::ADDED_TO_STAGE);
    } else {
      child->dispatchEventWith(events::Event::ADDED_TO_STAGE);
    }
  }
  return child;
}

Ref<DisplayObject> DisplayObjectContainer::removeChild(DisplayObject* child, bool dispose) {
  const int index = getChildIndex(child);
  // An object that isn't a child is no error here: it is handed back untouched, and not disposed
  // even if dispose is true.
  if (index != -1) return removeChildAt(index, dispose);
  return Ref<DisplayObject>(child);
}

Ref<DisplayObject> DisplayObjectContainer::removeChildAt(int index, bool dispose) {
  if (index < 0 || index >= numChildren()) invalidIndex();
  Ref<DisplayObject> child = children_[index];
  // Both events go out while the child is still listed and linked, so "removed" bubbles through
  // the old ancestors and listeners can still see where the child was.
  child->dispatchEventWith(events::Event::REMOVED, true);
  if (stage()) {
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(child.get())) {
      container->broadcastEventWith(events::Event::removedFromStage());
    } else {
      child->dispatchEventWith(events::Event::removedFromStage());
    }
  }
  child->setParent(nullptr);
  // Listeners may have reordered the list or taken the child out already, so it is searched for
  // again instead of being erased at the old index.
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) children_.erase(it);
  if (dispose) child->dispose();
  return child;
}

void DisplayObjectContainer::removeChildren(int beginIndex, int endIndex, bool dispose) {
  if (endIndex < 0 || endIndex >= numChildren()) endIndex = numChildren() - 1;
  // Each removal moves the later children down by one, so the same index is removed repeatedly.
  // With five children and the range 1 to 3, index 1 is removed three times, leaving the original
  // first and last. On an empty container endIndex becomes -1 and a begin of 0 removes nothing.
  for (int i = beginIndex; i <= endIndex; ++i) removeChildAt(beginIndex, dispose);
}

DisplayObject* DisplayObjectContainer::getChildAt(int index) const {
  if (index < 0 || index >= numChildren()) invalidIndex();
  return children_[index].get();
}

DisplayObject* DisplayObjectContainer::getChildByName(
    const std::optional<std::string>& name) const {
  for (const auto& child : children_) {
    if (child->name() == name) return child.get();
  }
  return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
  for (size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].get() == child) return static_cast<int>(i);
  }
  return -1;
}

void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
  const int old = getChildIndex(child);
  if (old == index) return;
  if (old == -1) notAChild();
  Ref<DisplayObject> keep = children_[old];
  children_.erase(children_.begin() + old);
  // The index counts places after the child is taken out, and is clamped, not rejected. Moving the
  // first of three children to 3 leaves two in the list, so 3 becomes 2 and the child lands last.
  const int at = std::clamp(index, 0, numChildren());
  children_.insert(children_.begin() + at, keep);
}

void DisplayObjectContainer::swapChildren(DisplayObject* child1, DisplayObject* child2) {
  const int index1 = getChildIndex(child1), index2 = getChildIndex(child2);
  if (index1 == -1 || index2 == -1) notAChild();
  swapChildrenAt(index1, index2);
}

void DisplayObjectContainer::swapChildrenAt(int index1, int index2) {
  // Called only for the range check, since the swap below indexes the vector directly.
  getChildAt(index1);
  getChildAt(index2);
  std::swap(children_[index1], children_[index2]);
}

void DisplayObjectContainer::sortChildren(
    const std::function<double(DisplayObject*, DisplayObject*)>& compare) {
  // "left first unless compare(left, right) > 0 or NaN" is exactly a stable sort on "right
  // strictly before left"; NaN answers count as "right first" like positive ones.
  std::stable_sort(children_.begin(), children_.end(),
                   [&](const Ref<DisplayObject>& a, const Ref<DisplayObject>& b) {
                     return !(compare(b.get(), a.get()) <= 0);
                   });
}

bool DisplayObjectContainer::contains(const DisplayObject* child) const {
  // Climbs from the object instead of searching the subtree, so the cost is its depth. The
  // container contains itself, and null gives false.
  for (const DisplayObject* o = child; o; o = o->parent()) {
    if (o == this) return true;
  }
  return false;
}

Ref<Rectangle> DisplayObjectContainer::getBounds(DisplayObject* targetSpace,
                                                 Ref<Rectangle> result) {
  if (!result) result = runtime::make<Rectangle>();
  const int n = numChildren();
  if (n == 0) {
    // Without children the bounds are an empty rectangle at the container's own origin, expressed
    // in the target space.
    getTransformationMatrix(targetSpace, Ref<Matrix>(&helperMatrix()));
    utils::MatrixUtil::transformCoords(helperMatrix(), 0, 0, helperPoint());
    result->setTo(helperPoint().x, helperPoint().y, 0, 0);
    return result;
  }
  if (n == 1) return children_[0]->getBounds(targetSpace, result);
  // The extremes start inverted so that the first child replaces all four. They are kept in locals
  // because result is reused as scratch space for each child's bounds.
  double minX = std::numeric_limits<double>::max(), maxX = -minX, minY = minX, maxY = -minX;
  for (int i = 0; i < n; ++i) {
    children_[i]->getBounds(targetSpace, result);
    minX = std::min(minX, result->x);
    maxX = std::max(maxX, result->right());
    minY = std::min(minY, result->y);
    maxY = std::max(maxY, result->bottom());
  }
  result->setTo(minX, minY, maxX - minX, maxY - minY);
  return result;
}

DisplayObject* DisplayObjectContainer::hitTest(const Point& localPoint, bool forTouch) {
  if (forTouch && (!visible() || !touchable())) return nullptr;
  // Copied out because localPoint may be the shared helper point, passed in by a parent container,
  // which the loop overwrites for each child.
  const double x = localPoint.x, y = localPoint.y;
  // Last child first, since it is drawn on top; the first hit wins. A container is never a target
  // itself here, so a miss on all children gives null.
  for (int i = numChildren() - 1; i >= 0; --i) {
    DisplayObject* child = children_[i].get();
    getTransformationMatrix(child, Ref<Matrix>(&helperMatrix()));
    utils::MatrixUtil::transformCoords(helperMatrix(), x, y, helperPoint());
    if (DisplayObject* target = child->hitTest(helperPoint(), forTouch)) return target;
  }
  return nullptr;
}

void DisplayObjectContainer::render(core::RenderSupport& support, double parentAlpha) {
  const double alpha = parentAlpha * this->alpha();
  const int n = numChildren();
  const BlendModeId blendMode = support.blendModeId();
  // Children appended while drawing wait for the next call, and the second test keeps the index
  // valid if the list shrinks.
  for (int i = 0; i < n && i < numChildren(); ++i) {
    DisplayObject* child = children_[i].get();
    if (!child->hasVisibleArea()) continue;
    support.pushMatrix();
    support.transformMatrix(*child);
    support.setBlendModeId(child->blendModeId());
    if (filters::FragmentFilter* filter = child->filter())
      filter->render(*child, support, alpha);
    else
      child->render(support, alpha);
    // Blend mode and matrix are put back after each child, so siblings start from the container's
    // state.
    support.setBlendModeId(blendMode);
    support.popMatrix();
  }
}

void DisplayObjectContainer::broadcastEvent(events::Event& event) {
  if (event.bubbles()) {
    runtime::raise<runtime::ArgumentError>("Broadcast of bubbling events is prohibited");
  }
  auto& listeners = broadcastListeners();
  const size_t fromIndex = listeners.size();
  // The list goes back to its start mark however the broadcast ends.
  struct Shrink {
    std::vector<Ref<DisplayObject>>& list;
    size_t mark;
    ~Shrink() { list.resize(mark); }
  } shrink{listeners, fromIndex};
  getChildEventListeners(this, event.type(), listeners);
  const size_t toIndex = listeners.size();
  for (size_t i = fromIndex; i < toIndex; ++i) {
    // Indexing and a local reference are needed because a listener may start another broadcast,
    // which appends to the same vector and can reallocate it. If this one holds entries 0 to 2, a
    // nested one with two receivers uses 3 and 4 and then cuts the list back to three.
    Ref<DisplayObject> receiver = listeners[i];
    receiver->dispatchEvent(event);
  }
}

void DisplayObjectContainer::broadcastEventWith(const std::string& type, runtime::Value data) {
  // The destructor hands the event back to the pool even when a listener throws.
  struct PoolReturn {
    Ref<events::Event> event;
    ~PoolReturn() { events::Event::toPool(std::move(event)); }
  } lease{events::Event::fromPool(type, false, std::move(data))};
  broadcastEvent(*lease.event);
}

void DisplayObjectContainer::getChildEventListeners(DisplayObject* object,
                                                    const std::string& eventType,
                                                    std::vector<Ref<DisplayObject>>& listeners) {
  if (object->hasEventListener(eventType)) listeners.emplace_back(object);
  if (auto* container = dynamic_cast<DisplayObjectContainer*>(object)) {
    for (const auto& child : container->children_) {
      getChildEventListeners(child.get(), eventType, listeners);
    }
  }
}

}  // namespace engine::display
