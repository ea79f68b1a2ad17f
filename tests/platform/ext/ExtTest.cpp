/*
 * Drives the code that reaches outside the program: the browser, message boxes, service checks and
 * push tokens. Static hooks take the place of the real browser, dialog and push service, and
 * results come back as events. The asynchronous tests share one path: a call starts the work,
 * nothing has arrived when it returns, frames are run, and then the collected answers are
 * compared. Because the hooks are static, the fixture has to clear them after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/events/ErrorEvent.h"
#include "platform/events/MouseEvent.h"
#include "platform/ext/AlertPanel.h"
#include "platform/ext/Desktop.h"
#include "platform/ext/NativeAlert.h"
#include "platform/ext/NativeDialogEvent.h"
#include "platform/ext/RemoteNotificationEvent.h"
#include "platform/ext/RemoteNotifier.h"
#include "platform/ext/StageWebView.h"
#include "platform/ext/StatusEvent.h"
#include "platform/ext/URLMonitor.h"
#include "platform/ext/Url.h"
#include "platform/net/NetTestKit.h"
#include "testkit/TestHttpServer.h"

using namespace platform::ext;
using platform::events::Event;
using runtime::make;
using runtime::Ref;

namespace {

// Fixture whose opener notes the address instead of starting a browser. The event log, the
// application and helpers such as runUntil come from NetTest, so its SetUp runs first and its
// TearDown last.
class ExtTest : public net_test::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    Desktop::setOpener([this](const std::string& url) {
      opened.push_back(url);
      return opens;
    });
  }
  // The hooks outlive the fixture. The opener captures this and a responder may capture a test's
  // locals by reference, so both must go before those objects do.
  void TearDown() override {
    Desktop::setOpener(nullptr);
    NativeAlert::setResponder(nullptr);
    RemoteNotifier::setService({});
    NetTest::TearDown();
  }

  std::vector<std::string> opened;
  // The opener's answer. Setting it to false plays a browser that fails to start, though the
  // address is still recorded in opened.
  bool opens = true;
};

}  // namespace

// The host comes back in lower case, without the user part, and an IPv6 host keeps its brackets.
// An address inside the query must not be taken for the host, and text that is no address leaves
// all three fields empty.
TEST(Url, KeepsSchemeHostAndPort) {
  struct Case {
    std::string address, scheme, host, port;
  } cases[] = {
      {"https://Apps.Example.com/app/id1?x=1", "https", "apps.example.com", ""},
      {"http://127.0.0.1:8080/a", "http", "127.0.0.1", "8080"},
      {"http://user@host.org:1/", "http", "host.org", "1"},
      {"http://[::1]:5/", "http", "[::1]", "5"},
      {"http://evil.org/?u=https://apps.example.com", "http", "evil.org", ""},
      {"market://details?id=x", "market", "details", ""},
      {"javascript:alert(1)", "javascript", "", ""},
      {"not an address", "", "", ""},
  };
  for (const Case& c : cases) {
    Url url = Url::parse(c.address);
    EXPECT_EQ(url.scheme, c.scheme) << c.address;
    EXPECT_EQ(url.host, c.host) << c.address;
    EXPECT_EQ(url.port, c.port) << c.address;
  }
}

// A refused address must not reach the opener at all, which is why opened holds just the first
// one. The third input has a web address in it but starts with a dash, as a command line option
// would.
TEST_F(ExtTest, BrowserTakesOnlyWebAddresses) {
  EXPECT_TRUE(Desktop::openInBrowser("https://example.com/a"));
  EXPECT_FALSE(Desktop::openInBrowser("file:///etc/passwd"));
  EXPECT_FALSE(Desktop::openInBrowser("-x https://example.com"));
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/a"});
  // Nobody at the screen: the real browser is never started.
  Desktop::setOpener(nullptr);
  EXPECT_FALSE(Desktop::interactive());
  EXPECT_FALSE(Desktop::openInBrowser("https://example.com/b"));
}

TEST_F(ExtTest, WebViewHandsThePageOverOnALaterTurn) {
  auto view = make<StageWebView>();
  listenAll(*view);
  log.listen(*view, {StageWebView::ERROR});
  view->loadURL("https://example.com/page");
  // loadURL only queues the request. Opening the browser inside the call would already show up
  // here.
  EXPECT_TRUE(opened.empty());
  ASSERT_TRUE(runUntil([&] { return !log.entries.empty(); }));
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/page"});
  EXPECT_EQ(log.take(), std::vector<std::string>{"complete"});

  // When the opener returns false the view sends an error event with id 0 in place of complete.
  opens = false;
  view->loadURL("https://example.com/other");
  ASSERT_TRUE(runUntil([&] { return !log.entries.empty(); }));
  EXPECT_EQ(log.take(), std::vector<std::string>{"error 0"});

  // Disposing the view before the next turn cancels the queued page: no event follows and the
  // opener is not called. The expected size is 2 because the refused address of the second load
  // was recorded too.
  view->loadURL("https://example.com/late");
  view->dispose();
  app.runFrames(3);
  EXPECT_TRUE(log.entries.empty());
  EXPECT_EQ(opened.size(), 2u);
}

// An answered request counts as available, while a missing page, a refused connection and a silent
// server all give the same unavailable code. The port from closedPort has no listener, which
// produces the refusal.
TEST_F(ExtTest, MonitorReportsEachCheck) {
  testkit::TestHttpServer server;
  server.route("/probe", testkit::TestHttpServer::Response::hanging());
  struct Case {
    std::string url;
    std::string code;
  } cases[] = {
      {server.url("/hello"), "Service.available"},
      {server.url("/missing"), "Service.unavailable"},
      {"http://127.0.0.1:" + std::to_string(testkit::TestHttpServer::closedPort()) + "/",
       "Service.unavailable"},
      {server.url("/probe"), "Service.unavailable"},  // no answer within the timeout
  };
  for (const Case& c : cases) {
    auto request = make<platform::net::URLRequest>(c.url);
    // Bounds the wait for the hanging route, which would otherwise leave the monitor without a
    // result to report.
    request->setIdleTimeout(300);
    auto monitor = make<URLMonitor>(request);
    std::vector<std::string> codes;
    monitor->addEventListener(StatusEvent::STATUS,
                              runtime::fn([&](StatusEvent* e) { codes.push_back(e->code()); }));
    monitor->start();
    // The check is still open here, since its outcome arrives through the loop and not from start
    // itself.
    EXPECT_TRUE(monitor->running());
    ASSERT_TRUE(runUntil([&] { return !codes.empty(); })) << c.url;
    EXPECT_EQ(codes, std::vector<std::string>{c.code}) << c.url;
    EXPECT_EQ(monitor->available(), c.code == "Service.available");
    // A restart checks again; a stopped monitor reports nothing.
    monitor->start();
    // Stopping at once drops the second check, so codes stays at the one entry from the first.
    monitor->stop();
    app.runFrames(3);
    EXPECT_EQ(codes.size(), 1u);
  }
}

// Covers both ways an alert is answered: by the responder when one is set, otherwise by a tap on a
// panel drawn on the stage. Either way the listener gets the button's index as a string, counted
// from 0, so "Retry" is "1".
TEST_F(ExtTest, AlertAnswersWithThePressedButtonLater) {
  std::vector<std::string> answers;
  auto onAnswer = runtime::fn([&](NativeDialogEvent* e) { answers.push_back(e->index()); });
  NativeAlert::Request seen;
  NativeAlert::setResponder([&](const NativeAlert::Request& r) {
    seen = r;
    return 1;
  });
  NativeAlert::show({"Title", "Message", {"OK", "Retry"}, true, NativeAlert::DEFAULT_THEME},
                    onAnswer);
  // The responder's choice is delivered on the next frame, never inside show, so a caller can
  // finish its own work first.
  EXPECT_TRUE(answers.empty());
  app.runFrames(1);
  EXPECT_EQ(answers, std::vector<std::string>{"1"});
  EXPECT_EQ(seen.buttons, (std::vector<std::string>{"OK", "Retry"}));
  EXPECT_EQ(seen.title, "Title");
  // Headless no one sees a message box: the alert is drawn on the stage until a button's tap.
  NativeAlert::setResponder(nullptr);
  NativeAlert::show({"T", "M", {"OK", "Retry"}}, onAnswer);
  app.runFrames(1);
  auto& stage = platform::display::Stage::instance();
  // Guards the lookup below, which would ask for child -1 on an empty stage. The panel is expected
  // as the last child, which is the topmost one.
  ASSERT_GT(stage.numChildren(), 0);
  // Holding a Ref keeps the panel and its buttons usable after the tap has taken it off the stage.
  Ref<AlertPanel> panel(dynamic_cast<AlertPanel*>(stage.getChildAt(stage.numChildren() - 1).get()));
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->buttons().size(), 2u);
  // The buttons in one row, in the request's order from the left, each named by its label.
  const std::string labels[] = {"OK", "Retry"};
  for (size_t i = 0; i < 2; ++i) {
    auto& button = *panel->buttons()[i];
    auto* label = dynamic_cast<platform::display::TextField*>(button.getChildAt(0).get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), labels[i]);
  }
  // Both bounds are measured in stage coordinates, so they can be compared with each other and
  // reused as mouse positions.
  const auto left = panel->buttons()[0]->getBounds(&stage);
  const auto right = panel->buttons()[1]->getBounds(&stage);
  EXPECT_LT(left->x + left->width, right->x);
  EXPECT_EQ(left->y, right->y);
  EXPECT_EQ(left->width, right->width);
  app.runFrames(3);
  EXPECT_EQ(answers.size(), 1u) << "no answer before a tap";
  for (int i = 0; i < 2; ++i) {  // a second tap finds nothing: one answer
    // Aims at the middle of "Retry". The press and the release must both land on the button to
    // make a tap.
    auto box = panel->buttons()[1]->getBounds(&stage);
    const double x = box->x + box->width / 2, y = box->y + box->height / 2;
    stage.handleMouse(platform::events::MouseEvent::MOUSE_DOWN, x, y, true, {});
    stage.handleMouse(platform::events::MouseEvent::MOUSE_UP, x, y, false, {});
  }
  // The first "1" came from the responder and the second from the first tap. A third entry would
  // mean the removed panel still answered.
  EXPECT_EQ(answers, (std::vector<std::string>{"1", "1"}));
  EXPECT_EQ(panel->parent(), nullptr);
}

// With no service set there are no styles and subscribing stays silent. Once one is set, the token
// arrives a frame after subscribe, not during it.
TEST_F(ExtTest, NotifierHandsOutTheTokenOnlyWhereOffered) {
  auto notifier = make<RemoteNotifier>();
  std::vector<std::string> tokens;
  notifier->addEventListener(
      RemoteNotificationEvent::TOKEN,
      runtime::fn([&](RemoteNotificationEvent* e) { tokens.push_back(e->tokenId()); }));
  EXPECT_TRUE(RemoteNotifier::supportedNotificationStyles().empty());
  notifier->subscribe({"alert", "sound", "badge"});
  app.runFrames(2);
  EXPECT_TRUE(tokens.empty());

  RemoteNotifier::setService({{"alert", "badge", "sound"}, "tok-1"});
  notifier->subscribe({"alert", "sound", "badge"});
  EXPECT_TRUE(tokens.empty());
  app.runFrames(1);
  EXPECT_EQ(tokens, std::vector<std::string>{"tok-1"});
}
