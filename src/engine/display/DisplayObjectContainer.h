#pragma once

#include <functional>
#include <vector>

#include "engine/display/DisplayObject.h"

namespace engine::display {

// An abstract node with an ordered list of children: the first is drawn first, hit tests run
// front to back. Joins and departures are announced with "added"/"removed" (bubbling) and, on
// a stage, "addedToStage"/"removedFromStage" to the whole subtree.
class DisplayObjectContainer : public DisplayObject {
  RUNTIME_CLASS
 public:
  ~DisplayObjectContainer() override;

  // Disposes every child, last first; the children stay listed.
  void dispose() override;
  runtime::Ref<Rectangle> getBounds(DisplayObject* targetSpace,
                                    runtime::Ref<Rectangle> resultRect = nullptr) override;
  DisplayObject* hitTest(const Point& localPoint, bool forTouch = false) override;
  void render(core::RenderSupport& support, double parentAlpha) override;

  DisplayObject* addChild(DisplayObject* child);
  virtual DisplayObject* addChildAt(DisplayObject* child, int index);
  runtime::Ref<DisplayObject> removeChild(DisplayObject* child, bool dispose = false);
  virtual runtime::Ref<DisplayObject> removeChildAt(int index, bool dispose = false);
  void removeChildren(int beginIndex = 0, int endIndex = -1, bool dispose = false);
  DisplayObject* getChildAt(int index) const;
  // A null name finds the first child without a name.
  DisplayObject* getChildByName(const std::optional<std::string>& name) const;
  int getChildIndex(const DisplayObject* child) const;
  void setChildIndex(DisplayObject* child, int index);
  void swapChildren(DisplayObject* child1, DisplayObject* child2);
  void swapChildrenAt(int index1, int index2);
  // Stable; a comparison answer of 0 or less keeps the first before the second.
  void sortChildren(const std::function<double(DisplayObject*, DisplayObject*)>& compare);
  bool contains(const DisplayObject* child) const;
  int numChildren() const { return static_cast<int>(children_.size()); }

  // Delivers a non-bubbling event to every object of the subtree listening for its type, the
  // receivers fixed before the first listener runs.
  void broadcastEvent(events::Event& event);
  void broadcastEventWith(const std::string& type, runtime::Value data = nullptr);
  // Appends, in pre-order, object and every descendant with its own listener for the type.
  virtual void getChildEventListeners(DisplayObject* object, const std::string& eventType,
                                      std::vector<runtime::Ref<DisplayObject>>& listeners);

 protected:
  DisplayObjectContainer() = default;

 private:
  std::vector<runtime::Ref<DisplayObject>> children_;
};

}  // namespace engine::display
