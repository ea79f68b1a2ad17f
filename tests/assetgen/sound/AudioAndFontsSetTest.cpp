/*
 * Loads the generated sounds and the LCD font through one AssetManager queue, then checks the
 * registered sounds against the inventory, the font's characters and the captured log. The
 * application directory must be set before paths are resolved, and the test runs the frames itself
 * until the queue reports the end.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/AssetManager.h"
#include "testkit/EngineFixture.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/TextField.h"
#include "platform/app/Application.h"
#include "platform/fs/File.h"
#include "platform/media/Sound.h"
#include "runtime/core/Function.h"

namespace {

using engine::assets::AssetManager;
using platform::fs::File;
using runtime::Ref;

// The generated "audio and fonts" set, loaded the way the game loads it: one queue, audio first.
class AudioAndFontsSetTest : public testkit::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    File::setApplicationDirectory(ASSETGEN_OUT);
    assets_->setVerbose(true);
  }

  // The sound names the inventory lists.
  static std::vector<std::string> inventorySounds() {
    std::ifstream in(std::string(ASSETGEN_SOURCES) + "/inventory-sound.txt");
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) {
      // Drops the six characters of "audio " and keeps the rest whole, so names may contain
      // blanks.
      if (line.starts_with("audio ")) names.push_back(line.substr(6));
    }
    return names;
  }

  Ref<AssetManager> assets_ = runtime::make<AssetManager>();
};

TEST_F(AudioAndFontsSetTest, EverySoundAndTheLcdFontLoadWithoutAComplaint) {
  const Ref<File> dir = File::applicationDirectory();
  assets_->enqueue(dir->resolvePath("assets/audio"), dir->resolvePath("assets/fonts/1x"));
  bool done = false;
  testing::internal::CaptureStdout();
  assets_->loadQueue(runtime::fn([&](double ratio) { done = ratio == 1.0; }));
  // The limit of 2000 frames turns a stalled load into a failure instead of a hang.
  for (int i = 0; i < 2000 && !done; ++i) platform::app::Application::instance().runFrames(1);
  // The capture has to end before the ASSERT, which may leave the test.
  const std::string log = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(done);

  const std::vector<std::string> names = inventorySounds();
  EXPECT_EQ(names.size(), 144u);
  for (const std::string& name : names) EXPECT_TRUE(assets_->getSound(name)) << name;
  // With each listed name found above, equal counts rule out extra sounds.
  EXPECT_EQ(assets_->getSoundNames().size(), names.size());

  const Ref<engine::text::BitmapFont> font = engine::text::TextField::getBitmapFont("LCD");
  ASSERT_TRUE(font);
  for (char c : std::string("00.0 'C")) EXPECT_NE(font->getChar(c), nullptr) << c;
  for (const char* complaint : {"Ignoring", "Cannot", "Warning", "warning"}) {
    EXPECT_EQ(log.find(complaint), std::string::npos) << log;
  }
  // The font registry is static and outlives this test's fixture.
  engine::text::TextField::unregisterBitmapFont("LCD");
}

}  // namespace
