#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GeneratedSetFixture.h"
#include "engine/assets/AssetManager.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureAtlas.h"
#include "platform/app/Application.h"
#include "platform/fs/File.h"

namespace {

using engine::assets::AssetManager;
using platform::fs::File;
using runtime::make;
using runtime::Ref;

// The generated menu and common sets load through the game's own asset manager: every atlas is
// taken, no name is replaced, and the regions keep their drawn sizes.
class GeneratedSetsLoadTest : public testkit::GeneratedSetFixture {};

TEST_F(GeneratedSetsLoadTest, MenuSetHoldsItsOneAtlas) {
  const std::string log = load("menu");
  EXPECT_EQ(log.find("Warning"), std::string::npos) << log;
  EXPECT_TRUE(assets_->getTextureAtlas("children_backs"));
  EXPECT_EQ(width("playbut"), 240);
  EXPECT_EQ(assets_->getTextureNames("folder_").size(), 3u);
}

TEST_F(GeneratedSetsLoadTest, CommonSetHoldsToolsAndTheClipsInPlayOrder) {
  const std::string log = load("common");
  EXPECT_EQ(log.find("Warning"), std::string::npos) << log;
  EXPECT_TRUE(assets_->getTextureAtlas("tools")) << log;
  EXPECT_EQ(width("thermometer/new_thermo"), 300);
  EXPECT_EQ(assets_->getTextureNames("star/star").size(), 12u);
  EXPECT_EQ(assets_->getTextureNames("plastersbox/melynas"),
            (std::vector<std::string>{"plastersbox/melynas1", "plastersbox/melynas2",
                                      "plastersbox/melynas3"}));
}

}  // namespace
