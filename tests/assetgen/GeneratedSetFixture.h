#pragma once

#include <string>

#include "engine/assets/AssetManager.h"
#include "engine/textures/Texture.h"
#include "platform/app/Application.h"
#include "platform/fs/File.h"
#include "testkit/EngineFixture.h"

namespace testkit {

// Loads folders of the generated resources through the game's own asset manager.
class GeneratedSetFixture : public EngineFixture {
 protected:
  // Loads one texture folder; returns the manager's trace output.
  std::string load(const std::string& folder) {
    using platform::fs::File;
    File::setApplicationDirectory(ASSETGEN_APP_DIR);
    return loadFrom(File::applicationDirectory()->resolvePath("assets/textures/1x/" + folder));
  }

  // Loads every file of a folder; returns the manager's trace output.
  std::string loadFrom(const runtime::Ref<platform::fs::File>& folder) {
    assets_->setVerbose(true);
    testing::internal::CaptureStdout();
    assets_->enqueue(folder);
    bool done = false;
    assets_->loadQueue(runtime::fn([&](double ratio) { done = ratio == 1.0; }));
    for (int i = 0; i < 300 && !done; ++i) platform::app::Application::instance().runFrames(1);
    EXPECT_TRUE(done);
    return testing::internal::GetCapturedStdout();
  }

  // A picture's width as it shows (its frame's, when stored trimmed), -1 when there is none of
  // that name.
  double width(const std::string& name) const {
    const runtime::Ref<engine::textures::Texture> texture = assets_->getTexture(name);
    return texture ? texture->frame()->width : -1;
  }

  runtime::Ref<engine::assets::AssetManager> assets_ =
      runtime::make<engine::assets::AssetManager>();
};

}  // namespace testkit
