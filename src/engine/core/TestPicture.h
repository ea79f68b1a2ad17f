#pragma once

#include "engine/core/Engine.h"
#include "engine/display/Sprite.h"

namespace engine::core {

// A temporary root that exercises the engine until the game's root exists: nested sprites,
// coloured and textured quads with rotation, scale, pivot, alpha, blend modes and clipping.
class TestPicture : public display::Sprite {
  RUNTIME_CLASS
 public:
  TestPicture();

  // Starts an engine on the layer with this picture as its root (the launcher's entry).
  static runtime::Ref<Engine> start(runtime::Ref<platform::app::NativeStage> nativeStage,
                                    runtime::Ref<platform::gpu::Stage3D> stage3D);

  // Builds the picture; runs once the engine has its context ("rootCreated" comes after it).
  void build();
};

}  // namespace engine::core
