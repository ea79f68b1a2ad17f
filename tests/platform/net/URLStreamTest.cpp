/*
 * Checks URLStream, whose bytes can be read as they arrive, against a local file and a test HTTP
 * server, and checks that navigateToURL records addresses. A stream stays connected after complete
 * until close() is called, while a failed load disconnects it by itself. Closing an unconnected
 * stream throws, so the fixture asks connected() before it closes.
 */
#include "NetTestKit.h"
#include "testkit/TestHttpServer.h"
#include "platform/net/URLStream.h"
#include "platform/net/navigateToURL.h"
#include "runtime/formats/ByteArray.h"

namespace {

using fs_test::errorOf;
using platform::net::URLStream;
using runtime::Ref;

class URLStreamTest : public net_test::NetTest {
 protected:
  // The stream is closed before the base class waits for the HTTP client to become idle, so an
  // unfinished transfer need not run to its end.
  void TearDown() override {
    if (stream->connected()) stream->close();
    NetTest::TearDown();
  }
  Ref<URLStream> stream = runtime::make<URLStream>();
};

TEST_F(URLStreamTest, HandsOutLocalBytesAndStaysConnectedUntilClosed) {
  // Four bytes hold the integer 5, highest byte first, and five hold the text: 9 in all.
  writeFile(appDir / "assets/swf/exp.png", std::string("\x00\x00\x00\x05hello", 9));
  listenAll(*stream);
  stream->load(request("app:/assets/swf/exp.png"));
  EXPECT_TRUE(stream->connected());
  EXPECT_EQ(stream->bytesAvailable(), 0u);
  app.runFrames(1);
  EXPECT_EQ(log.take(), (std::vector<std::string>{"open", "progress 9/9", "complete"}));
  EXPECT_EQ(stream->readInt(), 5);
  EXPECT_EQ(stream->readUTFBytes(5), "hello");
  EXPECT_EQ(errorOf([&] { stream->readByte(); }), "EOFError 2030");
  EXPECT_TRUE(stream->connected());
  stream->close();
  EXPECT_FALSE(stream->connected());
  EXPECT_EQ(errorOf([&] { stream->close(); }), "IOError 2029");
}

TEST_F(URLStreamTest, AFailedLoadDisconnects) {
  listenAll(*stream);
  stream->load(request("missing.bin"));
  app.runFrames(1);
  EXPECT_EQ(log.take(), (std::vector<std::string>{"ioError 2035"}));
  EXPECT_FALSE(stream->connected());
}

// The downloader's use: the whole response of several hundred kilobytes, byte for byte.
TEST_F(URLStreamTest, ReceivesALargeHttpResponseInPieces) {
  testkit::TestHttpServer server;
  auto all = runtime::make<runtime::ByteArray>();
  listenAll(*stream, [&](platform::events::Event& e) {
    // The current length is the offset, so each piece is appended. Nothing is read on complete, so
    // the progress events must cover the whole response.
    if (e.type() == "progress") stream->readBytes(all, all->length());
  });
  stream->load(request(server.url("/big")));
  ASSERT_TRUE(runUntilEnd());
  EXPECT_EQ(log.entries.back(), "complete");
  EXPECT_EQ(all->length(), testkit::TestHttpServer::kBigSize);
  EXPECT_EQ(stream->bytesAvailable(), 0u);
  EXPECT_EQ(stream->bytesLoaded(), testkit::TestHttpServer::kBigSize);
  stream->close();
}

TEST(NavigateToURLTest, OnlyRecordsTheAddress) {
  platform::net::navigateToURL(
      runtime::make<platform::net::URLRequest>("https://example.invalid/"));
  EXPECT_EQ(platform::net::takeNavigations(),
            (std::vector<std::string>{"https://example.invalid/"}));
  // The first take emptied the record.
  EXPECT_TRUE(platform::net::takeNavigations().empty());
  EXPECT_EQ(errorOf([] { platform::net::navigateToURL(nullptr); }), "TypeError 2007");
}

}  // namespace
