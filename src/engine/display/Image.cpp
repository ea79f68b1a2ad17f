/*
 * Shows a texture on a quad by keeping two sets of four vertices: the plain ones inherited from
 * Quad, which the setters edit, and a cached copy adjusted to the texture. Changes made here to
 * positions, texture coordinates or the texture mark the cache stale through onVertexDataChanged,
 * and the next copy request rebuilds it.
 */
#include "engine/display/Image.h"

#include "engine/core/RenderSupport.h"
#include "engine/textures/TextureSmoothing.h"
#include "runtime/core/Error.h"

namespace engine::display {

using platform::geom::Matrix;
using platform::geom::Point;
using runtime::Ref;

RUNTIME_DEFINE_CLASS(Image, "engine.display::Image",
                     c.base<Quad>()
                         .factory<Ref<textures::Texture>>()
                         .accessor("texture", &Image::textureRef, &Image::setTexture)
                         .accessor("smoothing", &Image::smoothing, &Image::setSmoothing))

namespace {

// Returns its argument so that the constructor can check for null inside the base class
// initializer, before the texture is first dereferenced.
const Ref<textures::Texture>& requireTexture(const Ref<textures::Texture>& texture) {
  if (!texture) runtime::raise<runtime::ArgumentError>("Texture cannot be null");
  return texture;
}

}  // namespace

Image::Image(const Ref<textures::Texture>& texture)
    : Quad(requireTexture(texture)->frame()->width, texture->frame()->height, 0xffffff,
           texture->premultipliedAlpha()),
      texture_(texture),
      vertexDataCache_(runtime::make<utils::VertexData>(4, texture->premultipliedAlpha())) {
  // Corners run top left, top right, bottom left, bottom right, as in readjustSize. No change call
  // is needed, because the cache starts out marked stale.
  vertexData().setTexCoords(1, 1, 0);
  vertexData().setTexCoords(2, 0, 1);
  vertexData().setTexCoords(3, 1, 1);
}

// Replacing the texture keeps the quad's old size, so this has to be called when the size should
// follow the new frame.
void Image::readjustSize() {
  Ref<platform::geom::Rectangle> frame = texture_->frame();
  vertexData().setPosition(0, 0, 0);
  vertexData().setPosition(1, frame->width, 0);
  vertexData().setPosition(2, 0, frame->height);
  vertexData().setPosition(3, frame->width, frame->height);
  onVertexDataChanged();
}

void Image::setTexCoords(int vertexID, const Point& coords) {
  setTexCoordsTo(vertexID, coords.x, coords.y);
}

void Image::setTexCoordsTo(int vertexID, double u, double v) {
  vertexData().setTexCoords(vertexID, u, v);
  onVertexDataChanged();
}

Ref<Point> Image::getTexCoords(int vertexID, Ref<Point> result) {
  if (!result) result = runtime::make<Point>();
  vertexData().getTexCoords(vertexID, *result);
  return result;
}

void Image::setTexture(const Ref<textures::Texture>& value) {
  requireTexture(value);
  if (value == texture_) return;
  texture_ = value;
  vertexData().setPremultipliedAlpha(value->premultipliedAlpha());
  // The cache must carry the same alpha mode as the plain vertices; its contents are refilled on
  // the next copy, after the call below marks it stale.
  vertexDataCache_->setPremultipliedAlpha(value->premultipliedAlpha(), false);
  onVertexDataChanged();
}

void Image::setSmoothing(const std::string& value) {
  // The name is resolved before anything is stored, so an invalid one leaves the current mode in
  // place.
  const auto mode = textures::TextureSmoothing::names.find(value);
  if (!mode) runtime::raise<runtime::ArgumentError>("Invalid smoothing mode: " + value);
  smoothing_ = *mode;
}

void Image::copyVertexDataTo(utils::VertexData& target, int targetVertexID) {
  copyVertexDataTransformedTo(target, targetVertexID, nullptr);
}

void Image::copyVertexDataTransformedTo(utils::VertexData& target, int targetVertexID,
                                        const Matrix* matrix) {
  if (vertexDataCacheInvalid_) {
    vertexDataCacheInvalid_ = false;
    // The adjustment works in place, so it has to start from a fresh copy of the plain vertices.
    // Running it on the already adjusted cache would apply it twice.
    vertexData().copyTo(*vertexDataCache_);
    texture_->adjustVertexData(*vertexDataCache_, 0, 4);
  }
  vertexDataCache_->copyTransformedTo(target, targetVertexID, matrix, 0, 4);
}

void Image::render(core::RenderSupport& support, double parentAlpha) {
  support.batchQuad(*this, parentAlpha, texture_.get(), smoothing_);
}

}  // namespace engine::display
