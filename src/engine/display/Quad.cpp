/*
 * Stores four corners in a vertex store and maintains a flag telling whether colour or alpha needs
 * blending in. The vertex setters write the store, call onVertexDataChanged and then work the flag
 * out again. Drawing hands the quad to the render state, and batches pull its vertices through the
 * two copy methods. The fast paths of getBounds rely on vertex 3 holding the width and height.
 */
#include "engine/display/Quad.h"

#include "engine/core/RenderSupport.h"
#include "engine/display/DisplayObjectContainer.h"

namespace engine::display {

using platform::geom::Matrix;
using platform::geom::Point;
using platform::geom::Rectangle;
using runtime::Ref;

RUNTIME_DEFINE_CLASS(Quad, "engine.display::Quad",
                     c.base<DisplayObject>()
                         .factory<double, double, uint32_t, bool>()
                         .accessor("color", &Quad::color, &Quad::setColor)
                         .accessor("tinted", &Quad::tinted)
                         .accessor("premultipliedAlpha", &Quad::premultipliedAlpha))

namespace {

Matrix& helperMatrix() {
  static Ref<Matrix> m = runtime::make<Matrix>();
  return *m;
}

Point& helperPoint() {
  static Ref<Point> p = runtime::make<Point>();
  return *p;
}

}  // namespace

Quad::Quad(double width, double height, uint32_t color, bool premultipliedAlpha)
    : tinted_(color != 0xffffff),
      vertexData_(runtime::make<utils::VertexData>(4, premultipliedAlpha)) {
  vertexData_->setPosition(1, width, 0);
  vertexData_->setPosition(2, 0, height);
  vertexData_->setPosition(3, width, height);
  vertexData_->setUniformColor(color);
  // Virtual dispatch inside a constructor stops at the class being built, so this runs Quad's own
  // empty hook and not a subclass's override.
  onVertexDataChanged();
}

void Quad::setVertexColor(int vertexID, uint32_t color) {
  vertexData_->setColor(vertexID, color);
  onVertexDataChanged();
  // One white vertex does not make the quad untinted, so the store is asked about its other
  // vertices too.
  tinted_ = color != 0xffffff || vertexData_->tinted();
}

void Quad::setVertexAlpha(int vertexID, double alpha) {
  vertexData_->setAlpha(vertexID, alpha);
  onVertexDataChanged();
  tinted_ = alpha != 1.0 || vertexData_->tinted();
}

void Quad::setColor(uint32_t value) {
  for (int i = 0; i < 4; ++i) setVertexColor(i, value);
  // setVertexColor leaves the object's own alpha out of the flag, so it is added here once all
  // four vertices are written.
  tinted_ = value != 0xffffff || alpha() != 1.0 || vertexData_->tinted();
}

void Quad::setAlpha(double value) {
  DisplayObject::setAlpha(value);
  tinted_ = value < 1.0 || vertexData_->tinted();
}

void Quad::copyVertexDataTo(utils::VertexData& target, int targetVertexID) {
  vertexData_->copyTo(target, targetVertexID);
}

void Quad::copyVertexDataTransformedTo(utils::VertexData& target, int targetVertexID,
                                       const Matrix* matrix) {
  vertexData_->copyTransformedTo(target, targetVertexID, matrix, 0, 4);
}

Ref<Rectangle> Quad::getBounds(DisplayObject* targetSpace, Ref<Rectangle> result) {
  if (!result) result = runtime::make<Rectangle>();
  if (targetSpace == this) {
    vertexData_->getPosition(3, helperPoint());
    result->setTo(0, 0, helperPoint().x, helperPoint().y);
  } else if (targetSpace == parent() && rotation() == 0 && skewX() == 0 && skewY() == 0) {
    // Without rotation or skew the box stays axis-aligned, so scaling and moving it needs no
    // matrix.
    const double sx = scaleX(), sy = scaleY();
    vertexData_->getPosition(3, helperPoint());
    result->setTo(x() - pivotX() * sx, y() - pivotY() * sy, helperPoint().x * sx,
                  helperPoint().y * sy);
    // A negative scale mirrors the box: with x 10, pivot 0, width 20 and scale -1 the width -20
    // becomes 20 and x becomes -10.
    if (sx < 0) {
      result->width *= -1;
      result->x -= result->width;
    }
    if (sy < 0) {
      result->height *= -1;
      result->y -= result->height;
    }
  } else {
    getTransformationMatrix(targetSpace, Ref<Matrix>(&helperMatrix()));
    vertexData_->getBounds(*result, &helperMatrix(), 0, 4);
  }
  return result;
}

void Quad::render(core::RenderSupport& support, double parentAlpha) {
  support.batchQuad(*this, parentAlpha);
}

}  // namespace engine::display
