/*
 * Keeps a picture in a cairo ARGB32 surface with premultiplied alpha, while the pixel methods take
 * and return plain ARGB. A bitmap made from an image file's bytes may lack a surface: checkAlive()
 * decodes it when pixels are needed and releasePixels() drops it again. A write first calls own(),
 * which forgets those bytes and unshares the surface, and ends with changed(), which gives viewers
 * a new version. With neither surface nor bytes the bitmap is disposed, and access to its pixels
 * raises error 2015.
 */
#include "platform/display/BitmapData.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/display/DisplayObject.h"
#include "platform/display/ImageCodec.h"
#include "runtime/core/Error.h"

namespace platform::display {

using runtime::make;
using runtime::Ref;

namespace {

[[noreturn]] void invalidBitmapData() {
  runtime::raise<runtime::ArgumentError>("Error #2015: Invalid BitmapData.", 2015);
}

// Versions come from one counter for all bitmaps: a viewer that is handed another bitmap (the
// stage's picture after a resize) never takes it for the one it last drew.
uint64_t nextVersion() {
  // Incremented before use, so 0 is never a version and can stand for "not drawn yet".
  static uint64_t last = 0;
  return ++last;
}

// A rectangle in whole pixels, clipped to the bitmap.
struct PixelRect {
  // x1 and y1 are exclusive.
  int x0, y0, x1, y1;
  bool empty() const { return x0 >= x1 || y0 >= y1; }
};

// Both edges are floored, not the width: x = 1.5 with width 2 gives columns 1 and 2, since the
// right edge 3.5 becomes 3. Clamping happens before the cast to int, so huge or infinite values
// stay in range.
PixelRect clipRect(const geom::Rectangle& r, int width, int height) {
  auto clampTo = [](double v, int hi) {
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(std::floor(v), 0.0, static_cast<double>(hi)));
  };
  return PixelRect{clampTo(r.x, width), clampTo(r.y, height), clampTo(r.x + r.width, width),
                   clampTo(r.y + r.height, height)};
}

// A whole-pixel offset from `origin`. NaN and far-off coordinates become far-off integers, which
// hit nothing and leave room for the arithmetic on them.
int pixelOffset(double v, double origin) {
  double d = std::floor(v) - origin;
  return static_cast<int>(std::isnan(d) ? -1e9 : std::clamp(d, -1e9, 1e9));
}

}  // namespace

uint32_t BitmapData::premultiply(uint32_t argb) {
  uint32_t a = argb >> 24;
  if (a == 255) return argb;
  // The colour of a fully transparent pixel is lost: 0x00FF0000 is stored, and later read, as 0.
  if (a == 0) return 0;
  // Adding 127 rounds to the nearest value: 100 at alpha 128 gives 12927 / 255 = 50.
  auto ch = [a](uint32_t v) { return (v * a + 127) / 255; };
  return (a << 24) | (ch((argb >> 16) & 0xff) << 16) | (ch((argb >> 8) & 0xff) << 8) |
         ch(argb & 0xff);
}

uint32_t BitmapData::unpremultiply(uint32_t p) {
  uint32_t a = p >> 24;
  if (a == 255) return p;
  if (a == 0) return 0;
  // Adding half of alpha rounds to nearest: 50 at alpha 128 gives 12814 / 128 = 100. The cap at
  // 255 covers channels larger than their alpha. Low alphas lose detail for good: 100 at alpha 1
  // is stored as 0.
  auto ch = [a](uint32_t v) { return std::min<uint32_t>(255, (v * 255 + a / 2) / a); };
  return (a << 24) | (ch((p >> 16) & 0xff) << 16) | (ch((p >> 8) & 0xff) << 8) | ch(p & 0xff);
}

BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillColor)
    : transparent_(transparent) {
  if (!allowsSize(width, height)) invalidBitmapData();
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // On failure cairo returns a surface in an error state, not null. It is destroyed here because
  // the destructor does not run for an object whose constructor fails.
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    invalidBitmapData();
  }
  width_ = width;
  height_ = height;
  // Needs the size set above, since rect() reads it. It also assigns the first version.
  fillRect(rect(), fillColor);
}

BitmapData::BitmapData(ImageSurface pixels) : transparent_(true) {
  if (!pixels) invalidBitmapData();
  surface_ = pixels.release();
  width_ = cairo_image_surface_get_width(surface_);
  height_ = cairo_image_surface_get_height(surface_);
  changed();
}

BitmapData::BitmapData(ImageSurface pixels, std::shared_ptr<const std::vector<uint8_t>> encoded)
    : BitmapData(std::move(pixels)) {
  // Set only after the delegated constructor, whose call to changed() would clear it.
  encoded_ = std::move(encoded);
}

BitmapData::BitmapData(int width, int height, std::shared_ptr<const std::vector<uint8_t>> encoded)
    : encoded_(std::move(encoded)), width_(width), height_(height), transparent_(true) {
  if (!encoded_ || !allowsSize(width, height)) invalidBitmapData();
  // Assigned directly, because changed() would decode the picture at once and drop the encoded
  // bytes.
  version_ = nextVersion();
}

void BitmapData::takeDecoded(ImageSurface pixels,
                             const std::shared_ptr<const std::vector<uint8_t>>& picture) {
  // A decode that arrives late is ignored when the pixels are already there, or when a write or
  // dispose() has since dropped the bytes it came from.
  if (surface_ || !pixels || encoded_ != picture) return;
  if (pixels.width() != width_ || pixels.height() != height_) return;
  // The version stays the same, as these are the pixels the bitmap already stood for.
  surface_ = pixels.release();
}

BitmapData::~BitmapData() {
  dispose();
}

void BitmapData::checkAlive() const {
  if (surface_) return;
  if (!encoded_) invalidBitmapData();
  // The same decoder on the same bytes: the very pixels that were released.
  surface_ = ImageCodec::decodePixels(*encoded_).release();
  // Bytes that cannot be decoded raise the same error as a disposed bitmap.
  if (!surface_) invalidBitmapData();
}

int BitmapData::width() const {
  // Asks disposed() and not checkAlive(), so the size can be read without decoding the picture.
  if (disposed()) invalidBitmapData();
  return width_;
}

int BitmapData::height() const {
  if (disposed()) invalidBitmapData();
  return height_;
}

Ref<geom::Rectangle> BitmapData::rect() const {
  return make<geom::Rectangle>(0, 0, width(), height());
}

cairo_surface_t* BitmapData::surface() const {
  checkAlive();
  return surface_;
}

const uint8_t* BitmapData::pixels() const {
  checkAlive();
  // Cairo must finish pending drawing before the memory is read directly.
  cairo_surface_flush(surface_);
  return cairo_image_surface_get_data(surface_);
}

uint8_t* BitmapData::mutablePixels() {
  // May replace the surface, so pointers taken earlier from pixels() can be stale. The caller must
  // call changed() after writing.
  own();
  cairo_surface_flush(surface_);
  return cairo_image_surface_get_data(surface_);
}

cairo_surface_t* BitmapData::writableSurface() {
  own();
  return surface_;
}

cairo_surface_t* BitmapData::sharedPixels() const {
  checkAlive();
  cairo_surface_flush(surface_);
  // The caller owns this reference and must destroy it. While it is held, the next write makes
  // own() copy the surface, so the holder's picture stays as it was.
  return cairo_surface_reference(surface_);
}

void BitmapData::own() {
  checkAlive();
  // From the write on, the file's picture cannot bring these pixels back.
  encoded_.reset();
  // A count of 1 means nobody else holds the surface, so it can be written in place.
  if (cairo_surface_get_reference_count(surface_) == 1) return;
  cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
  if (cairo_surface_status(copy) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(copy);
    invalidBitmapData();
  }
  cairo_surface_flush(surface_);
  // The copy has the same format and width, hence the same stride, so one block copy covers all
  // rows.
  const int stride = cairo_image_surface_get_stride(surface_);
  std::memcpy(cairo_image_surface_get_data(copy), cairo_image_surface_get_data(surface_),
              static_cast<size_t>(stride) * height_);
  cairo_surface_mark_dirty(copy);
  // Drops only this bitmap's reference; other holders keep the old surface.
  cairo_surface_destroy(std::exchange(surface_, copy));
}

int BitmapData::stride() const {
  checkAlive();
  return cairo_image_surface_get_stride(surface_);
}

void BitmapData::changed() {
  checkAlive();
  encoded_.reset();  // no longer the image file's picture
  // Tells cairo that the memory may have been written behind its back.
  cairo_surface_mark_dirty(surface_);
  version_ = nextVersion();
}

bool BitmapData::inside(int x, int y) const {
  return x >= 0 && y >= 0 && x < width() && y < height();
}

uint32_t& BitmapData::word(int x, int y) const {
  // There is no bounds check and no own() here: the caller must pass coordinates inside the
  // bitmap, and must call own() before writing through the result. Rows are found by stride in
  // bytes, which may exceed width * 4.
  uint8_t* row = const_cast<uint8_t*>(pixels()) + static_cast<size_t>(y) * stride();
  return reinterpret_cast<uint32_t*>(row)[x];
}

uint32_t BitmapData::alphaAt(int x, int y) const {
  return word(x, y) >> 24;
}

uint32_t BitmapData::getPixel32(int x, int y) const {
  if (!inside(x, y)) return 0;
  // A stored 0x80320000 reads as 0x80640000: red 50 at alpha 128 is 100 in plain form.
  return unpremultiply(word(x, y));
}

uint32_t BitmapData::getPixel(int x, int y) const {
  return getPixel32(x, y) & 0xFFFFFF;
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
  // A miss returns before own(), so it neither copies a shared surface nor changes the version.
  if (!inside(x, y)) return;
  own();
  // Alpha is forced before premultiplying, so the colour is stored at full strength.
  if (!transparent_) argb |= 0xFF000000u;
  word(x, y) = premultiply(argb);
  changed();
}

void BitmapData::setPixel(int x, int y, uint32_t rgb) {
  if (!inside(x, y)) return;
  // Only the colour is replaced. A pixel with alpha 0 therefore stays 0 whatever colour is given.
  uint32_t alpha = unpremultiply(word(x, y)) & 0xFF000000u;
  setPixel32(x, y, alpha | (rgb & 0xFFFFFF));
}

void BitmapData::fillRect(const Ref<geom::Rectangle>& r, uint32_t argb) {
  own();
  PixelRect p = clipRect(*r, width(), height());
  // In an opaque bitmap 0x00FF0000 fills as 0xFFFF0000.
  if (!transparent_) argb |= 0xFF000000u;
  uint32_t value = premultiply(argb);
  for (int y = p.y0; y < p.y1; ++y) {
    std::fill(&word(p.x0, y), &word(p.x0, y) + (p.x1 - p.x0), value);
  }
  changed();
}

void BitmapData::copyPixels(const Ref<BitmapData>& source, const Ref<geom::Rectangle>& sourceRect,
                            const Ref<geom::Point>& destPoint, bool mergeAlpha) {
  PixelRect s = clipRect(*sourceRect, source->width(), source->height());
  // Nothing to copy: the surface stays shared and the version stays the same.
  if (s.empty()) return;
  // The surface is unshared before the context exists, because a context holds its own reference
  // and would make own() copy needlessly.
  cairo_t* cr = cairo_create(writableSurface());
  // OVER blends with what is there; SOURCE replaces it, alpha included.
  cairo_set_operator(cr, mergeAlpha ? CAIRO_OPERATOR_OVER : CAIRO_OPERATOR_SOURCE);
  // The destination moves by as much as clipping cut from the left or top. With source x = -2,
  // width 5 and destination x = 10, columns 0 to 2 remain and dx is 10 + (0 + 2) = 12, so they
  // land on 12 to 14.
  double dx = std::floor(destPoint->x) + (s.x0 - std::floor(sourceRect->x));
  double dy = std::floor(destPoint->y) + (s.y0 - std::floor(sourceRect->y));
  // The offset places the whole source picture so that its pixel (s.x0, s.y0) falls on (dx, dy).
  cairo_set_source_surface(cr, source->surface(), dx - s.x0, dy - s.y0);
  cairo_rectangle(cr, dx, dy, s.x1 - s.x0, s.y1 - s.y0);
  cairo_fill(cr);
  cairo_destroy(cr);
  if (!transparent_) fillAlpha();
  changed();
}

void BitmapData::fillAlpha() {
  // An opaque bitmap stays opaque whatever was drawn into it.
  int w = width(), h = height();
  for (int y = 0; y < h; ++y) {
    // The plain colour is kept and only alpha is raised: 0x80320000 becomes 0xFF640000, and a
    // fully transparent pixel becomes black. At alpha 255 plain and premultiplied values are
    // equal, so the result is stored as it is.
    for (int x = 0; x < w; ++x) word(x, y) = unpremultiply(word(x, y)) | 0xFF000000u;
  }
}

void BitmapData::setPixels(const Ref<geom::Rectangle>& r, const Ref<runtime::ByteArray>& bytes) {
  own();
  PixelRect p = clipRect(*r, width(), height());
  bool complete = true;
  for (int y = p.y0; y < p.y1 && complete; ++y) {
    for (int x = p.x0; x < p.x1; ++x) {
      if (bytes->bytesAvailable() < 4) {
        complete = false;
        break;
      }
      // Bytes are consumed only for pixels inside the clipped rectangle; the parts cut off take
      // none from the input.
      uint32_t argb = bytes->readUnsignedInt();
      if (!transparent_) argb |= 0xFF000000u;
      word(x, y) = premultiply(argb);
    }
  }
  // Comes before the error, so the pixels stored before the data ran out still reach viewers.
  changed();
  if (!complete)
    runtime::raise<runtime::EOFError>("Error #2030: End of file was encountered.", 2030);
}

Ref<runtime::ByteArray> BitmapData::getPixels(const Ref<geom::Rectangle>& r) const {
  PixelRect p = clipRect(*r, width(), height());
  auto bytes = make<runtime::ByteArray>();
  for (int y = p.y0; y < p.y1; ++y) {
    for (int x = p.x0; x < p.x1; ++x) bytes->writeUnsignedInt(unpremultiply(word(x, y)));
  }
  // Rewound so that the result can be read, or given to setPixels(), from its start.
  bytes->setPosition(0);
  return bytes;
}

void BitmapData::drawSource(const Ref<runtime::Object>& source, const Ref<geom::Matrix>& matrix,
                            const Ref<geom::Rectangle>& clip, bool smoothing, bool antialias) {
  if (!source)
    runtime::raise<runtime::TypeError>("Error #2007: Parameter source must be non-null.", 2007);
  auto* object = dynamic_cast<DisplayObject*>(source.get());
  auto* bitmap = dynamic_cast<BitmapData*>(source.get());
  // Checked before the context is created, so a wrong source leaves the bitmap untouched and no
  // context behind.
  if (!object && !bitmap) {
    runtime::raise<runtime::TypeError>(
        "Error #1034: Type Coercion failed: cannot convert to IBitmapDrawable.", 1034);
  }
  cairo_t* cr = cairo_create(writableSurface());
  if (!antialias) cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  if (clip) {
    // Set before the matrix is applied, so the clip is in this bitmap's pixels and not in the
    // source's coordinates.
    cairo_rectangle(cr, clip->x, clip->y, clip->width, clip->height);
    cairo_clip(cr);
  }
  if (matrix) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, matrix->a, matrix->b, matrix->c, matrix->d, matrix->tx, matrix->ty);
    cairo_transform(cr, &m);
  }
  if (bitmap) {
    cairo_set_source_surface(cr, bitmap->surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr),
                             smoothing ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, 0, 0, bitmap->width(), bitmap->height());
    cairo_fill(cr);
  } else {
    // A display object draws under the same clip and matrix; `smoothing` applies only to a
    // BitmapData source.
    object->renderFiltered(cr);
  }
  cairo_destroy(cr);
  if (!transparent_) fillAlpha();
  changed();
}

void BitmapData::draw(const Ref<runtime::Object>& source, const Ref<geom::Matrix>& matrix,
                      const Ref<geom::Rectangle>& clip, bool smoothing) {
  drawSource(source, matrix, clip, smoothing, true);
}

void BitmapData::drawWithQuality(const Ref<runtime::Object>& source,
                                 const Ref<geom::Matrix>& matrix, const Ref<geom::Rectangle>& clip,
                                 bool smoothing, const std::string& quality) {
  // Only "low" turns antialiasing off; other values draw alike.
  drawSource(source, matrix, clip, smoothing, quality != "low");
}

bool BitmapData::anyPixelAtLeast(int x0, int y0, int x1, int y1, uint32_t threshold) const {
  x0 = std::max(x0, 0), y0 = std::max(y0, 0);
  // The far edges are exclusive, and a range wholly outside the bitmap ends up with no pixels to
  // visit.
  x1 = std::min(x1, width()), y1 = std::min(y1, height());
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      // Alpha is the same in stored and plain form, so no conversion is needed. A threshold of 0
      // accepts every pixel.
      if (alphaAt(x, y) >= threshold) return true;
    }
  }
  return false;
}

bool BitmapData::overlapsBitmap(int dx, int dy, uint32_t threshold, const BitmapData& other,
                                uint32_t otherThreshold) const {
  // `other`'s pixel (x, y) lies on this bitmap's pixel (x + dx, y + dy).
  int x0 = std::max(0, -dx), y0 = std::max(0, -dy);
  // The loop covers only the overlap, in `other`'s coordinates. With this bitmap 10 wide, `other`
  // 4 wide and dx = 8, x runs over 0 and 1, which lie on columns 8 and 9 here.
  int x1 = std::min(other.width(), width() - dx), y1 = std::min(other.height(), height() - dy);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (other.alphaAt(x, y) >= otherThreshold && alphaAt(x + dx, y + dy) >= threshold)
        return true;
    }
  }
  return false;
}

bool BitmapData::hitTest(const Ref<geom::Point>& firstPoint, uint32_t firstAlphaThreshold,
                         const Ref<runtime::Object>& secondObject,
                         const Ref<geom::Point>& secondBitmapDataPoint,
                         uint32_t secondAlphaThreshold) const {
  // A disposed bitmap raises an error even when the test would miss.
  checkAlive();
  // `firstPoint` is where this bitmap's top left corner lies; subtracting it brings the second
  // object into this bitmap's pixels.
  double ox = std::floor(firstPoint->x), oy = std::floor(firstPoint->y);
  if (auto* p = dynamic_cast<geom::Point*>(secondObject.get())) {
    int x = pixelOffset(p->x, ox), y = pixelOffset(p->y, oy);
    return inside(x, y) && alphaAt(x, y) >= firstAlphaThreshold;
  }
  if (auto* r = dynamic_cast<geom::Rectangle*>(secondObject.get())) {
    // The far edges are floored after adding the size: x = 2.5 with width 1 tests column 2 alone,
    // given an origin of 0.
    return anyPixelAtLeast(pixelOffset(r->x, ox), pixelOffset(r->y, oy),
                           pixelOffset(r->x + r->width, ox), pixelOffset(r->y + r->height, oy),
                           firstAlphaThreshold);
  }
  if (auto* b = dynamic_cast<BitmapData*>(secondObject.get())) {
    if (!secondBitmapDataPoint) {
      runtime::raise<runtime::TypeError>(
          "Error #2007: Parameter secondBitmapDataPoint must be non-null.", 2007);
    }
    int dx = pixelOffset(secondBitmapDataPoint->x, ox);
    int dy = pixelOffset(secondBitmapDataPoint->y, oy);
    return overlapsBitmap(dx, dy, firstAlphaThreshold, *b, secondAlphaThreshold);
  }
  // A null second object also ends here, since all three casts fail on it.
  runtime::raise<runtime::TypeError>("Error #2005: Parameter 2 is of the incorrect type.", 2005);
}

Ref<BitmapData> BitmapData::clone() const {
  auto copy = make<BitmapData>(width(), height(), transparent_, 0);
  // Both surfaces have the same size and format, and the words are copied in premultiplied form,
  // so nothing is lost to rounding.
  std::memcpy(copy->mutablePixels(), pixels(), static_cast<size_t>(stride()) * height());
  copy->changed();
  return copy;
}

void BitmapData::dispose() {
  if (disposed()) return;
  encoded_.reset();
  // Drops this bitmap's reference; a surface handed out by sharedPixels() lives on with its
  // holder.
  if (surface_) cairo_surface_destroy(std::exchange(surface_, nullptr));
  version_ = nextVersion();
}

void BitmapData::releasePixels() {
  // Pixels are released only when the encoded bytes can bring them back, so a bitmap that has been
  // written to keeps its surface. The version is left alone, because the picture has not changed.
  if (!encoded_ || !surface_) return;
  cairo_surface_destroy(std::exchange(surface_, nullptr));
}

RUNTIME_DEFINE_CLASS(BitmapData, "platform.display::BitmapData",
                     c.factoryFn([](std::span<const runtime::Value> args) -> Ref<runtime::Object> {
                        // An argument that is missing or undefined takes its default; null is
                        // passed on to the conversion.
                        auto arg = [&](size_t i, runtime::Value fallback) {
                          return i < args.size() && !args[i].isUndefined() ? args[i] : fallback;
                        };
                        return make<BitmapData>(arg(0, 0).toInt32(), arg(1, 0).toInt32(),
                                                arg(2, true).toBoolean(),
                                                arg(3, 0xFFFFFFFFu).toUint32());
                      })
                         .accessor("width", &BitmapData::width)
                         .accessor("height", &BitmapData::height)
                         .accessor("transparent", &BitmapData::transparent)
                         .accessor("rect", &BitmapData::rect)
                         .method("getPixel", &BitmapData::getPixel)
                         .method("getPixel32", &BitmapData::getPixel32)
                         .method("setPixel", &BitmapData::setPixel)
                         .method("setPixel32", &BitmapData::setPixel32)
                         .method("fillRect", &BitmapData::fillRect)
                         .method("copyPixels", &BitmapData::copyPixels)
                         .method("setPixels", &BitmapData::setPixels)
                         .method("getPixels", &BitmapData::getPixels)
                         .method("draw", &BitmapData::draw)
                         .method("drawWithQuality", &BitmapData::drawWithQuality)
                         .method("hitTest", &BitmapData::hitTest)
                         .method("clone", &BitmapData::clone)
                         .method("dispose", &BitmapData::dispose))

}  // namespace platform::display
