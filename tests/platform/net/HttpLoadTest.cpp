/*
 * Runs URLLoader against a local HTTP server and checks the events it dispatches, the requests it
 * sends and the ones it refuses. The transfer goes on in the HTTP thread, but events are delivered
 * only while the test runs frames. A typical test therefore attaches its listeners, calls load(),
 * runs frames until the end event and compares the logged events. Requests that are refused throw
 * from the call itself and must never reach the server.
 */
#include "NetTestKit.h"
#include "platform/net/URLRequestMethod.h"
#include "platform/net/URLVariables.h"
#include "runtime/formats/ByteArray.h"
#include "testkit/TestHttpServer.h"

namespace {

using fs_test::errorOf;
using platform::net::URLLoader;
using platform::net::URLRequestHeader;
using platform::net::URLRequestMethod;
using runtime::Ref;

class HttpLoadTest : public net_test::NetTest {
 protected:
  // A load left running by a failed check must not report into the next test.
  void TearDown() override {
    loader->close();
    NetTest::TearDown();
  }
  testkit::TestHttpServer server;
  Ref<URLLoader> loader = runtime::make<URLLoader>();
};

TEST_F(HttpLoadTest, LoadsWithEventsInOrder) {
  std::string responseHeaders;
  // The callback sees every event of the load, so it picks out the one type that carries the
  // headers.
  listenAll(*loader, [&](platform::events::Event& e) {
    if (e.type() != "httpResponseStatus") return;
    auto& status = static_cast<platform::events::HTTPStatusEvent&>(e);
    for (uint32_t i = 0; i < status.responseHeaders()->length(); ++i) {
      auto* h = status.responseHeaders()->get(i).as<URLRequestHeader>();
      // The closing semicolon lets the search below match the whole value, not just its beginning.
      responseHeaders += h->name + "=" + h->value + ";";
    }
    EXPECT_EQ(status.responseURL(), server.url("/hello"));
  });
  loader->load(request(server.url("/hello")));
  app.runFrame();  // the first poll only opens
  // Whether one frame is enough to report \"open\" depends on how far the HTTP thread has got, so
  // both outcomes are accepted.
  EXPECT_TRUE(log.entries.empty() || log.entries == std::vector<std::string>{"open"});
  ASSERT_TRUE(runUntilEnd());
  // Both status events come after the progress and before the final event, and an error status
  // keeps the same order.
  EXPECT_EQ(folded(), (std::vector<std::string>{"open", "progress", "httpStatus 200",
                                                "httpResponseStatus 200", "complete"}));
  EXPECT_EQ(loader->data().toString(), "hello world");
  EXPECT_EQ(loader->bytesLoaded(), 11);
  EXPECT_EQ(loader->bytesTotal(), 11);
  EXPECT_NE(responseHeaders.find("X-Test=yes;"), std::string::npos) << responseHeaders;
}

TEST_F(HttpLoadTest, NothingCompletesInsideTheCall) {
  listenAll(*loader);
  loader->load(request(server.url("/hello")));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the answer is there by now
  EXPECT_TRUE(log.entries.empty());
  // The answer may have arrived, but the loader shows no data until a frame delivers it.
  EXPECT_TRUE(loader->data().isUndefined());
  ASSERT_TRUE(runUntilEnd());
}

TEST_F(HttpLoadTest, TheTransferGoesOnWithoutTheLoopAndReportsOnlyFromIt) {
  listenAll(*loader);
  loader->load(request(server.url("/hello")));
  // No frame runs: connecting and sending happen on the HTTP thread.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Waits until the server has seen the request, for at most 5 seconds, so a stuck transfer fails
  // the check below instead of hanging the test.
  while (server.requests() == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(server.requests(), 1);
  EXPECT_TRUE(log.entries.empty());
  app.runFrame();
  // The request went out long before this frame, yet \"open\" is still the first thing reported.
  EXPECT_EQ(log.entries.front(), "open");
  ASSERT_TRUE(runUntilEnd());
  EXPECT_EQ(loader->data().toString(), "hello world");
}

TEST_F(HttpLoadTest, AnErrorStatusGivesHttpStatusThenIoError) {
  listenAll(*loader);
  loader->load(request(server.url("/missing")));
  ASSERT_TRUE(runUntilEnd());
  // The body of the error page still counts as progress, but the load ends in ioError instead of
  // complete and the data stays undefined.
  EXPECT_EQ(folded(), (std::vector<std::string>{"open", "progress", "httpStatus 404",
                                                "httpResponseStatus 404", "ioError 2032"}));
  EXPECT_EQ(static_cast<platform::events::IOErrorEvent*>(log.last.get())->text(),
            "Error #2032: Stream Error. URL: " + server.url("/missing"));
  EXPECT_TRUE(loader->data().isUndefined());
}

TEST_F(HttpLoadTest, FollowsRedirects) {
  bool redirected = false;
  listenAll(*loader, [&](platform::events::Event& e) {
    if (e.type() == "httpStatus")
      redirected = static_cast<platform::events::HTTPStatusEvent&>(e).redirected();
  });
  loader->load(request(server.url("/redirect")));
  ASSERT_TRUE(runUntilEnd());
  EXPECT_TRUE(redirected);
  // The body is that of the redirect's target, so the second request was made without any help
  // from the caller.
  EXPECT_EQ(loader->data().toString(), "hello world");
}

// The push registration's request: a JSON body and two service headers.
TEST_F(HttpLoadTest, PostsHeadersAndBody) {
  auto req = request(server.url("/echo"));
  req->setMethod(URLRequestMethod::POST);
  req->setContentType("application/json");
  req->requestHeaders().push_back(
      runtime::make<URLRequestHeader>("X-Parse-Application-Id", "app1"));
  // The value contains a colon itself and must arrive whole, as \"key:2\".
  req->requestHeaders().push_back(runtime::make<URLRequestHeader>("X-Parse-REST-API-Key", "key:2"));
  std::string body = R"({"deviceType":"ios","deviceToken":"t","channels":["iosas"]})";
  req->setData(body);
  listenAll(*loader);
  loader->load(req);
  ASSERT_TRUE(runUntilEnd());
  std::string echoed = loader->data().toString();
  // The server answers with the request as it received it, so the checks below look at what was
  // really sent.
  EXPECT_TRUE(echoed.starts_with("POST /echo HTTP/1.1\r\n")) << echoed;
  for (const std::string& line : std::vector<std::string>{
           "Content-Type: application/json\r\n", "X-Parse-Application-Id: app1\r\n",
           "X-Parse-REST-API-Key: key:2\r\n",
           "Content-Length: " + std::to_string(body.size()) + "\r\n"}) {
    EXPECT_NE(echoed.find(line), std::string::npos) << line;
  }
  // A blank line ends the headers, and the body follows unchanged with nothing after it.
  EXPECT_TRUE(echoed.ends_with("\r\n\r\n" + body));
}

TEST_F(HttpLoadTest, SendsBinaryBodiesAndQueryVariables) {
  auto req = request(server.url("/echo"));
  req->setMethod(URLRequestMethod::POST);
  req->setData(runtime::make<runtime::ByteArray>(std::vector<uint8_t>{'a', 0, 'b'}));
  loader->load(req);
  // Listening after load() misses nothing, because no event is dispatched before a frame runs.
  listenAll(*loader);
  ASSERT_TRUE(runUntilEnd());
  EXPECT_TRUE(loader->data().toString().starts_with("POST /echo"));
  // No content type was set, so the form type is sent by default, even for binary data.
  EXPECT_NE(loader->data().toString().find("Content-Type: application/x-www-form-urlencoded"),
            std::string::npos);

  auto get = request(server.url("/echo"));
  // A GET has no body here: its data goes behind a question mark in the address, and the escaped
  // space stays %20.
  get->setData(runtime::make<platform::net::URLVariables>("a=1&b=x%20y"));
  log.take();
  loader->load(get);
  ASSERT_TRUE(runUntilEnd());
  EXPECT_TRUE(loader->data().toString().starts_with("GET /echo?a=1&b=x%20y HTTP/1.1"));
}

// A line break in a name or value would start a header of its own, and a colon in a name would
// move the point where the value begins. NUL characters, spaces in names and empty names are
// refused too. Each case must fail before anything is sent.
TEST_F(HttpLoadTest, RefusesHeadersThatCouldInjectMore) {
  struct Case {
    std::string name, value;
  } cases[] = {{"X-A", "v\r\nX-Injected: 1"},
               {"X-A\r\nX-Injected", "1"},
               {"X-A", "v\nmore"},
               {"X-A", std::string("v\0w", 3)},
               {"", "v"},
               {"X-A: b", "v"},
               {"X A", "v"}};
  for (const Case& c : cases) {
    auto req = request(server.url("/hello"));
    req->requestHeaders().push_back(runtime::make<URLRequestHeader>(c.name, c.value));
    // The header object accepts any text; load() is where it gets checked.
    EXPECT_EQ(errorOf([&] { loader->load(req); }), "ArgumentError 2096") << c.name;
  }
  auto req = request(server.url("/hello"));
  req->setMethod(URLRequestMethod::POST);
  // The content type becomes a header line as well, so the same rule and error apply.
  req->setContentType("text/plain\r\nX-Injected: 1");
  EXPECT_EQ(errorOf([&] { loader->load(req); }), "ArgumentError 2096");
  EXPECT_EQ(errorOf([&] { req->setMethod("DELETE"); }), "ArgumentError 2008");
  // Gives a request that was started in spite of the error a chance to be sent before the server's
  // count is read.
  app.runFrames(2);
  EXPECT_EQ(server.requests(), 0);
}

TEST_F(HttpLoadTest, RefusesAddressesWithANul) {
  // libcurl would read the address only up to the NUL and load another one.
  auto req = request(server.url("/hello") + std::string("\0.other/", 8));
  EXPECT_EQ(errorOf([&] { loader->load(req); }), "ArgumentError 2004");
  auto query = request(server.url("/hello"));
  // The explicit length 8 keeps the part behind the NUL, which a plain literal would lose. The
  // data of a GET joins the address, so it falls under the same rule.
  query->setData(std::string("a=1\0&b=2", 8));
  EXPECT_EQ(errorOf([&] { loader->load(query); }), "ArgumentError 2004");
  app.runFrames(2);
  EXPECT_EQ(server.requests(), 0);
}

TEST_F(HttpLoadTest, TimesOutWhenTheServerStaysSilent) {
  auto req = request(server.url("/slow"));
  req->setIdleTimeout(150);
  listenAll(*loader);
  // Taken before load(), so the measured time can't come out shorter than the 150 ms timeout.
  auto started = std::chrono::steady_clock::now();
  loader->load(req);
  ASSERT_TRUE(runUntilEnd());
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(150));
  // No answer came, so there are no status events, and the timeout is reported with the same error
  // as other failed loads.
  EXPECT_EQ(folded(), (std::vector<std::string>{"open", "ioError 2032"}));
}

TEST_F(HttpLoadTest, AnUnreachableHostFails) {
  listenAll(*loader);
  // Nothing listens on this port, so the connection fails without any outside network being
  // involved.
  std::string url =
      "http://127.0.0.1:" + std::to_string(testkit::TestHttpServer::closedPort()) + "/x";
  loader->load(request(url));
  ASSERT_TRUE(runUntilEnd());
  // \"open\" is reported even though no connection is ever made.
  EXPECT_EQ(folded(), (std::vector<std::string>{"open", "ioError 2032"}));
  EXPECT_EQ(static_cast<platform::events::IOErrorEvent*>(log.last.get())->text(),
            "Error #2032: Stream Error. URL: " + url);
}

TEST_F(HttpLoadTest, CloseStopsReporting) {
  listenAll(*loader, [&](platform::events::Event& e) {
    // Closes the loader from inside its own event, while httpResponseStatus and complete are still
    // to come.
    if (e.type() == "httpStatus") loader->close();
  });
  loader->load(request(server.url("/hello")));
  // Waits for the status and not for the end, since a closed load never reports one.
  ASSERT_TRUE(
      runUntil([&] { return !log.entries.empty() && log.entries.back() == "httpStatus 200"; }));
  // Three more frames would bring the remaining events if close() had not stopped them.
  app.runFrames(3);
  EXPECT_EQ(log.take().back(), "httpStatus 200");
}

}  // namespace
