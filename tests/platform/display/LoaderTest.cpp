/*
 * Feeds encoded bytes to a Loader and checks which events its contentLoaderInfo dispatches, what
 * content results, and how the loaded BitmapData gives up and regains its pixels. The fixture
 * records event types in one shared list. Its load helper starts a load, checks that nothing was
 * reported inside the call, then runs application frames so that the deferred work can finish.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/app/Application.h"
#include "platform/app/Clock.h"
#include "platform/display/Bitmap.h"
#include "platform/display/ImageCodec.h"
#include "platform/display/Loader.h"
#include "platform/events/IOErrorEvent.h"
#include "runtime/core/Error.h"

using namespace platform::display;
using platform::events::Event;
using runtime::make;
using runtime::Ref;

namespace {

struct LoaderFixture : ::testing::Test {
  Ref<Loader> loader = make<Loader>();
  std::vector<std::string> events;
  void SetUp() override {
    platform::app::Clock::setVirtual(true);
    for (const char* type :
         {Event::INIT, Event::COMPLETE, platform::events::IOErrorEvent::IO_ERROR}) {
      loader->contentLoaderInfo()->addEventListener(
          type, runtime::fn([this](const Ref<Event>& e) { events.push_back(e->type()); }));
    }
  }
  // A test that loads repeatedly has to clear events in between, or the emptiness check here would
  // see the entries of the earlier load.
  void load(const std::vector<uint8_t>& bytes) {
    loader->loadBytes(make<runtime::ByteArray>(bytes));
    EXPECT_TRUE(events.empty());  // never inside the call
    platform::app::Application::instance().runFrames(2);
  }
};

}  // namespace

TEST_F(LoaderFixture, DecodesAPngIntoABitmapOnALaterTurn) {
  // Half-transparent red with one opaque green pixel in the last column of the last row: this
  // shows that alpha survives the PNG round trip and that rows and columns are not swapped.
  auto source = make<BitmapData>(3, 2, true, 0x80FF0000);
  source->setPixel32(2, 1, 0xFF00FF00);
  load(ImageCodec::encodePng(*source));
  EXPECT_EQ(events, (std::vector<std::string>{"init", "complete"}));
  auto bitmap = runtime::dynamicRef<Bitmap>(loader->content());
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->parent(), loader.get());
  EXPECT_EQ(bitmap->bitmapData()->width(), 3);
  EXPECT_EQ(bitmap->bitmapData()->getPixel32(0, 0), 0x80FF0000u);
  EXPECT_EQ(bitmap->bitmapData()->getPixel32(2, 1), 0xFF00FF00u);
  EXPECT_EQ(loader->contentLoaderInfo()->contentType(), "image/png");
}

TEST_F(LoaderFixture, ALoadedPictureLetsGoOfItsPixelsUntilUsedOrChanged) {
  auto source = make<BitmapData>(3, 2, true, 0x80FF0000);
  source->setPixel32(2, 1, 0xFF00FF00);
  load(ImageCodec::encodePng(*source));
  source->releasePixels();  // made by code: it has nothing to decode them from
  EXPECT_TRUE(source->holdsPixels());
  Ref<BitmapData> data = runtime::dynamicRef<Bitmap>(loader->content())->bitmapData();
  // Taken before the release, so that the comparison below shows that dropping the pixels and
  // decoding them again does not count as a change.
  const uint64_t version = data->version();
  data->releasePixels();
  EXPECT_FALSE(data->holdsPixels());
  EXPECT_EQ(data->width(), 3);
  EXPECT_EQ(data->height(), 2);
  EXPECT_FALSE(data->holdsPixels());  // the size needs no pixels
  EXPECT_EQ(data->getPixel32(0, 0), 0x80FF0000u);
  EXPECT_EQ(data->getPixel32(2, 1), 0xFF00FF00u);
  EXPECT_EQ(data->version(), version);
  // If the release below still dropped the pixels, the next read would decode the old red
  // 0x80FF0000 instead of this blue.
  data->setPixel32(0, 0, 0xFF0000FF);
  data->releasePixels();  // no longer the file's picture
  EXPECT_EQ(data->getPixel32(0, 0), 0xFF0000FFu);
  EXPECT_TRUE(data->holdsPixels());
}

TEST_F(LoaderFixture, PixelsWrittenInPlaceAreNotReleasedBeforeTheyAreMarkedChanged) {
  load(ImageCodec::encodePng(*make<BitmapData>(2, 2, true, 0xFF00FF00)));
  Ref<BitmapData> data = runtime::dynamicRef<Bitmap>(loader->content())->bitmapData();
  // Handing out the raw pointer must already block a release: freeing the buffer now would leave
  // this pointer dangling and lose the write.
  uint8_t* pixels = data->mutablePixels();
  // Four bytes are one pixel, and as they are equal the channel order does not matter.
  std::memset(pixels, 0xFF, 4);  // (0, 0) opaque white, the caller not done yet
  data->releasePixels();
  EXPECT_TRUE(data->holdsPixels());
  EXPECT_EQ(data->getPixel32(0, 0), 0xFFFFFFFFu);
}

TEST_F(LoaderFixture, AReleasedPictureCanBeDisposed) {
  load(ImageCodec::encodePng(*make<BitmapData>(2, 2, true, 0xFF00FF00)));
  Ref<BitmapData> data = runtime::dynamicRef<Bitmap>(loader->content())->bitmapData();
  data->releasePixels();
  EXPECT_FALSE(data->disposed());
  data->dispose();
  EXPECT_TRUE(data->disposed());
  // Unlike a release, disposal is final: even the size, which a released picture still reports,
  // now throws.
  EXPECT_THROW(data->width(), runtime::Exception);
  EXPECT_THROW(data->getPixel32(0, 0), runtime::Exception);
}

TEST_F(LoaderFixture, RefusesMoviesCompressedTexturesAndJunk) {
  for (std::string bytes : {"FWS\x0a....", "ATF\0\0\0", "hello", "\x89PNG\r\n\x1a\nbroken"}) {
    events.clear();
    load(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    EXPECT_EQ(events, (std::vector<std::string>{"ioError"})) << bytes;
    EXPECT_FALSE(loader->content());
  }
}

TEST_F(LoaderFixture, AnImageTooLargeForABitmapIsAnErrorEvent) {
  // 67 bytes claiming 20000 × 20000 pixels: refused from the header, before any pixel memory.
  std::ifstream in(std::string(CLINIC_FUZZ_CORPUS) + "/image/regression-png-20000x20000.png",
                   std::ios::binary);
  // The braces build the byte vector from an iterator range, with the empty pair as the
  // end-of-stream iterator.
  load({std::istreambuf_iterator<char>(in), {}});
  EXPECT_EQ(events, (std::vector<std::string>{"ioError"}));
  EXPECT_FALSE(loader->content());
}

TEST_F(LoaderFixture, ANewLoadCancelsThePendingOne) {
  auto png = ImageCodec::encodePng(*make<BitmapData>(1, 1));
  // Called directly rather than through load, so that no frame runs in between and this request is
  // still pending when the next one starts.
  loader->loadBytes(make<runtime::ByteArray>(png));
  load(png);
  EXPECT_EQ(events, (std::vector<std::string>{"init", "complete"}));
}
