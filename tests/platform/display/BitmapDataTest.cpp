/*
 * Writes pixels into small BitmapData objects and reads them back to pin down storage, clipping,
 * copying, hit tests and errors. Colours go in and out as plain ARGB while the stored words are
 * premultiplied, which explains the values that change on the way. Hit tests place the bitmap at
 * an origin point, so a pixel's position is the origin plus its column and row. Failures are
 * compared as text made of the error class and its id.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "platform/display/BitmapData.h"
#include "runtime/core/Error.h"
#include "testkit/ErrorOf.h"

using namespace platform::display;
using platform::geom::Point;
using platform::geom::Rectangle;
using runtime::make;
using runtime::Ref;

namespace {

using testkit::errorOf;

}  // namespace

TEST(BitmapData, PixelsComeBackUnpremultiplied) {
  // A fully transparent pixel keeps no colour once premultiplied, so 0x00ABCDEF reads back as 0.
  // For 0x40808080 the stored channel is 128 * 64 / 255, about 32, and 32 * 255 / 64 is 127.5,
  // which has to round up to give 0x80 again.
  struct Case {
    uint32_t in, out;
  } cases[] = {{0xFF123456, 0xFF123456},
               {0x80FF0000, 0x80FF0000},
               {0x00ABCDEF, 0x00000000},
               {0x40808080, 0x40808080}};
  auto b = make<BitmapData>(4, 4, true, 0);
  for (const Case& c : cases) {
    b->setPixel32(1, 2, c.in);
    EXPECT_EQ(b->getPixel32(1, 2), c.out) << std::hex << c.in;
  }
  // The raw word is premultiplied: half-transparent red holds half the red.
  b->setPixel32(0, 0, 0x80FF0000);
  const auto* word = reinterpret_cast<const uint32_t*>(b->pixels());
  EXPECT_EQ(word[0], 0x80800000u);
}

TEST(BitmapData, SetPixelKeepsAlphaAndOpaqueBitmapsStayOpaque) {
  auto b = make<BitmapData>(2, 2, true, 0x80000000);
  b->setPixel(0, 0, 0x00FF00);
  EXPECT_EQ(b->getPixel32(0, 0), 0x8000FF00u);
  EXPECT_EQ(b->getPixel(0, 0), 0x00FF00u);
  // With transparency off the alpha byte of the fill is ignored: 0x00112233 reads back as
  // 0xFF112233.
  auto opaque = make<BitmapData>(2, 2, false, 0x00112233);
  EXPECT_EQ(opaque->getPixel32(1, 1), 0xFF112233u);
  EXPECT_EQ(b->getPixel32(5, 5), 0u);  // outside
}

TEST(BitmapData, FillRectIsClippedToTheBitmap) {
  auto b = make<BitmapData>(4, 4, true, 0);
  // The rectangle spans x from -2 to 2 and y from 2 to 12, ends excluded, so only columns 0 and 1
  // of rows 2 and 3 are filled.
  b->fillRect(make<Rectangle>(-2, 2, 4, 10), 0xFFFFFFFF);
  EXPECT_EQ(b->getPixel32(1, 3), 0xFFFFFFFFu);
  EXPECT_EQ(b->getPixel32(2, 3), 0u);
  EXPECT_EQ(b->getPixel32(1, 1), 0u);
}

TEST(BitmapData, CopyPixelsReplacesOrMerges) {
  auto src = make<BitmapData>(2, 2, true, 0x80FF0000);
  auto dst = make<BitmapData>(4, 4, true, 0xFF0000FF);
  dst->copyPixels(src, src->rect(), make<Point>(1, 1));
  EXPECT_EQ(dst->getPixel32(1, 1), 0x80FF0000u);
  EXPECT_EQ(dst->getPixel32(0, 0), 0xFF0000FFu);
  // The last argument blends instead of replacing. Half-transparent red over opaque blue gives red
  // 255 * 128 / 255 = 128 and blue 255 * 127 / 255 = 127. The check reads (3, 3) because the first
  // copy reached only (1, 1) to (2, 2).
  dst->copyPixels(src, src->rect(), make<Point>(2, 2), true);
  uint32_t merged = dst->getPixel32(3, 3);
  EXPECT_EQ(merged >> 24, 0xFFu);
  EXPECT_NEAR(static_cast<int>((merged >> 16) & 0xff), 128, 1);
  EXPECT_NEAR(static_cast<int>(merged & 0xff), 127, 1);
}

TEST(BitmapData, SharedPixelsKeepWhatTheyHeldThroughEveryKindOfWrite) {
  const uint32_t red = 0xFFFF0000, blue = 0xFF0000FF;
  // Each entry turns pixel (0, 0) blue by a different route, so one loop can hold them all to the
  // same rule. A new way of writing pixels belongs in this table.
  const std::pair<const char*, std::function<void(BitmapData&)>> writes[] = {
      {"setPixel32", [&](BitmapData& b) { b.setPixel32(0, 0, blue); }},
      {"fillRect", [&](BitmapData& b) { b.fillRect(b.rect(), blue); }},
      {"copyPixels",
       [&](BitmapData& b) {
         b.copyPixels(make<BitmapData>(2, 2, true, blue), b.rect(), make<Point>(0, 0));
       }},
      {"setPixels",
       [&](BitmapData& b) {
         auto bytes = make<runtime::ByteArray>();
         bytes->writeUnsignedInt(blue);
         // Writing moved the position to the end; setPixels reads from the current position, so it
         // has to go back to 0.
         bytes->setPosition(0);
         b.setPixels(make<Rectangle>(0, 0, 1, 1), bytes);
       }},
      {"draw", [&](BitmapData& b) { b.draw(make<BitmapData>(2, 2, true, blue)); }},
      {"mutablePixels",
       [&](BitmapData& b) {
         // Blue is opaque, so its premultiplied word equals its ARGB value and can be copied in
         // raw.
         const uint32_t word = blue;
         std::memcpy(b.mutablePixels(), &word, 4);
         b.changed();
       }},
  };
  for (const auto& [name, write] : writes) {
    SCOPED_TRACE(name);
    auto bitmap = make<BitmapData>(2, 2, true, red);
    // The surface is taken before the write, so the write has to leave these pixels alone. The
    // caller owns this reference and gives it up with cairo_surface_destroy below.
    cairo_surface_t* shared = bitmap->sharedPixels();
    write(*bitmap);
    EXPECT_EQ(bitmap->getPixel32(0, 0), blue);
    uint32_t held = 0;
    std::memcpy(&held, cairo_image_surface_get_data(shared), 4);
    EXPECT_EQ(held, red);
    cairo_surface_destroy(shared);
    bitmap->setPixel32(1, 1, blue);  // no reader left: written in place
    EXPECT_EQ(bitmap->getPixel32(1, 1), blue);
  }
}

TEST(BitmapData, SetPixelsReadsBigEndianArgbAndReportsMissingBytes) {
  auto b = make<BitmapData>(2, 2, true, 0);
  auto bytes = make<runtime::ByteArray>();
  // Three pixels for a rectangle of four: rows fill from left to right, so (0, 0), (1, 0) and (0,
  // 1) are written and the read for (1, 1) fails.
  for (uint32_t v : {0xFF010203u, 0xFF040506u, 0x80FFFFFFu}) bytes->writeUnsignedInt(v);
  bytes->setPosition(0);
  EXPECT_EQ(errorOf([&] { b->setPixels(b->rect(), bytes); }), "EOFError 2030");
  EXPECT_EQ(b->getPixel32(0, 0), 0xFF010203u);
  EXPECT_EQ(b->getPixel32(0, 1), 0x80FFFFFFu);  // written before the bytes ran out
  auto out = b->getPixels(make<Rectangle>(0, 0, 2, 1));
  EXPECT_EQ(out->length(), 8u);
  // The returned bytes are positioned at their start, so the first pixel can be read without a
  // rewind.
  EXPECT_EQ(out->readUnsignedInt(), 0xFF010203u);
}

TEST(BitmapData, HitTestHonoursAlphaThresholds) {
  auto b = make<BitmapData>(10, 10, true, 0);
  // With the origin at 100, the half-transparent block lies at 102 to 104 each way and the opaque
  // pixel at (108, 108). The cases below are picked around these places.
  b->fillRect(make<Rectangle>(2, 2, 3, 3), 0x80FFFFFF);
  b->setPixel32(8, 8, 0xFFFFFFFF);
  auto origin = make<Point>(100, 100);
  struct Case {
    Ref<runtime::Object> second;
    uint32_t threshold;
    bool hit;
  } cases[] = {
      {make<Point>(103, 103), 0x80, true},
      {make<Point>(103, 103), 0x81, false},
      {make<Point>(100, 100), 1, false},
      {make<Point>(99, 99), 0, false},  // outside the bitmap
      {make<Rectangle>(104, 104, 10, 10), 0xFF, true},
      {make<Rectangle>(104, 104, 4, 4), 0xFF, false},
      {make<Rectangle>(104, 104, 4, 4), 0x80, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(b->hitTest(origin, c.threshold, c.second), c.hit)
        << c.second->toString() << " " << c.threshold;
  }
  auto other = make<BitmapData>(2, 2, true, 0xFF000000);
  EXPECT_TRUE(b->hitTest(origin, 0xFF, other, make<Point>(107, 107)));
  // Here the other bitmap covers 101 and 102, touching only the block's corner, so the result
  // turns on the threshold for alpha 0x80.
  EXPECT_FALSE(b->hitTest(origin, 0xFF, other, make<Point>(101, 101)));
  EXPECT_TRUE(b->hitTest(origin, 0x80, other, make<Point>(101, 101)));
}

TEST(BitmapData, HitTestsAtNaNOrFarOffCoordinatesHitNothing) {
  auto b = make<BitmapData>(4, 4, true, 0xFFFFFFFF);
  auto origin = make<Point>(0, 0);
  auto other = make<BitmapData>(2, 2, true, 0xFF000000);
  // None of these can be turned into an int: even 3e9 is above 2147483647, and such a cast is
  // undefined in C++.
  for (double v : {std::nan(""), 1e12, -1e12, 3e9}) {
    EXPECT_FALSE(b->hitTest(origin, 1, make<Point>(v, 1))) << v;
    EXPECT_FALSE(b->hitTest(origin, 1, make<Rectangle>(v, 0, 2, 2))) << v;
    EXPECT_FALSE(b->hitTest(origin, 1, other, make<Point>(v, 0))) << v;
    EXPECT_FALSE(b->hitTest(make<Point>(v, 0), 1, make<Point>(1, 1))) << v;
  }
  // A huge rectangle that really spans the bitmap still hits, so large sides have to be clipped
  // and not just rejected.
  EXPECT_TRUE(b->hitTest(origin, 1, make<Rectangle>(-1e12, 0, 2e12, 1)));
}

TEST(BitmapData, InvalidSizesAndDisposedBitmapsRaise2015) {
  // 8192 by 1 is too long with hardly any area, while 5000 by 5000 is shorter on each side but
  // holds 25 million pixels.
  for (auto [w, h] : {std::pair{0, 1}, {1, -1}, {8192, 1}, {5000, 5000}}) {
    EXPECT_EQ(errorOf([&] { make<BitmapData>(w, h); }), "ArgumentError 2015") << w << "x" << h;
  }
  auto b = make<BitmapData>(3, 3);
  b->dispose();
  b->dispose();
  EXPECT_EQ(errorOf([&] { b->width(); }), "ArgumentError 2015");
  EXPECT_EQ(errorOf([&] { b->getPixel(0, 0); }), "ArgumentError 2015");
}

TEST(BitmapData, DrawsAnotherBitmapThroughAMatrix) {
  auto src = make<BitmapData>(2, 2, true, 0xFF00FF00);
  auto dst = make<BitmapData>(8, 8, true, 0);
  // The matrix maps x to 2x + 3 and y to 2y + 1, so the 2 × 2 source fills columns 3 to 6 and rows
  // 1 to 4. The four checks sit on its first and last pixels and just outside them.
  dst->draw(src, make<platform::geom::Matrix>(2, 0, 0, 2, 3, 1));
  EXPECT_EQ(dst->getPixel32(3, 1), 0xFF00FF00u);
  EXPECT_EQ(dst->getPixel32(6, 4), 0xFF00FF00u);
  EXPECT_EQ(dst->getPixel32(7, 5), 0u);
  EXPECT_EQ(dst->getPixel32(2, 1), 0u);
}
