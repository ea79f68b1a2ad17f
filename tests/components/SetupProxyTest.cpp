/*
 * Checks how the setup file is loaded, replaced by an alternative when it fails, and read back as
 * text, numbers, booleans or typed objects. A test writes files into the application folder, calls
 * start and runs frames, because loading finishes in a later frame and not inside init. The
 * fixture counts completions and collects error texts, which shows that a load ends in exactly one
 * of the two. Proxy state is static and is reset around each test.
 */
#include "components/SetupProxy.h"

#include <cmath>

#include "platform/fs/FsTestKit.h"
#include "runtime/core/Error.h"

namespace {

using components::SetupProxy;
using fs_test::errorOf;

class SetupProxyTest : public fs_test::FsTest {
 protected:
  void SetUp() override {
    FsTest::SetUp();
    SetupProxy::reset();
  }
  void TearDown() override {
    // The stored callbacks refer to this fixture, so they are dropped before it goes away.
    SetupProxy::reset();
    FsTest::TearDown();
  }
  // Starts the load as the shell does: the setup file, then its alternative.
  void start(const std::string& alternative = "test/setup.xml") {
    SetupProxy::init(
        "setup.xml", runtime::fn([this] { ++completions; }),
        runtime::fn([this](platform::events::IOErrorEvent* e) { errors.push_back(e->text()); }));
    // Set after init, which is early enough because a failure is reported only once frames run.
    SetupProxy::setAlternativeXml(alternative);
  }

  int completions = 0;
  std::vector<std::string> errors;
};

// Before loading, the getters give no value, NaN and false. Afterwards a missing element reads as
// empty text, which converts to 0 as a number, while "many" converts to NaN. Text is trimmed, so "
// amazon " comes back without its spaces.
TEST_F(SetupProxyTest, GettersGiveEmptyValuesUntilLoadedThenTheElementTexts) {
  writeFile(appDir / "setup.xml",
            "<setup>\n  <target> amazon </target>\n  <count>12.5</count>\n  <hex>0x10</hex>\n"
            "  <word>many</word>\n  <t>true</t><T>True</T><U>TRUE</U><one>1</one><yes>yes</yes>\n"
            "</setup>");
  start();
  EXPECT_EQ(SetupProxy::getString("target"), std::nullopt);
  EXPECT_TRUE(std::isnan(SetupProxy::getNumber("count")));
  EXPECT_FALSE(SetupProxy::getBoolean("t"));
  EXPECT_EQ(completions, 0) << "loads never complete inside init";
  EXPECT_FALSE(SetupProxy::loaded());

  app.runFrames(1);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(SetupProxy::loaded());
  EXPECT_EQ(SetupProxy::getString("target"), "amazon");
  EXPECT_EQ(SetupProxy::getString("missing"), "");
  EXPECT_EQ(SetupProxy::getNumber("count"), 12.5);
  EXPECT_EQ(SetupProxy::getNumber("hex"), 16);
  EXPECT_EQ(SetupProxy::getNumber("missing"), 0);
  EXPECT_TRUE(std::isnan(SetupProxy::getNumber("word")));
  struct Case {
    const char* key;
    bool value;
  } booleans[] = {{"t", true},    {"T", false},   {"U", false},
                  {"one", false}, {"yes", false}, {"missing", false}};
  // Only the exact lower-case word "true" counts; other spellings, "1" and "yes" read as false.
  for (const Case& c : booleans) EXPECT_EQ(SetupProxy::getBoolean(c.key), c.value) << c.key;
}

// The class attribute on an element decides the type it is decoded to. Before loading the result
// is null and no error is thrown.
TEST_F(SetupProxyTest, ObjectsAreDecodedByTheMapper) {
  writeFile(appDir / "setup.xml",
            "<setup><x class=\"int\">7</x><flag class=\"boolean\">true</flag>"
            "<more_apps>http://example.com/apps</more_apps><twice/><twice/>"
            "<bad class=\"int\">seven</bad></setup>");
  EXPECT_TRUE(SetupProxy::getObject("x").isNull());
  start();
  app.runFrames(1);
  EXPECT_EQ(SetupProxy::getObject("x").asNumber(), 7);
  EXPECT_EQ(SetupProxy::getObject("flag").asBoolean(), true);
  // Bad text reads as 0 (with a warning in the log); a plain setting names no class.
  EXPECT_EQ(SetupProxy::getObject("bad").asNumber(), 0);
  EXPECT_EQ(errorOf([] { SetupProxy::getObject("more_apps"); }), "TypeError 1007");
  // A name that occurs twice fails in the same way as one that does not occur.
  for (const char* key : {"twice", "missing"})
    EXPECT_EQ(errorOf([&] { SetupProxy::getObject(key); }), "TypeError 1034") << key;
}

TEST_F(SetupProxyTest, FallsBackOnceToTheAlternative) {
  writeFile(appDir / "test/setup.xml", "<setup><target>google</target></setup>");
  start();
  // Several frames are needed, since the first load has to fail before the alternative is started.
  app.runFrames(4);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(SetupProxy::getString("target"), "google");
}

// Only the last failure reaches the error callback, so the text names the alternative file and not
// the first one.
TEST_F(SetupProxyTest, BothFilesMissingReportsTheSecondErrorOnce) {
  start();
  app.runFrames(6);
  EXPECT_EQ(completions, 0);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("test/setup.xml"), std::string::npos) << errors[0];
  // A late alternative file is never asked for: the loader does not try a third time.
  writeFile(appDir / "test/setup.xml", "<setup/>");
  app.runFrames(4);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(SetupProxy::getString("target"), std::nullopt);
}

// An empty alternative means there is none: the first failure is reported directly, and no error
// is left uncaught.
TEST_F(SetupProxyTest, WithoutAlternativeTheFailureIsReportedOnce) {
  start("");
  app.runFrames(4);
  EXPECT_EQ(completions, 0);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("setup.xml"), std::string::npos) << errors[0];
  EXPECT_TRUE(uncaught.empty());
}

// A malformed file is a failed load: it falls back like a missing one, never escapes, and does
// not count as loaded (the shell then leaves on deactivation as it does without a setup).
TEST_F(SetupProxyTest, MalformedFileFallsBackThenReportsAndHoldsNoDocument) {
  writeFile(appDir / "setup.xml", "<setup><target>google</setup>");
  writeFile(appDir / "test/setup.xml", "<setup><target>amazon</target></setup>");
  start();
  app.runFrames(4);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(SetupProxy::getString("target"), "amazon");

  SetupProxy::reset();
  // The broken setup.xml from above is still in place, so now both files are malformed. The
  // completion count stays at 1 from the first half, because the counter belongs to the fixture
  // and is not reset.
  writeFile(appDir / "test/setup.xml", "<setup");
  start();
  app.runFrames(4);
  EXPECT_EQ(completions, 1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Malformed setup file"), std::string::npos) << errors[0];
  EXPECT_TRUE(uncaught.empty());
  EXPECT_FALSE(SetupProxy::loaded());
  EXPECT_EQ(SetupProxy::getString("target"), std::nullopt);
}

}  // namespace
