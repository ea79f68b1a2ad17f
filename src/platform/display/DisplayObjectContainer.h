#pragma once

#include <vector>

#include "platform/display/InteractiveObject.h"

namespace platform::display {

// A display object with an ordered list of children, the last drawn on top. Adding a child
// takes it from its old parent; "added"/"addedToStage" and "removed"/"removedFromStage" follow.
class DisplayObjectContainer : public InteractiveObject {
  RUNTIME_CLASS
 public:
  ~DisplayObjectContainer() override;

  int numChildren() const { return static_cast<int>(children_.size()); }
  runtime::Ref<DisplayObject> addChild(const runtime::Ref<DisplayObject>& child);
  // RangeError 2006 for an index outside 0 .. numChildren; ArgumentError 2024 when adding a
  // container to itself or to one of its descendants.
  runtime::Ref<DisplayObject> addChildAt(const runtime::Ref<DisplayObject>& child, int index);
  // ArgumentError 2025 when `child` is not a child of this container.
  runtime::Ref<DisplayObject> removeChild(const runtime::Ref<DisplayObject>& child);
  runtime::Ref<DisplayObject> removeChildAt(int index);
  void removeChildren(int beginIndex = 0, int endIndex = 0x7fffffff);
  runtime::Ref<DisplayObject> getChildAt(int index) const;
  // The first child of that name, or null.
  runtime::Ref<DisplayObject> getChildByName(const std::string& name) const;
  int getChildIndex(const runtime::Ref<DisplayObject>& child) const;
  void setChildIndex(const runtime::Ref<DisplayObject>& child, int index);
  // True for the container itself and all its descendants.
  bool contains(const runtime::Ref<DisplayObject>& child) const;
  const std::vector<runtime::Ref<DisplayObject>>& children() const { return children_; }

  // When false, a hit on any child makes this container the target.
  bool mouseChildren() const { return mouseChildren_; }
  void setMouseChildren(bool v) { mouseChildren_ = v; }

  void renderContent(cairo_t* cr) const override;
  bool contentChanged() const override;
  InteractiveObject* pickTarget(double x, double y) override;

 protected:
  void accumulateBounds(const cairo_matrix_t& m, double& x0, double& y0, double& x1, double& y1,
                        bool& any) const override;
  bool subtreeContains(double localX, double localY, bool shapeFlag) const override;
  // Where the own content (graphics) is drawn relative to the children: below them.
  virtual void renderOwnContent(cairo_t*) const {}

 private:
  int indexOf(const DisplayObject* child) const;
  void checkIndex(int index, int limit) const;
  void detach(int index);
  static void notifyStage(DisplayObject& root, const char* type);

  std::vector<runtime::Ref<DisplayObject>> children_;
  bool mouseChildren_ = true;
};

}  // namespace platform::display
