/*
 * Sends touch phases to sprites and checks which handlers TouchUtil calls, and in what order.
 * Handlers made by note() append a word to log, so the log shows both choice and order. Tests that
 * leave a sprite registered end with removeTap, because the handlers capture the fixture.
 */
#include "tools/utils/TouchUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/Sprite.h"
#include "testkit/TouchKit.h"

namespace tools::utils {
namespace {

using engine::display::Sprite;
using testkit::touch;

class TouchUtilTest : public ::testing::Test {
 protected:
  runtime::Ref<runtime::Function> note(std::string what) {
    return runtime::fn([this, what] { log.push_back(what); });
  }
  std::vector<std::string> log;
};

TEST_F(TouchUtilTest, TapAtTouchDownReleaseAtTheEnd) {
  auto button = runtime::make<Sprite>();
  TouchUtil::addTap(*button, note("tap"), note("release"));
  touch(*button, "began");
  touch(*button, "moved");
  touch(*button, "ended");
  // The tap handler runs at "began" and the release handler at "ended"; "moved" adds nothing to
  // the log.
  EXPECT_EQ(log, (std::vector<std::string>{"tap", "release"}));
  TouchUtil::removeTap(*button);
}

TEST_F(TouchUtilTest, WithoutReleaseHandlerTheEndCallsNothing) {
  auto button = runtime::make<Sprite>();
  TouchUtil::addTap(*button, note("tap"));
  touch(*button, "ended");
  EXPECT_TRUE(log.empty());
  TouchUtil::removeTap(*button);
}

TEST_F(TouchUtilTest, NestedRegistrationsBothHearTheTouch) {
  auto outer = runtime::make<Sprite>();
  auto inner = runtime::make<Sprite>();
  outer->addChild(inner.get());
  TouchUtil::addTap(*outer, note("outer"));
  TouchUtil::addTap(*inner, note("inner"));
  touch(*inner, "began");
  // The touch goes to the inner sprite and then reaches its parent, so the inner handler logs
  // first.
  EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer"}));
  TouchUtil::removeTap(*outer);
  TouchUtil::removeTap(*inner);
}

TEST_F(TouchUtilTest, RemoveTapSilencesAndAddTapRegistersAgain) {
  auto button = runtime::make<Sprite>();
  TouchUtil::addTap(*button, note("tap"));
  TouchUtil::removeTap(*button);
  EXPECT_FALSE(button->hasEventListener("touch"));
  EXPECT_EQ(TouchUtil::registrationOf(*button), nullptr);
  touch(*button, "began");
  EXPECT_TRUE(log.empty());
  TouchUtil::addTap(*button, note("again"));
  touch(*button, "began");
  EXPECT_EQ(log, (std::vector<std::string>{"again"}));
  TouchUtil::removeTap(*button);
  // A second removal finds no registration and must do no harm.
  TouchUtil::removeTap(*button);
}

TEST_F(TouchUtilTest, SecondAddTapReplacesBothHandlers) {
  auto button = runtime::make<Sprite>();
  button->setName("play");
  TouchUtil::addTap(*button, note("tap1"), note("release1"));
  TouchUtil::addTap(*button, note("tap2"));
  // The sprite's name is readable from the registration under "name".
  EXPECT_EQ(TouchUtil::registrationOf(*button)->get("name").toString(), "play");
  touch(*button, "began");
  touch(*button, "ended");
  // The second call gave no release handler, so "release1" must be gone too: a merge of old and
  // new would log it at "ended".
  EXPECT_EQ(log, (std::vector<std::string>{"tap2"}));
  TouchUtil::removeTap(*button);
}

TEST_F(TouchUtilTest, TapHandlerIsRequired) {
  auto button = runtime::make<Sprite>();
  EXPECT_THROW(TouchUtil::addTap(*button, nullptr), runtime::Exception);
  // The refused call must not leave a half-made registration behind.
  EXPECT_EQ(TouchUtil::registrationOf(*button), nullptr);
}

}  // namespace
}  // namespace tools::utils
