#pragma once

#include <optional>
#include <string>

#include "engine/display/BlendMode.h"
#include "engine/events/EventDispatcher.h"
#include "engine/filters/FragmentFilter.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace engine::core {
class RenderSupport;
}

namespace engine::display {

class DisplayObjectContainer;
class Stage;

// The abstract node of the display tree: placement relative to the parent, look, touchability,
// name and parent link. The local matrix is built lazily and stays exactly as written through
// `setTransformationMatrix` until a placement property changes. Subclasses provide `getBounds`
// and `render`. Placement and look properties are reachable by name.
class DisplayObject : public events::EventDispatcher {
  RUNTIME_CLASS
 public:
  using Matrix = platform::geom::Matrix;
  using Point = platform::geom::Point;
  using Rectangle = platform::geom::Rectangle;

  ~DisplayObject() override;

  // Disposes the filter and removes every listener (and the enter-frame registration); keeps
  // parent and properties.
  virtual void dispose();
  void removeFromParent(bool dispose = false);

  virtual runtime::Ref<Rectangle> getBounds(DisplayObject* targetSpace,
                                            runtime::Ref<Rectangle> resultRect = nullptr);
  virtual void render(core::RenderSupport& support, double parentAlpha);
  virtual DisplayObject* hitTest(const Point& localPoint, bool forTouch = false);

  // From this object's space into targetSpace's (null: the space the topmost ancestor sits in).
  runtime::Ref<Matrix> getTransformationMatrix(DisplayObject* targetSpace,
                                               runtime::Ref<Matrix> resultMatrix = nullptr);
  runtime::Ref<Point> localToGlobal(const Point& localPoint,
                                    runtime::Ref<Point> resultPoint = nullptr);
  runtime::Ref<Point> globalToLocal(const Point& globalPoint,
                                    runtime::Ref<Point> resultPoint = nullptr);
  void alignPivot(const std::string& hAlign = "center", const std::string& vAlign = "center");

  bool hasVisibleArea() const;
  // The cached matrix itself; callers must not change it.
  const runtime::Ref<Matrix>& transformationMatrix();
  void setTransformationMatrix(const runtime::Ref<Matrix>& matrix);
  runtime::Ref<Rectangle> bounds();

  void addEventListener(const std::string& type, const Listener& listener) override;
  void removeEventListener(const std::string& type, const Listener& listener) override;
  void removeEventListeners(const std::string* type = nullptr) override;
  using EventDispatcher::removeEventListeners;

  double width() const;
  virtual void setWidth(double value);
  double height() const;
  virtual void setHeight(double value);
  double x() const { return x_; }
  virtual void setX(double value);
  double y() const { return y_; }
  virtual void setY(double value);
  double pivotX() const { return pivotX_; }
  void setPivotX(double value);
  double pivotY() const { return pivotY_; }
  void setPivotY(double value);
  double scaleX() const { return scaleX_; }
  virtual void setScaleX(double value);
  double scaleY() const { return scaleY_; }
  virtual void setScaleY(double value);
  double skewX() const { return skewX_; }
  virtual void setSkewX(double value);
  double skewY() const { return skewY_; }
  virtual void setSkewY(double value);
  double rotation() const { return rotation_; }
  virtual void setRotation(double value);
  double alpha() const { return alpha_; }
  virtual void setAlpha(double value);
  bool visible() const { return visible_; }
  void setVisible(bool value) { visible_ = value; }
  bool touchable() const { return touchable_; }
  void setTouchable(bool value) { touchable_ = value; }
  const std::string& blendMode() const { return BlendMode::name(blendMode_); }
  BlendModeId blendModeId() const { return blendMode_; }
  void setBlendMode(const std::string& value) { blendMode_ = BlendMode::id(value); }
  void setBlendModeId(BlendModeId value) { blendMode_ = value; }
  // Drawn through in place of the object's own `render` by the parent container.
  filters::FragmentFilter* filter() const { return filter_.get(); }
  virtual void setFilter(const runtime::Ref<filters::FragmentFilter>& value) { filter_ = value; }
  // Null when unnamed.
  const std::optional<std::string>& name() const { return name_; }
  void setName(std::optional<std::string> value) { name_ = std::move(value); }

  DisplayObjectContainer* parent() const { return parent_; }
  DisplayObject* base();
  DisplayObject* root();
  Stage* stage();

  // Display-package internal: the container's link to its child.
  void setParent(DisplayObjectContainer* value);

 protected:
  DisplayObject();
  void markMatrixStale() { orientationChanged_ = true; }
  bool canBubble() const override;
  events::EventDispatcher* bubbleParent() const override;

 private:
  void addEnterFrameListenerToStage();
  void removeEnterFrameListenerFromStage();
  void dropEnterFrameRegistration();
  Listener stageListener(void (DisplayObject::*member)());
  // By name a missing name reads as null.
  runtime::Value nameProperty() const;
  void setNameProperty(const runtime::Value& value);
  runtime::Ref<Matrix> matrixProperty() const;

  double x_ = 0, y_ = 0, pivotX_ = 0, pivotY_ = 0, scaleX_ = 1, scaleY_ = 1;
  double skewX_ = 0, skewY_ = 0, rotation_ = 0, alpha_ = 1;
  bool visible_ = true, touchable_ = true;
  BlendModeId blendMode_ = BlendModeId::AUTO;
  std::optional<std::string> name_;
  DisplayObjectContainer* parent_ = nullptr;
  runtime::Ref<filters::FragmentFilter> filter_;
  runtime::Ref<Matrix> transformationMatrix_;
  bool orientationChanged_ = false;
};

}  // namespace engine::display
