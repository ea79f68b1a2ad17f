#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "platform/events/EventDispatcher.h"
#include "platform/filters/BitmapFilter.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace platform::display {

class DisplayObjectContainer;
class InteractiveObject;
class Stage;

// A node of the native display list: its place, scale, rotation (degrees), alpha and
// visibility, drawn with Cairo into the native overlay. Events flow through the parents.
class DisplayObject : public events::EventDispatcher {
  RUNTIME_CLASS
 public:
  DisplayObject();
  ~DisplayObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  double x() const { return x_; }
  void setX(double v);
  double y() const { return y_; }
  void setY(double v);
  double scaleX() const { return scaleX_; }
  void setScaleX(double v);
  double scaleY() const { return scaleY_; }
  void setScaleY(double v);
  // Degrees, kept within -180 .. 180.
  double rotation() const { return rotation_; }
  void setRotation(double v);
  double alpha() const { return alpha_; }
  void setAlpha(double v);
  bool visible() const { return visible_; }
  void setVisible(bool v);
  // Size of the bounds in the parent's space; setting it changes the scale.
  double width() const;
  virtual void setWidth(double v);
  double height() const;
  virtual void setHeight(double v);

  // Copies of the filters drawn over this object, in order; setting stores copies too, and a
  // null list removes them.
  runtime::Ref<runtime::Array> filters() const;
  void setFilters(const runtime::Ref<runtime::Array>& list);

  DisplayObjectContainer* parent() const { return parent_; }
  // The stage this object is on, or null.
  Stage* stage() const;
  DisplayObject* root() const;

  // The local transform (a copy); setting it takes position, scale and rotation from it.
  runtime::Ref<geom::Matrix> transformMatrix() const;
  void setTransformMatrix(const runtime::Ref<geom::Matrix>& m);
  runtime::Ref<geom::Matrix> concatenatedMatrix() const;

  runtime::Ref<geom::Point> localToGlobal(const runtime::Ref<geom::Point>& p) const;
  runtime::Ref<geom::Point> globalToLocal(const runtime::Ref<geom::Point>& p) const;
  // Bounds in `targetSpace` (the stage's space when null); strokes included.
  runtime::Ref<geom::Rectangle> getBounds(const DisplayObject* targetSpace) const;
  // Whether the stage point touches this object: its bounds, or with `shapeFlag` its drawn
  // shapes and those of its children.
  bool hitTestPoint(double x, double y, bool shapeFlag = false) const;
  bool hitTestObject(const runtime::Ref<DisplayObject>& other) const;

  // Cairo matrices of the local and the stage transform.
  cairo_matrix_t localMatrix() const;
  cairo_matrix_t globalMatrix() const;

  // Draws this object, transformed and with its alpha, into `cr` (set up for the parent space).
  void render(cairo_t* cr) const;
  // Draws the content only, in own coordinates, without own transform and alpha.
  virtual void renderContent(cairo_t* cr) const = 0;
  // Draws the content through the filters, in own coordinates, without own transform and alpha.
  void renderFiltered(cairo_t* cr) const;
  // Own content (not children) extents in own space; false when there is none.
  virtual bool contentExtents(double& x0, double& y0, double& x1, double& y1) const;
  // Whether the local point lies on the own content (not children).
  virtual bool contentContains(double x, double y, bool shapeFlag) const;
  // Whether something viewed by this subtree changed since it was last drawn (bitmap pixels).
  virtual bool contentChanged() const { return false; }

  // The object that receives a pointer event at the stage point, or null.
  virtual InteractiveObject* pickTarget(double x, double y);
  virtual bool isInteractive() const { return false; }

  // Tells the stage that the picture must be drawn again.
  void invalidate() const;

 protected:
  events::EventDispatcher* eventParent() const override;
  // Extents of the subtree in the space given by `m` (own space → target).
  virtual void accumulateBounds(const cairo_matrix_t& m, double& x0, double& y0, double& x1,
                                double& y1, bool& any) const;
  virtual bool subtreeContains(double localX, double localY, bool shapeFlag) const;

 private:
  friend class DisplayObjectContainer;
  void setParent(DisplayObjectContainer* p) { parent_ = p; }
  void setNumber(double& field, double v);
  void applyMatrix(const cairo_matrix_t& m);
  runtime::Ref<geom::Rectangle> boundsIn(const cairo_matrix_t& m) const;

  std::string name_;
  double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
  bool visible_ = true;
  DisplayObjectContainer* parent_ = nullptr;
  std::vector<runtime::Ref<filters::BitmapFilter>> filters_;
};

}  // namespace platform::display
