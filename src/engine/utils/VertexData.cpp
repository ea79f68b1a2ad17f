/*
 * Keeps vertices in one flat array of doubles and edits, copies, transforms and measures them.
 * Single-vertex methods turn a vertex number into an array index through one range-checked helper,
 * while bulk copying checks its whole range once. Methods that take a count mostly cut it to the
 * end of the store first. The alpha mode decides how colours are written and read back, so
 * changing alpha in premultiplied mode also rewrites the colour. The vertex count and the array
 * length have to change together.
 */
#include "engine/utils/VertexData.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/utils/MatrixUtil.h"
#include "runtime/core/Error.h"

namespace engine::utils {

using runtime::Ref;

// Of these three properties only numVertices is registered with a setter.
RUNTIME_DEFINE_CLASS(VertexData, "engine.utils::VertexData",
                     c.accessor("numVertices", &VertexData::numVertices,
                                &VertexData::setNumVertices)
                         .accessor("tinted", &VertexData::tinted)
                         .accessor("premultipliedAlpha", &VertexData::premultipliedAlpha))

namespace {
constexpr int kStride = VertexData::ELEMENTS_PER_VERTEX;
}

VertexData::VertexData(int numVertices, bool premultipliedAlpha)
    : premultipliedAlpha_(premultipliedAlpha) {
  // The count is still 0 here, so every vertex gets its starting values.
  setNumVertices(numVertices);
}

// The index is computed in 64 bits so that a large vertex number cannot overflow. The separate
// test for negative numbers is needed because a negative index would pass the comparison with the
// size.
size_t VertexData::at(int vertexID, int offset) const {
  const long long index = static_cast<long long>(vertexID) * kStride + offset;
  if (vertexID < 0 || index >= static_cast<long long>(rawData_.size())) {
    runtime::raise<runtime::RangeError>("The index " + std::to_string(index) + " is out of range " +
                                            std::to_string(rawData_.size()) + ".",
                                        1125);
  }
  return static_cast<size_t>(index);
}

// Does not check the first vertex itself: a start at or past the end gives 0 or less, which
// callers treat as nothing to do. A negative start is left for the later range check.
int VertexData::cutCount(int vertexID, int numVertices) const {
  if (numVertices < 0 || vertexID + numVertices > numVertices_) return numVertices_ - vertexID;
  return numVertices;
}

// Existing vertices keep their values when the store grows. New ones are all zero except for an
// alpha of 1, so they are opaque black. The old count must stay in place until the loop has used
// it as its start.
void VertexData::setNumVertices(int value) {
  value = std::max(value, 0);
  rawData_.resize(static_cast<size_t>(value) * kStride, 0.0);
  for (int i = numVertices_; i < value; ++i) rawData_[i * kStride + COLOR_OFFSET + 3] = 1.0;
  numVertices_ = value;
}

Ref<VertexData> VertexData::clone(int vertexID, int numVertices) const {
  numVertices = cutCount(vertexID, numVertices);
  auto result = runtime::make<VertexData>(0, premultipliedAlpha_);
  if (numVertices <= 0) return result;
  // Called only for its range error: a negative start would otherwise place the iterator before
  // the array.
  at(vertexID, 0);
  result->rawData_.assign(rawData_.begin() + vertexID * kStride,
                          rawData_.begin() + (vertexID + numVertices) * kStride);
  result->numVertices_ = numVertices;
  return result;
}

void VertexData::copyTo(VertexData& target, int targetVertexID, int vertexID,
                        int numVertices) const {
  copyTransformedTo(target, targetVertexID, nullptr, vertexID, numVertices);
}

// The target is not enlarged, so it must already have room for the vertices. Stored colours are
// copied without conversion, and the target's alpha mode stays as it is.
void VertexData::copyTransformedTo(VertexData& target, int targetVertexID, const Matrix* matrix,
                                   int vertexID, int numVertices) const {
  numVertices = cutCount(vertexID, numVertices);
  if (numVertices <= 0) return;
  if (vertexID < 0 || targetVertexID < 0 || vertexID + numVertices > numVertices_ ||
      targetVertexID + numVertices > target.numVertices_) {
    // Raises the range error of the first index outside its store.
    at(vertexID, 0);
    at(vertexID + numVertices - 1, kStride - 1);
    target.at(targetVertexID, 0);
    target.at(targetVertexID + numVertices - 1, kStride - 1);
  }
  // The hot path of batching: one range check above, then plain pointer walks.
  const double* in = rawData_.data() + static_cast<size_t>(vertexID) * kStride;
  double* out = target.rawData_.data() + static_cast<size_t>(targetVertexID) * kStride;
  const double* end = in + static_cast<size_t>(numVertices) * kStride;
  if (!matrix) {
    std::copy(in, end, out);
    return;
  }
  const double a = matrix->a, b = matrix->b, c = matrix->c, d = matrix->d;
  const double tx = matrix->tx, ty = matrix->ty;
  for (; in != end; in += kStride, out += kStride) {
    const double x = in[0], y = in[1];
    out[0] = a * x + c * y + tx;
    out[1] = d * y + b * x + ty;
    // The matrix affects positions only; the six colour and texture values are copied as they are.
    std::copy(in + 2, in + kStride, out + 2);
  }
}

// Values are taken as stored, so the appended colours are read by this store's alpha mode from now
// on.
void VertexData::append(const VertexData& data) {
  rawData_.insert(rawData_.end(), data.rawData_.begin(), data.rawData_.end());
  numVertices_ += data.numVertices_;
}

void VertexData::setPosition(int vertexID, double x, double y) {
  const size_t i = at(vertexID, POSITION_OFFSET);
  rawData_[i] = x;
  rawData_[i + 1] = y;
}

void VertexData::getPosition(int vertexID, Point& position) const {
  const size_t i = at(vertexID, POSITION_OFFSET);
  position.x = rawData_[i];
  position.y = rawData_[i + 1];
}

void VertexData::translateVertex(int vertexID, double deltaX, double deltaY) {
  const size_t i = at(vertexID, POSITION_OFFSET);
  rawData_[i] += deltaX;
  rawData_[i + 1] += deltaY;
}

void VertexData::transformVertex(int vertexID, const Matrix& m, int numVertices) {
  for (int v = vertexID; v < vertexID + numVertices; ++v) {
    const size_t i = at(v, POSITION_OFFSET);
    // Both old coordinates are needed for each new one, so they are read before either is
    // overwritten.
    const double x = rawData_[i], y = rawData_[i + 1];
    rawData_[i] = m.a * x + m.c * y + m.tx;
    rawData_[i + 1] = m.d * y + m.b * x + m.ty;
  }
}

// Alpha itself is not changed. In premultiplied mode the stored alpha scales the channels:
// 0xFF8000 at alpha 0.5 is stored as about 0.5, 0.251 and 0.
void VertexData::setColor(int vertexID, uint32_t color) {
  const size_t i = at(vertexID, COLOR_OFFSET);
  writeColor(i, color, premultipliedAlpha_ ? rawData_[i + 3] : 1.0);
}

void VertexData::writeColor(size_t i, uint32_t color, double multiplier) {
  rawData_[i] = ((color >> 16) & 0xFF) / 255.0 * multiplier;
  rawData_[i + 1] = ((color >> 8) & 0xFF) / 255.0 * multiplier;
  rawData_[i + 2] = (color & 0xFF) / 255.0 * multiplier;
}

uint32_t VertexData::getColor(int vertexID) const {
  const size_t i = at(vertexID, COLOR_OFFSET);
  const double divisor = premultipliedAlpha_ ? rawData_[i + 3] : 1.0;
  // With premultiplied alpha 0 the original colour cannot be recovered, so black is returned.
  if (divisor == 0) return 0;
  auto channel = [&](int k) {
    // The conversion drops the fraction instead of rounding.
    return static_cast<uint32_t>(static_cast<int64_t>(rawData_[i + k] / divisor * 255.0));
  };
  return channel(0) << 16 | channel(1) << 8 | channel(2);
}

void VertexData::setColorAndAlpha(int vertexID, uint32_t color, double alpha) {
  // The lower limit keeps premultiplied channels above zero for a non-zero colour. At alpha 0 they
  // would all be 0 and the colour would be lost to a later getColor.
  alpha = std::clamp(alpha, 0.001, 1.0);
  const size_t i = at(vertexID, COLOR_OFFSET);
  writeColor(i, color, premultipliedAlpha_ ? alpha : 1.0);
  rawData_[i + 3] = alpha;
}

// In premultiplied mode the colour is recovered with the old alpha before being stored with the
// new one. That path clamps, the other does not: 0 is stored as 0.001 in the first and as 0 in the
// second.
void VertexData::setAlpha(int vertexID, double alpha) {
  if (premultipliedAlpha_)
    setColorAndAlpha(vertexID, getColor(vertexID), alpha);
  else
    rawData_[at(vertexID, COLOR_OFFSET + 3)] = alpha;
}

double VertexData::getAlpha(int vertexID) const {
  return rawData_[at(vertexID, COLOR_OFFSET + 3)];
}

void VertexData::setUniformColor(uint32_t color) {
  for (int i = 0; i < numVertices_; ++i) setColor(i, color);
}

void VertexData::setUniformAlpha(double alpha) {
  for (int i = 0; i < numVertices_; ++i) setAlpha(i, alpha);
}

void VertexData::scaleAlpha(int vertexID, double factor, int numVertices) {
  // Besides saving work, this keeps premultiplied colours from a needless trip through 8-bit
  // channels.
  if (factor == 1.0) return;
  numVertices = cutCount(vertexID, numVertices);
  for (int v = vertexID; v < vertexID + numVertices; ++v) {
    if (premultipliedAlpha_)
      setAlpha(v, getAlpha(v) * factor);
    else
      rawData_[at(v, COLOR_OFFSET + 3)] *= factor;
  }
}

void VertexData::setTexCoords(int vertexID, double u, double v) {
  const size_t i = at(vertexID, TEXCOORD_OFFSET);
  rawData_[i] = u;
  rawData_[i + 1] = v;
}

void VertexData::getTexCoords(int vertexID, Point& texCoords) const {
  const size_t i = at(vertexID, TEXCOORD_OFFSET);
  texCoords.x = rawData_[i];
  texCoords.y = rawData_[i + 1];
}

Ref<VertexData::Rectangle> VertexData::getBounds(const Matrix* matrix, int vertexID,
                                                 int numVertices, Ref<Rectangle> result) const {
  if (!result) result = runtime::make<Rectangle>();
  getBounds(*result, matrix, vertexID, numVertices);
  return result;
}

void VertexData::getBounds(Rectangle& result, const Matrix* matrix, int vertexID,
                           int numVertices) const {
  numVertices = cutCount(vertexID, numVertices);
  // An empty range gives a zero-size rectangle at the place where the matrix puts the origin.
  if (numVertices <= 0) {
    if (matrix)
      result.setTo(matrix->tx, matrix->ty, 0, 0);
    else
      result.setTo(0, 0, 0, 0);
    return;
  }
  // The limits start reversed, so the first vertex sets all four.
  double minX = std::numeric_limits<double>::max(), maxX = -minX, minY = minX, maxY = -minX;
  for (int v = vertexID; v < vertexID + numVertices; ++v) {
    const size_t i = at(v, POSITION_OFFSET);
    double x = rawData_[i], y = rawData_[i + 1];
    if (matrix) {
      const double tx = matrix->a * x + matrix->c * y + matrix->tx;
      y = matrix->d * y + matrix->b * x + matrix->ty;
      x = tx;
    }
    if (x < minX) minX = x;
    if (x > maxX) maxX = x;
    if (y < minY) minY = y;
    if (y > maxY) maxY = y;
  }
  result.setTo(minX, minY, maxX - minX, maxY - minY);
}

// Without the data update only the reading of the stored numbers changes. With it, a channel of
// 0.8 at alpha 0.5 becomes 0.4 when switching on, and 0.8 again when switching off.
void VertexData::setPremultipliedAlpha(bool value, bool updateData) {
  if (value == premultipliedAlpha_) return;
  if (updateData) {
    for (int v = 0; v < numVertices_; ++v) {
      const size_t i = static_cast<size_t>(v) * kStride + COLOR_OFFSET;
      const double alpha = rawData_[i + 3];
      const double divisor = premultipliedAlpha_ ? alpha : 1.0;
      const double multiplier = value ? alpha : 1.0;
      // Nothing can be divided out at alpha 0, so the channels stay as stored.
      if (divisor == 0) continue;
      for (int k = 0; k < 3; ++k) rawData_[i + k] = rawData_[i + k] / divisor * multiplier;
    }
  }
  // Set last because the loop needs the old mode for its divisor.
  premultipliedAlpha_ = value;
}

// Looks at the stored numbers, so any alpha other than 1 counts as well as any colour other than
// white. Vertices fresh from setNumVertices are black and count as tinted; an empty store does
// not.
bool VertexData::tinted() const {
  for (int v = 0; v < numVertices_; ++v) {
    for (int k = 0; k < 4; ++k) {
      if (rawData_[static_cast<size_t>(v) * kStride + COLOR_OFFSET + k] != 1.0) return true;
    }
  }
  return false;
}

std::string VertexData::toString() const {
  std::string out = "[VertexData \n";
  char line[256];
  for (int v = 0; v < numVertices_; ++v) {
    const double* d = &rawData_[static_cast<size_t>(v) * kStride];
    // The output is limited to the buffer size, so an overlong line is cut.
    std::snprintf(line, sizeof line,
                  "  [Vertex %d: x=%.1f, y=%.1f, rgb=%x, a=%.2f, u=%.4f, v=%.4f]%s", v, d[0], d[1],
                  getColor(v), d[5], d[6], d[7], v + 1 < numVertices_ ? ",\n" : "\n");
    out += line;
  }
  return out + "]";
}

}  // namespace engine::utils
