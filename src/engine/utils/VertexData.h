#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/core/RecyclingAllocator.h"

namespace engine::utils {

// CPU store of vertices in the layout uploaded to a vertex buffer: x, y, r, g, b, a, u, v per
// vertex. Colours are stored multiplied by alpha in premultiplied mode. The store's length only
// changes through `setNumVertices` and `append`; an index outside it raises a RangeError.
class VertexData : public runtime::Object {
  RUNTIME_CLASS
 public:
  static constexpr int ELEMENTS_PER_VERTEX = 8;
  static constexpr int POSITION_OFFSET = 0;
  static constexpr int COLOR_OFFSET = 2;
  static constexpr int TEXCOORD_OFFSET = 6;

  using Matrix = platform::geom::Matrix;
  using Point = platform::geom::Point;
  using Rectangle = platform::geom::Rectangle;

  explicit VertexData(int numVertices, bool premultipliedAlpha = false);

  // A count below 0, or one running past the end, means up to the end.
  runtime::Ref<VertexData> clone(int vertexID = 0, int numVertices = -1) const;
  void copyTo(VertexData& targetData, int targetVertexID = 0, int vertexID = 0,
              int numVertices = -1) const;
  void copyTransformedTo(VertexData& targetData, int targetVertexID = 0,
                         const Matrix* matrix = nullptr, int vertexID = 0,
                         int numVertices = -1) const;
  void append(const VertexData& data);

  void setPosition(int vertexID, double x, double y);
  void getPosition(int vertexID, Point& position) const;
  void translateVertex(int vertexID, double deltaX, double deltaY);
  // This count is not cut at the end of the store.
  void transformVertex(int vertexID, const Matrix& matrix, int numVertices = 1);

  void setColor(int vertexID, uint32_t color);
  uint32_t getColor(int vertexID) const;
  // The alpha is clamped to 0.001 .. 1 first.
  void setColorAndAlpha(int vertexID, uint32_t color, double alpha);
  void setAlpha(int vertexID, double alpha);
  double getAlpha(int vertexID) const;
  void setUniformColor(uint32_t color);
  void setUniformAlpha(double alpha);
  void scaleAlpha(int vertexID, double factor, int numVertices = 1);

  void setTexCoords(int vertexID, double u, double v);
  void getTexCoords(int vertexID, Point& texCoords) const;

  runtime::Ref<Rectangle> getBounds(const Matrix* transformationMatrix = nullptr, int vertexID = 0,
                                    int numVertices = -1,
                                    runtime::Ref<Rectangle> resultRect = nullptr) const;
  void getBounds(Rectangle& resultRect, const Matrix* transformationMatrix = nullptr,
                 int vertexID = 0, int numVertices = -1) const;

  bool premultipliedAlpha() const { return premultipliedAlpha_; }
  void setPremultipliedAlpha(bool value, bool updateData = true);
  bool tinted() const;
  int numVertices() const { return numVertices_; }
  void setNumVertices(int value);
  // Recycled storage: pictures are made and dropped while the game runs (a face's mouths).
  using RawData = std::vector<double, runtime::RecyclingAllocator<double>>;
  const RawData& rawData() const { return rawData_; }

  std::string toString() const override;

 private:
  // Index of element `offset` of `vertexID`, range-checked.
  size_t at(int vertexID, int offset) const;
  int cutCount(int vertexID, int numVertices) const;
  // r, g, b from 0xRRGGBB at store index `i`, times `multiplier`.
  void writeColor(size_t i, uint32_t color, double multiplier);

  RawData rawData_;
  bool premultipliedAlpha_;
  int numVertices_ = 0;
};

}  // namespace engine::utils
