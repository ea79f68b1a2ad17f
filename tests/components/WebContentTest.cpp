/*
 * Checks how web content, a small XML file naming a banner picture, is downloaded, cached in the
 * storage folder and shown, together with the downloader underneath. A test publishes content on a
 * local server, calls start to imitate launching the application, and waits in settle until the
 * banner reports that it was shown or failed. Cached files survive from one start to the next
 * within a test, which is how reuse, updates and bad answers are examined. Red and blue pictures
 * tell the cached banner from a new one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "components/FileDownloader.h"
#include "components/MiniBanner.h"
#include "components/WebProxy.h"
#include "platform/display/ImageCodec.h"
#include "platform/display/Stage.h"
#include "platform/net/NetTestKit.h"
#include "testkit/TestHttpServer.h"

using namespace components;
using platform::display::BitmapData;
using runtime::make;
using runtime::Ref;
using Response = testkit::TestHttpServer::Response;

namespace {

// Gives the message of a thrown runtime error, or "none" if the call returns normally. Exceptions
// of other types pass through.
std::string messageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const runtime::Exception& e) {
    return e.error()->message();
  }
  return "none";
}

// The same colour gives the same bytes each time, so a cached file can be compared directly with a
// fresh encoding.
std::string pngOf(uint32_t color) {
  auto picture = make<BitmapData>(48, 24, false, color);
  std::vector<uint8_t> bytes = platform::display::ImageCodec::encodePng(*picture);
  return {bytes.begin(), bytes.end()};
}

class WebContentTest : public net_test::NetTest {
 protected:
  // Both colours are fully opaque, so a pixel read back with its alpha equals the constant.
  static constexpr uint32_t kRed = 0xFFCC2020, kBlue = 0xFF2040CC;

  void SetUp() override {
    NetTest::SetUp();
    stage = make<platform::display::Stage>(make<platform::app::NativeStage>(640, 960));
  }
  void TearDown() override {
    // The proxy is static and its log function refers to this fixture, so it is reset before the
    // fixture is destroyed.
    WebProxy::reset();
    NetTest::TearDown();
  }

  // The server's content: a web content file with `timestamp` naming the banner `picture`.
  void publish(const std::string& timestamp, uint32_t color,
               const std::string& picture = "/b.png") {
    // The picture is named by its full address on this server. Publishing again replaces both
    // routes, so a test can change the content between starts.
    server.route("/webcontent.xml",
                 Response::ok("<content><timestamp>" + timestamp + "</timestamp><minibaner>" +
                              server.url(picture) + "</minibaner></content>"));
    server.route(picture, Response::ok(pngOf(color)));
  }

  // A start of the application: a fresh check against `url`, a banner waiting for it.
  void start(const std::string& url) {
    // The reset clears the proxy's memory but leaves the cached files, as a real restart would. It
    // has to come before the settings below it.
    WebProxy::reset();
    // Kept short so that the cases with a hanging server end soon.
    WebProxy::requestTimeout = 300;
    WebProxy::loger = runtime::fn([this](const std::string& line) { lines.push_back(line); });
    WebProxy::webcontentUrl = url;
    shown = failed = 0;
    // Nothing here calls init: creating the banner and adding it to the stage is what sets the
    // check going, so the address must be set by now.
    banner = make<MiniBanner>(runtime::fn([this] { ++shown; }), runtime::fn([this] { ++failed; }));
    stage->addChild(banner);
  }
  bool settle() {
    // Each pass moves the simulated clock by 5 ms, so waiting timers come due while the real
    // network traffic proceeds. Either outcome ends the wait, and the test checks which one it
    // was.
    return runUntil([this] {
      platform::app::Clock::advance(5);
      return shown + failed > 0;
    });
  }
  // The colour the banner shows, 0 without one.
  uint32_t bannerColor() {
    auto bitmap = WebProxy::miniBanerBitmap;
    // The bitmap is static, so its parent is checked too: one that does not sit in the current
    // banner counts as no banner.
    return bitmap && bitmap->parent() == banner.get() ? bitmap->bitmapData()->getPixel32(1, 1) : 0;
  }
  std::filesystem::path cached(const std::string& name) { return storageDir / "dwn" / name; }
  // The count covers the whole test, not just the latest start.
  size_t fetches(const std::string& path) { return server.receivedAt(path).size(); }

  testkit::TestHttpServer server;
  Ref<platform::display::Stage> stage;
  Ref<MiniBanner> banner;
  std::vector<std::string> lines;
  int shown = 0, failed = 0;
};

}  // namespace

// Four starts share one cache: an empty one, an unchanged timestamp, an unreachable server and a
// newer timestamp.
TEST_F(WebContentTest, FirstStartCachesBothFilesAndLaterStartsReuseThem) {
  publish("100", kRed);
  start(server.url("/webcontent.xml"));
  ASSERT_TRUE(settle());
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(bannerColor(), kRed);
  EXPECT_TRUE(std::filesystem::exists(cached("webcontent.xml")));
  // The cached picture has a fixed name, whatever the server calls it, and holds the bytes exactly
  // as sent.
  EXPECT_EQ(readFile(cached("minibaner.png")), pngOf(kRed));
  EXPECT_EQ(std::filesystem::directory_iterator(storageDir / "dwn")->path().extension() == ".new",
            false);
  EXPECT_EQ(fetches("/b.png"), 1u);

  // Same timestamp: only the content file is read, the cached banner shows.
  publish("100", kBlue);
  start(server.url("/webcontent.xml"));
  ASSERT_TRUE(settle());
  EXPECT_EQ(fetches("/b.png"), 1u);
  EXPECT_EQ(bannerColor(), kRed);

  // Server down: the cached banner.
  start("http://127.0.0.1:" + std::to_string(testkit::TestHttpServer::closedPort()) + "/w.xml");
  ASSERT_TRUE(settle());
  EXPECT_EQ(bannerColor(), kRed);

  // A newer timestamp fetches both again.
  publish("101", kBlue);
  start(server.url("/webcontent.xml"));
  ASSERT_TRUE(settle());
  // A total of two: the very first download and this one.
  EXPECT_EQ(fetches("/b.png"), 2u);
  EXPECT_EQ(bannerColor(), kBlue);
  EXPECT_EQ(readFile(cached("minibaner.png")), pngOf(kBlue));

  for (const std::string& line : lines) EXPECT_TRUE(line.starts_with("2:[WEB]")) << line;
  EXPECT_TRUE(uncaught.empty());
}

// A cache with timestamp 100 and a red banner has to survive each kind of bad answer. The banner
// is still shown from it, so the user sees no failure.
TEST_F(WebContentTest, BadAnswersLeaveTheCacheIntact) {
  publish("100", kRed);
  start(server.url("/webcontent.xml"));
  ASSERT_TRUE(settle());
  const std::string content = readFile(cached("webcontent.xml"));
  Response truncated = Response::ok(std::string(4000, 'x'));
  truncated.truncate = true;
  struct Case {
    const char* what;
    std::string path;  // what answers badly
    Response answer;
  } cases[] = {
      {"content 500", "/webcontent.xml", Response::with("500 Internal Server Error", "oops")},
      {"content not XML", "/webcontent.xml", Response::ok("<content><timestamp>")},
      {"content cut off", "/webcontent.xml", truncated},
      {"content timeout", "/webcontent.xml", Response::hanging()},
      {"banner 500", "/b2.png", Response::with("500 Internal Server Error", "oops")},
      {"banner cut off", "/b2.png", truncated},
      {"banner timeout", "/b2.png", Response::hanging()},
      {"banner not a picture", "/b2.png", Response::ok("<html>movie</html>")},
  };
  for (Case& c : cases) {
    // Good newer content is published first and then one of its two routes is replaced; in the
    // other order publishing would overwrite the bad answer.
    publish("200", kBlue, "/b2.png");
    server.route(c.path, c.answer);
    start(server.url("/webcontent.xml"));
    ASSERT_TRUE(settle()) << c.what;
    EXPECT_EQ(shown, 1) << c.what;
    EXPECT_EQ(bannerColor(), kRed) << c.what;
    // The content file stays old even when only the picture failed. Storing timestamp 200 without
    // its picture would make the next start believe it is up to date.
    EXPECT_EQ(readFile(cached("webcontent.xml")), content) << c.what;
    EXPECT_EQ(readFile(cached("minibaner.png")), pngOf(kRed)) << c.what;
    // Downloads go to files ending in ".new", and none may be left behind after a failure.
    EXPECT_FALSE(std::filesystem::exists(cached("minibaner.png.new"))) << c.what;
    EXPECT_FALSE(std::filesystem::exists(cached("webcontent.xml.new"))) << c.what;
  }
}

// A picture address on another server, in the file or ftp scheme, or empty is refused. The cache
// is empty here, so there is nothing to fall back on and the banner reports failure.
TEST_F(WebContentTest, BannerComesOnlyFromTheContentServer) {
  testkit::TestHttpServer other;
  other.route("/b.png", Response::ok(pngOf(kBlue)));
  const std::string refused[] = {other.url("/b.png"), "file://" + (appDir / "x.png").string(),
                                 "ftp://127.0.0.1/b.png", ""};
  for (const std::string& address : refused) {
    server.route("/webcontent.xml", Response::ok("<c><timestamp>1</timestamp><minibaner>" +
                                                 address + "</minibaner></c>"));
    start(server.url("/webcontent.xml"));
    ASSERT_TRUE(settle()) << address;
    EXPECT_EQ(failed, 1) << address;
    // The content file is not kept either, as its timestamp would otherwise stand for a banner
    // that was never stored.
    EXPECT_FALSE(std::filesystem::exists(cached("webcontent.xml"))) << address;
  }
  EXPECT_EQ(other.requests(), 0);
}

// Timestamps compare as numbers, and only a greater remote one downloads: 101 beats 100, while 99
// and the unreadable "abc" do not. If the cached stamp is unreadable or empty, a numeric remote
// one wins, as with "junk" and 5.
TEST_F(WebContentTest, TimestampsDecideTheUpdate) {
  struct Case {
    std::string cachedStamp, remoteStamp;
    bool downloads;
  } cases[] = {
      {"100", "100", false}, {"100", "99", false}, {"100", "abc", false},
      {"100", "101", true},  {"junk", "5", true},  {"", "1", true},
  };
  for (const Case& c : cases) {
    // The cache is written by hand with a red picture, so each case starts from a known stamp
    // whatever the previous one stored.
    writeFile(cached("webcontent.xml"), "<c><timestamp>" + c.cachedStamp + "</timestamp></c>");
    writeFile(cached("minibaner.png"), pngOf(kRed));
    publish(c.remoteStamp, kBlue, "/t.png");
    // Earlier cases have already fetched this picture, so only the difference counts.
    size_t before = fetches("/t.png");
    start(server.url("/webcontent.xml"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(fetches("/t.png") - before, c.downloads ? 1u : 0u)
        << c.cachedStamp << " vs " << c.remoteStamp;
    EXPECT_EQ(bannerColor(), c.downloads ? kBlue : kRed)
        << c.cachedStamp << " vs " << c.remoteStamp;
  }
}

// Covers the order of calls the proxy expects: the address first, then init, then update. Without
// an address init throws, and update before init only logs that nothing has started.
TEST_F(WebContentTest, StartingRules) {
  WebProxy::reset();
  EXPECT_EQ(messageOf([] { WebProxy::init(); }), "Error: webcontentUrl cannot be null");
  WebProxy::loger = runtime::fn([this](const std::string& line) { lines.push_back(line); });
  WebProxy::update();
  EXPECT_EQ(lines,
            (std::vector<std::string>{"2:[WEB]---- UPDATE -----", "2:[WEB]-- not started still"}));
  lines.clear();
  // The arguments are joined with commas behind the prefix. Null and an empty value print as
  // nothing, which leaves "COMPLETE,,".
  WebProxy::print("-- loading failed, localAssetsExist:", true);
  WebProxy::print("COMPLETE", runtime::null, runtime::Value());
  EXPECT_EQ(lines, (std::vector<std::string>{"2:[WEB]-- loading failed, localAssetsExist:,true",
                                             "2:[WEB]COMPLETE,,"}));

  publish("1", kRed);
  WebProxy::webcontentUrl = server.url("/webcontent.xml");
  WebProxy::init();
  // The proxy is used through its static calls; constructing one directly throws.
  EXPECT_EQ(messageOf([] { make<WebProxy>(); }), "Error: Instantiation failed");
  WebProxy::init();  // no second check
  // An update asked for during the check runs after it: one completion each, in order.
  std::vector<std::string> calls;
  // Callbacks set after init are still in time, because the check finishes in a later frame.
  WebProxy::onComplete = runtime::fn([&] { calls.push_back("complete"); });
  WebProxy::onUpdateBanner = runtime::fn([&] { calls.push_back("update"); });
  WebProxy::update();
  ASSERT_TRUE(runUntil([&] { return calls.size() >= 2; }));
  app.runFrames(5);
  // Both rounds end in the update callback and not the plain completion. The second finds
  // timestamp 1 on both sides, so it reads the content file again but not the picture.
  EXPECT_EQ(calls, (std::vector<std::string>{"update", "update"}));
  EXPECT_EQ(fetches("/webcontent.xml"), 2u);  // the download, then the update's comparison
  EXPECT_EQ(fetches("/b.png"), 1u);
}

// A banner created when the content is already there does not get its picture at once but through
// a 30 ms timer. A frame without clock movement adds nothing; after 31 ms the picture is in.
TEST_F(WebContentTest, BannerArrivingEarlierIsAddedAfterThirtyMilliseconds) {
  publish("1", kRed);
  start(server.url("/webcontent.xml"));
  ASSERT_TRUE(settle());
  auto later = make<MiniBanner>(runtime::fn([this] { ++shown; }), nullptr);
  app.runFrame();
  EXPECT_EQ(later->numChildren(), 0);
  platform::app::Clock::advance(31);
  app.runFrame();
  EXPECT_EQ(later->numChildren(), 1);
  EXPECT_EQ(shown, 2);
  // Off the stage it stays unscaled until added; then it fits the screen's long side.
  EXPECT_EQ(WebProxy::miniBanerBitmap->scaleX(), 1);
  // A landscape stage, so the long side is the width: 2048 / 960 = 2.133, whereas the height would
  // give 1.6.
  auto wide = make<platform::display::Stage>(make<platform::app::NativeStage>(2048, 1536));
  wide->addChild(later);
  EXPECT_DOUBLE_EQ(WebProxy::miniBanerBitmap->scaleX(), 2048.0 / 960);
}

// Each download has to end in exactly one report, and a failed one must leave the old target file
// as it was. An empty body is a success and empties the file; 300000 bytes against a limit of 1000
// is a failure.
TEST_F(WebContentTest, DownloaderReportsEveryEnd) {
  server.route("/empty", Response::ok(""));
  server.route("/big", Response::ok(std::string(300000, 'z')));
  auto target = platform::fs::File::applicationStorageDirectory()->resolvePath("d/file.bin");
  struct Case {
    std::string path;
    double maxBytes;
    std::string result, content;
  } cases[] = {
      {"/big", FileDownloader::DEFAULT_MAX_BYTES, "complete", std::string(300000, 'z')},
      {"/empty", FileDownloader::DEFAULT_MAX_BYTES, "complete", ""},
      {"/missing", FileDownloader::DEFAULT_MAX_BYTES, "fail", "old"},
      {"/big", 1000, "fail", "old"},
  };
  for (const Case& c : cases) {
    // Puts known text in the target, so a failed case can show that it was not touched.
    writeFile(target->native(), "old");
    auto loader = make<FileDownloader>(server.url(c.path), target, c.maxBytes);
    std::vector<std::string> ends;
    loader->load();
    loader->load();  // one download
    // The handlers are attached after load has been called, which works because the result arrives
    // only in later frames.
    loader->onComplete = runtime::fn([&] { ends.push_back("complete"); });
    loader->onFail = runtime::fn([&] { ends.push_back("fail"); });
    ASSERT_TRUE(runUntil([&] { return !ends.empty(); })) << c.path;
    // Extra frames would reveal a second report, for instance from the repeated load.
    app.runFrames(3);
    EXPECT_EQ(ends, std::vector<std::string>{c.result}) << c.path;
    EXPECT_EQ(readFile(target->native()), c.content) << c.path;
  }
  EXPECT_EQ(server.receivedAt("/empty").size(), 1u);
  // A file that cannot be written fails too.
  writeFile(storageDir / "blocked", "a file where a folder should be");
  // The download itself would succeed; it is the target path that cannot exist, because "blocked"
  // is a file and not a folder.
  auto blocked = make<FileDownloader>(
      server.url("/empty"),
      platform::fs::File::applicationStorageDirectory()->resolvePath("blocked/file.bin"));
  std::vector<std::string> ends;
  blocked->load();
  blocked->onComplete = runtime::fn([&] { ends.push_back("complete"); });
  blocked->onFail = runtime::fn([&] { ends.push_back("fail"); });
  ASSERT_TRUE(runUntil([&] { return !ends.empty(); }));
  EXPECT_EQ(ends, std::vector<std::string>{"fail"});
}
