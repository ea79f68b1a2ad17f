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

std::vector<std::string> frames(const std::string& prefix, int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", i);
    names.push_back(prefix + digits);
  }
  return names;
}

// The three patients' sets load one after the other as the game switches characters: the marker
// atlas is taken out before the next folder comes in, and no name is ever replaced.
class CharacterSetsLoadTest : public testkit::GeneratedSetFixture {};

TEST_F(CharacterSetsLoadTest, EachPatientBringsOneAtlasWithTheClipsInPlayOrder) {
  for (const char* folder : {"child1", "child2", "child3"}) {
    SCOPED_TRACE(folder);
    const std::string log = load(folder);
    EXPECT_EQ(log.find("Warning"), std::string::npos) << log;
    ASSERT_TRUE(assets_->getTextureAtlas("children_parts1"));
    EXPECT_EQ(assets_->getTextureNames("eyes"), frames("eyes", 13));
    EXPECT_EQ(assets_->getTextureNames("eyebrow"), frames("eyebrow", 15));
    EXPECT_EQ(assets_->getTextureNames("tremor"), frames("tremor", 4));
    EXPECT_EQ(assets_->getTextureNames("sick"), frames("sickeye", 13));
    // Pictures whose pivots the code fixes keep the size those pivots assume.
    EXPECT_EQ(width("bodyrentgen_black"), 800);
    EXPECT_EQ(width("face2"), 390);
    assets_->removeTextureAtlas("children_parts1");
  }
}

}  // namespace
