/*
 * Maps a rectangle of a parent texture onto texture coordinates. The constructor turns the region
 * into fractions of the parent and folds all enclosing regions into one clipping against the root;
 * the two adjust methods then need just that clipping to convert coordinates from 0..1 to the
 * root's range.
 */
#include "engine/textures/SubTexture.h"

#include "runtime/core/Error.h"

namespace engine::textures {

using platform::geom::Point;
using platform::geom::Rectangle;
using runtime::Ref;

RUNTIME_DEFINE_CLASS(SubTexture, "engine.textures::SubTexture",
                     c.base<Texture>()
                         .accessor("ownsParent", &SubTexture::ownsParent)
                         .accessor("clipping", &SubTexture::clipping))

SubTexture::SubTexture(Ref<Texture> parentTexture, const Ref<Rectangle>& region, bool ownsParent)
    : parent_(std::move(parentTexture)), ownsParent_(ownsParent) {
  if (region) {
    // Points become fractions: region (32, 0, 64, 64) of a 128x128 parent gives (0.25, 0, 0.5,
    // 0.5).
    const double w = parent_->width(), h = parent_->height();
    clipping_ = runtime::make<Rectangle>(region->x / w, region->y / h, region->width / w,
                                         region->height / h);
  } else {
    clipping_ = runtime::make<Rectangle>(0, 0, 1, 1);
  }
  rootClipping_ = clipping_->clone();
  // Walks outward, one enclosing region per pass. A clipping of (0.5, 0.5, 0.5, 0.5) inside a
  // parent clipping of (0.25, 0, 0.5, 0.5) becomes (0.5, 0.25, 0.25, 0.25).
  for (auto* p = dynamic_cast<SubTexture*>(parent_.get()); p;
       p = dynamic_cast<SubTexture*>(p->parent_.get())) {
    const Rectangle& pc = *p->clipping_;
    Rectangle& rc = *rootClipping_;
    rc.setTo(pc.x + rc.x * pc.width, pc.y + rc.y * pc.height, rc.width * pc.width,
             rc.height * pc.height);
  }
}

void SubTexture::dispose() {
  // Without ownership the parent stays usable, as other regions may still show it.
  if (ownsParent_) parent_->dispose();
  Texture::dispose();
}

void SubTexture::adjustVertexData(utils::VertexData& vertexData, int vertexID, int count) {
  // The base moves the corners for a frame first; the loop below changes only texture coordinates.
  Texture::adjustVertexData(vertexData, vertexID, count);
  static Ref<Point> texCoords = runtime::make<Point>();
  const Rectangle& rc = *rootClipping_;
  for (int i = vertexID; i < vertexID + count; ++i) {
    vertexData.getTexCoords(i, *texCoords);
    vertexData.setTexCoords(i, rc.x + texCoords->x * rc.width, rc.y + texCoords->y * rc.height);
  }
}

void SubTexture::adjustTexCoords(std::vector<double>& texCoords, int startIndex, int stride,
                                 int count) {
  const int size = static_cast<int>(texCoords.size());
  // `stride` counts the values between two pairs, so pairs start `stride + 2` apart: 32 values
  // with start 0 and stride 6 give 30 / 8 + 1 = 4 pairs.
  if (count < 0) count = (size - startIndex - 2) / (stride + 2) + 1;
  const Rectangle& rc = *rootClipping_;
  for (int i = 0, at = startIndex; i < count; ++i, at += stride + 2) {
    if (at < 0 || at + 1 >= size) {
      runtime::raise<runtime::RangeError>(
          "The index " + std::to_string(at + 1) + " is out of range " + std::to_string(size) + ".",
          1125);
    }
    texCoords[at] = rc.x + texCoords[at] * rc.width;
    texCoords[at + 1] = rc.y + texCoords[at + 1] * rc.height;
  }
}

}  // namespace engine::textures
