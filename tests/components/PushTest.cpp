/*
 * Checks that registering for push notifications posts an installation record to the server for
 * each token received, and posts nothing without keys or notification support. A fake service
 * supplies the styles and token, a local server stands in as the REST host, and the trace on
 * standard output is captured to check what it says and what it must not reveal. The state under
 * test is static, so it is reset before each setup.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "components/PushNotificationsParse.h"
#include "platform/net/NetTestKit.h"
#include "testkit/TestHttpServer.h"

using namespace components;
using platform::ext::RemoteNotificationEvent;
using platform::ext::RemoteNotifier;
using runtime::make;

namespace {

class PushTest : public net_test::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    // The reset comes first and the host is set after it, the order that the test with a second
    // setup also keeps.
    PushNotificationsParse::reset();
    PushNotificationsParse::restHost() = server.url("");
    server.route("/1/installations", testkit::TestHttpServer::Response::ok("{\"objectId\":\"x\"}"));
  }
  void TearDown() override {
    RemoteNotifier::setService({});
    NetTest::TearDown();
  }
  std::vector<std::string> posts() { return server.receivedAt("/1/installations"); }
  // Runs until `count` installations arrived and their answers were handled.
  void settle(size_t count) {
    // A failed wait ends only this helper; the calling test runs on, so it still has to check the
    // number of posts itself.
    ASSERT_TRUE(runUntil([&] { return posts().size() >= count; }));
    app.runFrames(20);
  }

  testkit::TestHttpServer server;
};

// Headers end at the first blank line, and the 4 skips its two line breaks. The request must
// contain one.
std::string bodyOf(const std::string& request) {
  return request.substr(request.find("\r\n\r\n") + 4);
}

}  // namespace

// The service's token causes the first post, and a token event with the same value the second.
// Both requests must match byte for byte, so a repeated token is not dropped.
TEST_F(PushTest, EachTokenPostsOneInstallationRecord) {
  RemoteNotifier::setService({{"alert", "badge", "sound"}, "token-123"});
  // Capturing starts before init, because the support message is traced during setup.
  testing::internal::CaptureStdout();
  PushNotificationsParse::init(PushNotificationsParse::DEVICE_IOS, "app-id", "rest-key");
  settle(1);
  PushNotificationsParse::remoteNot()->dispatchEvent(make<RemoteNotificationEvent>(
      RemoteNotificationEvent::TOKEN, RemoteNotificationEvent::Data{}, "token-123"));
  settle(2);
  PushNotificationsParse::remoteNot()->deliver({{"alert", "Hello"}});
  std::string traced = testing::internal::GetCapturedStdout();

  std::vector<std::string> requests = posts();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0], requests[1]);
  EXPECT_TRUE(requests[0].starts_with("POST /1/installations "));
  EXPECT_NE(requests[0].find("X-Parse-Application-Id: app-id\r\n"), std::string::npos);
  EXPECT_NE(requests[0].find("X-Parse-REST-API-Key: rest-key\r\n"), std::string::npos);
  EXPECT_NE(requests[0].find("Content-Type: application/json\r\n"), std::string::npos);
  EXPECT_EQ(nlohmann::json::parse(bodyOf(requests[0])),
            (nlohmann::json{
                {"deviceType", "ios"}, {"deviceToken", "token-123"}, {"channels", {"iosas"}}}));

  EXPECT_NE(traced.find("Remote Notifications supported"), std::string::npos);
  EXPECT_NE(traced.find("Http status,200"), std::string::npos);
  EXPECT_NE(traced.find("RemoteNotificationEvent type: notification\nbubbles: false"),
            std::string::npos);
  EXPECT_NE(traced.find("\nalert:  Hello"), std::string::npos);
  // The trace may tell the status and the alert text, but not the token, the keys or the server's
  // reply.
  for (const char* secret : {"token-123", "app-id", "rest-key", "objectId"})
    EXPECT_EQ(traced.find(secret), std::string::npos) << secret;
}

// An empty channel list is sent as an empty array; only when the argument is left out does the
// default channel apply.
TEST_F(PushTest, ChannelsAndMissingKeys) {
  RemoteNotifier::setService({{"alert"}, "t"});
  PushNotificationsParse::init("android", "a", "k", std::vector<std::string>{});
  settle(1);
  EXPECT_EQ(nlohmann::json::parse(bodyOf(posts()[0]))["channels"], nlohmann::json::array());

  // A setup without keys: nothing is posted.
  PushNotificationsParse::reset();
  PushNotificationsParse::restHost() = server.url("");
  PushNotificationsParse::init("ios", "", "");
  app.runFrames(5);
  // Even a direct install with a token posts nothing while the keys are empty. The total of one is
  // the post from the first setup, since the server keeps counting across the reset.
  PushNotificationsParse::install("t");
  app.runFrames(5);
  EXPECT_EQ(posts().size(), 1u);
}

TEST_F(PushTest, NoSubscriptionWhereNotificationsAreNotOffered) {
  // No styles at all and a single blank style both count as not supported; no notifier is made and
  // the server sees no request.
  for (std::vector<std::string> styles : {std::vector<std::string>{}, {" "}}) {
    PushNotificationsParse::reset();
    RemoteNotifier::setService({styles, "t"});
    testing::internal::CaptureStdout();
    PushNotificationsParse::init("ios", "a", "k");
    app.runFrames(5);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Remote Notifications not supported on this Platform !\n");
    EXPECT_FALSE(PushNotificationsParse::remoteNot());
  }
  EXPECT_EQ(server.requests(), 0);
}
