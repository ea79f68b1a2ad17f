/*
 * Drives URLLoader against addresses served from local folders. A test writes its files, starts a
 * load, steps frames and compares the logged events and the resulting data. Loads report through
 * the frame loop, so a frame has to run between load() and the checks; a refused address is the
 * exception and throws from load() itself. The fixture's loader is used again within a test, so
 * its data format and listeners carry over from one load to the next.
 */
#include "NetTestKit.h"
#include "platform/net/URLLoaderDataFormat.h"
#include "platform/net/URLVariables.h"
#include "runtime/core/Array.h"
#include "runtime/formats/ByteArray.h"

namespace {

using fs_test::errorOf;
using platform::net::URLLoader;
using platform::net::URLLoaderDataFormat;
using runtime::Ref;

class URLLoaderLocalTest : public net_test::NetTest {
 protected:
  Ref<URLLoader> loader = runtime::make<URLLoader>();
};

TEST_F(URLLoaderLocalTest, ReadsTextFromTheResourceFolderThroughTheLoop) {
  // The mark takes 3 bytes and the text 38, which gives the 41 that progress reports below.
  writeFile(appDir / "setup.xml", "\xEF\xBB\xBF<setup><target>google</target></setup>");
  writeFile(appDir / "test/setup.xml", "<alt/>");
  writeFile(storageDir / "dwn/webcontent.xml", "<cached/>");
  // Relative, app:, app-storage: and file: addresses all resolve to the files above. A query and a
  // fragment play no part in finding the file, so app:/test/setup.xml?v=2#top reads the 6 bytes of
  // <alt/>.
  struct Case {
    std::string url;
    std::string text;
    std::string size;  // a byte-order mark is read but not part of the text
  } cases[] = {
      {"setup.xml", "<setup><target>google</target></setup>", "41"},
      {"test/setup.xml", "<alt/>", "6"},
      {"app:/setup.xml", "<setup><target>google</target></setup>", "41"},
      {"app:/test/setup.xml?v=2#top", "<alt/>", "6"},
      {"app-storage:/dwn/webcontent.xml", "<cached/>", "9"},
      {"file://" + (appDir / "test/setup.xml").string(), "<alt/>", "6"},
  };
  listenAll(*loader);
  for (const Case& c : cases) {
    loader->load(request(c.url));
    EXPECT_TRUE(log.entries.empty()) << "nothing inside the call: " << c.url;
    app.runFrames(1);
    EXPECT_EQ(log.take(),
              (std::vector<std::string>{"open", "progress " + c.size + "/" + c.size, "complete"}))
        << c.url;
    EXPECT_EQ(loader->data().toString(), c.text) << c.url;
  }
}

TEST_F(URLLoaderLocalTest, ReadsBinaryAndVariables) {
  // The explicit length matters: without it the string would end at the leading zero byte and the
  // file would be empty.
  writeFile(appDir / "assets/x.bin", std::string("\x00\x01\xff\x00", 4));
  loader->setDataFormat(URLLoaderDataFormat::BINARY);
  loader->load(request("assets/x.bin"));
  app.runFrames(1);
  auto* bytes = loader->data().as<runtime::ByteArray>();
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(std::vector<uint8_t>(bytes->bytes().begin(), bytes->bytes().end()),
            (std::vector<uint8_t>{0, 1, 255, 0}));
  EXPECT_EQ(loader->bytesLoaded(), 4);
  EXPECT_EQ(loader->bytesTotal(), 4);

  writeFile(appDir / "vars.txt", "a=1&b=two%20words+more&a=3");
  loader->setDataFormat(URLLoaderDataFormat::VARIABLES);
  loader->load(request("vars.txt"));
  app.runFrames(1);
  auto* vars = loader->data().as<platform::net::URLVariables>();
  ASSERT_NE(vars, nullptr);
  EXPECT_EQ(vars->get("b").toString(), "two words more");
  // A name that occurs twice collects its values in an Array, in the order of the text.
  EXPECT_EQ(vars->get("a").as<runtime::Array>()->join(","), "1,3");
  // Both values of a are written together although b stood between them, and a space comes back as
  // %20 even where the input had a plus.
  EXPECT_EQ(vars->toString(), "a=1&a=3&b=two%20words%20more");
  EXPECT_EQ(errorOf([&] { loader->setDataFormat("json"); }), "ArgumentError 2008");
}

TEST_F(URLLoaderLocalTest, MalformedVariablesAreReportedWithoutComplete) {
  writeFile(appDir / "vars.txt", "novalue");
  listenAll(*loader);
  loader->setDataFormat(URLLoaderDataFormat::VARIABLES);
  loader->load(request("vars.txt"));
  app.runFrames(1);
  // The text is decoded after its 7 bytes are reported and before complete, so the decoding error
  // takes the place of complete and lands in uncaught.
  EXPECT_EQ(log.take(), (std::vector<std::string>{"open", "progress 7/7"}));
  ASSERT_EQ(uncaught.size(), 1u);
  EXPECT_NE(uncaught[0].find("URLVariables.decode"), std::string::npos);
}

TEST_F(URLLoaderLocalTest, MissingFilesAndUnknownSchemesFailThroughTheLoop) {
  listenAll(*loader);
  // The storage file is missing here because this test writes none. A failed load logs no open
  // before its ioError.
  for (std::string url : {"app:/nope.xml", "nope/", "app-storage:/dwn/webcontent.xml"}) {
    loader->load(request(url));
    EXPECT_TRUE(log.entries.empty());
    app.runFrames(1);
    EXPECT_EQ(log.take(), (std::vector<std::string>{"ioError 2035"})) << url;
  }
  // The cast relies on the last logged event being the ioError from the final round of the loop.
  EXPECT_EQ(static_cast<platform::events::IOErrorEvent*>(log.last.get())->text(),
            "Error #2035: URL Not Found. URL: app-storage:/dwn/webcontent.xml");
  loader->load(request("ftp://127.0.0.1/x"));
  app.runFrames(1);
  EXPECT_EQ(log.take(), (std::vector<std::string>{"ioError 2032"}));
}

// The check works on the decoded and normalised path: %2e%2e counts as two dots, and a/../../
// climbs one level above the base.
TEST_F(URLLoaderLocalTest, AddressesOutsideTheBasesAreRefused) {
  for (std::string url :
       {"../secret.xml", "a/../../secret.xml", "%2e%2e/secret.xml", "app:/../secret.xml",
        "app-storage:/../../etc/passwd", "file:///etc/passwd"}) {
    EXPECT_EQ(errorOf([&] { loader->load(request(url)); }), "SecurityError 3001") << url;
  }
  EXPECT_EQ(errorOf([&] { loader->load(nullptr); }), "TypeError 2007");
  app.runFrames(1);
}

TEST_F(URLLoaderLocalTest, LinksThatLeadOutOfTheBasesAreRefused) {
  writeFile(root / "outside" / "secret.txt", "secret");
  // The link itself lies inside appDir, so the path text looks acceptable; only following the link
  // shows that the file is elsewhere.
  std::filesystem::create_directory_symlink(root / "outside", appDir / "link");
  for (const std::string& url :
       std::vector<std::string>{"link/secret.txt", "app:/link/secret.txt",
                                "file://" + (appDir / "link" / "secret.txt").string()}) {
    EXPECT_EQ(errorOf([&] { loader->load(request(url)); }), "SecurityError 3001") << url;
  }
  app.runFrames(1);
  EXPECT_EQ(loader->bytesLoaded(), 0);
}

TEST_F(URLLoaderLocalTest, CloseOrReloadFromAListenerStopsTheOldLoad) {
  writeFile(appDir / "a.txt", "a");
  writeFile(appDir / "b.txt", "b");
  listenAll(*loader, [&](platform::events::Event& e) {
    // No load has finished yet, so data is still undefined and the first open closes the loader.
    // The second frame gives the closed load a chance to report more, which it must not do.
    if (e.type() == "open" && loader->data().isUndefined()) loader->close();
  });
  loader->load(request("a.txt"));
  app.runFrames(2);
  EXPECT_EQ(log.take(), (std::vector<std::string>{"open"}));

  // The earlier listener has to go: data is still undefined, so it would close the next load too,
  // and events would be logged twice.
  loader->removeAllEventListeners();
  listenAll(*loader, [&](platform::events::Event& e) {
    // The event is logged before this runs, so two entries mean the first progress. The progress
    // of b.txt is the fourth entry and does not start yet another load.
    if (e.type() == "progress" && log.entries.size() == 2) loader->load(request("b.txt"));
  });
  loader->load(request("a.txt"));
  app.runFrames(2);
  EXPECT_EQ(log.take(),
            (std::vector<std::string>{"open", "progress 1/1", "open", "progress 1/1", "complete"}));
  EXPECT_EQ(loader->data().toString(), "b");
}

TEST_F(URLLoaderLocalTest, AFailingListenerDoesNotStopTheLoad) {
  writeFile(appDir / "a.txt", "a");
  loader->addEventListener("progress", runtime::fn([](platform::events::Event*) {
                             runtime::raise<runtime::Error>("progress handler broke");
                           }));
  listenAll(*loader);
  loader->load(request("a.txt"));
  app.runFrames(1);
  EXPECT_EQ(uncaught, (std::vector<std::string>{"Error: progress handler broke"}));
  EXPECT_EQ(log.take().back(), "complete");
}

TEST_F(URLLoaderLocalTest, AStartedLoadKeepsItsLoaderAlive) {
  writeFile(appDir / "a.txt", "kept");
  std::string got;
  {
    // The constructor starts the load. The only Ref here ends with the block, before any frame
    // runs, so the pending load must hold the loader itself.
    auto temporary = runtime::make<URLLoader>(request("a.txt"));
    temporary->addEventListener("complete", runtime::fn([&got](platform::events::Event* e) {
                                  got =
                                      static_cast<URLLoader*>(e->target().get())->data().toString();
                                }));
  }
  app.runFrames(1);
  EXPECT_EQ(got, "kept");
}

}  // namespace
