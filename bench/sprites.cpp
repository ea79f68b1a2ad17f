// The classic sprite benchmark: N textured images from one atlas, each moving and rotating every
// frame, drawn through the engine's real GL path (SDL offscreen + Mesa), against the same scene
// drawn by SDL's own batching GLES2 renderer with the same (linear) filtering. Both sides start
// and end each frame with glFinish and are timed in wall time, so the driver's raster threads
// count. Each size runs five rounds, engine and SDL alternating, each a fixed number of frames
// (a few hundred milliseconds' worth); the ratio lines compare the medians. Headless on SDL's
// offscreen driver unless SDL_VIDEODRIVER names another; a side whose window or renderer cannot
// be made (no GL driver) refuses, saying why.
//
//   build/bench/bench_sprites
#include <GLES3/gl3.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "Refusal.h"
#include "engine/core/Engine.h"
#include "engine/core/RenderSupport.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureAtlas.h"
#include "platform/app/Application.h"
#include "platform/app/Clock.h"
#include "platform/app/NativeStage.h"
#include "platform/display/BitmapData.h"
#include "platform/gpu/GpuWindow.h"
#include "platform/gpu/Stage3D.h"
#include "runtime/formats/XML.h"

namespace bench {

class SpriteRoot : public engine::display::Sprite {
  RUNTIME_CLASS
};

RUNTIME_DEFINE_CLASS(SpriteRoot, "bench::SpriteRoot", c.base<engine::display::Sprite>().factory<>())

}  // namespace bench

namespace {

using runtime::make;
using runtime::Ref;

constexpr int kWidth = 800, kHeight = 600;
constexpr int kCell = 16;  // each sprite is one 16 × 16 cell of a 64 × 64 atlas
constexpr int kCells = 4;

// Position, velocity, angle and spin of one sprite, the same on both sides.
struct Mover {
  double x, y, vx, vy, angle, spin;
  int cell;

  void step() {
    x += vx;
    y += vy;
    if (x < 0 || x > kWidth) vx = -vx;
    if (y < 0 || y > kHeight) vy = -vy;
    angle += spin;
  }
};

std::vector<Mover> makeMovers(int n) {
  std::vector<Mover> movers;
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) / 16777216.0;
  };
  for (int i = 0; i < n; ++i) {
    movers.push_back({next() * kWidth, next() * kHeight, next() * 4 - 2, next() * 4 - 2,
                      next() * 6.28, next() * 0.1 - 0.05, i % (kCells * kCells)});
  }
  return movers;
}

// Opaque coloured cells, premultiplied ARGB.
Ref<platform::display::BitmapData> atlasBitmap() {
  auto bitmap = make<platform::display::BitmapData>(kCell * kCells, kCell * kCells, true, 0);
  for (int y = 0; y < kCell * kCells; ++y) {
    for (int x = 0; x < kCell * kCells; ++x) {
      const int cell = (y / kCell) * kCells + x / kCell;
      bitmap->setPixel32(x, y,
                         0xFF000000u | (cell * 15u << 16) | ((255u - cell * 15u) << 8) | 0x80u);
    }
  }
  return bitmap;
}

std::string atlasXml() {
  std::string xml = "<TextureAtlas imagePath='sprites.png'>";
  for (int c = 0; c < kCells * kCells; ++c) {
    xml += "<SubTexture name='cell" + std::to_string(c) + "' x='" +
           std::to_string((c % kCells) * kCell) + "' y='" + std::to_string((c / kCells) * kCell) +
           "' width='16' height='16'/>";
  }
  return xml + "</TextureAtlas>";
}

// The engine side: one window, one engine, images rebuilt per N.
struct EngineScene {
  Ref<platform::gpu::GpuWindow> window;
  Ref<engine::core::Engine> engine;
  Ref<engine::textures::TextureAtlas> atlas;
  std::vector<Ref<engine::display::Image>> images;

  EngineScene() {
    platform::app::Clock::setVirtual(true);
    window = platform::gpu::GpuWindow::open(kWidth, kHeight, "sprites", false);
    auto stage = make<platform::app::NativeStage>(kWidth, kHeight);
    engine = make<engine::core::Engine>(&bench::SpriteRoot::staticClassInfo(), stage, nullptr,
                                        window->stage3Ds()[0]);
    for (int i = 0; i < 10 && !engine->root(); ++i) {
      platform::app::Application::instance().runFrames(1);
    }
    atlas = make<engine::textures::TextureAtlas>(
        engine::textures::Texture::fromBitmapData(atlasBitmap(), false),
        runtime::XML::parse(atlasXml()));
  }

  void build(const std::vector<Mover>& movers) {
    auto& root = static_cast<engine::display::Sprite&>(*engine->root());
    root.removeChildren(0, -1, true);
    images.clear();
    std::vector<Ref<engine::textures::Texture>> cells = atlas->getTextures("cell");
    for (const Mover& m : movers) {
      auto image = make<engine::display::Image>(cells[m.cell]);
      image->setPivotX(kCell / 2);
      image->setPivotY(kCell / 2);
      root.addChild(image.get());
      images.push_back(image);
    }
  }

  void frame(std::vector<Mover>& movers) {
    window->makeCurrent();
    glFinish();
    for (size_t i = 0; i < movers.size(); ++i) {
      Mover& m = movers[i];
      m.step();
      engine::display::Image& image = *images[i];
      image.setX(m.x);
      image.setY(m.y);
      image.setRotation(m.angle);
    }
    engine->render();
    window->present();
    glFinish();
  }
};

std::string sdlFailure(const char* call) {
  return std::string(call) + ": " + SDL_GetError();
}

// The reference: SDL_Renderer with its GLES2 back end and batching.
struct SdlScene {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;

  SdlScene() {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    window = SDL_CreateWindow("sdl sprites", 0, 0, kWidth, kHeight,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) throw std::runtime_error(sdlFailure("SDL_CreateWindow"));
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
      const std::string why = sdlFailure("SDL_CreateRenderer");
      SDL_DestroyWindow(window);
      throw std::runtime_error(why);
    }
    auto bitmap = atlasBitmap();
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                bitmap->width(), bitmap->height());
    SDL_UpdateTexture(texture, nullptr, bitmap->pixels(), bitmap->stride());
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);  // the engine's default smoothing
  }

  ~SdlScene() {
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
  }

  // Whether the renderer took every copy.
  bool frame(std::vector<Mover>& movers) {
    bool copied = true;
    glFinish();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_FPoint center{kCell / 2.0f, kCell / 2.0f};
    for (Mover& m : movers) {
      m.step();
      const SDL_Rect source{(m.cell % kCells) * kCell, (m.cell / kCells) * kCell, kCell, kCell};
      const SDL_FRect target{static_cast<float>(m.x - kCell / 2.0),
                             static_cast<float>(m.y - kCell / 2.0), kCell, kCell};
      copied &= SDL_RenderCopyExF(renderer, texture, &source, &target,
                                  m.angle * 180 / std::numbers::pi, &center, SDL_FLIP_NONE) == 0;
    }
    SDL_RenderPresent(renderer);
    glFinish();
    return copied;
  }
};

// The side's scene, made on first use and kept; null, the benchmark refused with the reason,
// when it cannot be made.
template <class Scene>
Scene* sceneFor(benchmark::State& state) {
  try {
    static Scene scene;
    return &scene;
  } catch (const std::exception& e) {
    bench::Refusal::refuse(state, e.what());
    return nullptr;
  }
}

void EngineSprites(benchmark::State& state, int n) {
  auto* scene = sceneFor<EngineScene>(state);
  if (!scene) return;
  std::vector<Mover> movers = makeMovers(n);
  scene->build(movers);
  scene->frame(movers);  // warm: buffers sized, programs uploaded
  // An engine that never started would time empty frames.
  if (!scene->engine->root() || scene->images.size() != static_cast<size_t>(n) ||
      scene->engine->support().drawCount() == 0) {
    bench::Refusal::refuse(state, "the engine scene was not drawn");
    return;
  }
  for (auto _ : state) scene->frame(movers);
  state.counters["draws"] = scene->engine->support().drawCount();
  state.counters["images"] = static_cast<double>(scene->images.size());
}

void SdlRendererSprites(benchmark::State& state, int n) {
  auto* scene = sceneFor<SdlScene>(state);
  if (!scene) return;
  std::vector<Mover> movers = makeMovers(n);
  if (!scene->frame(movers)) {
    bench::Refusal::refuse(state, sdlFailure("SDL_RenderCopyExF"));
    return;
  }
  for (auto _ : state) scene->frame(movers);
}

constexpr int kRounds = 5;
// Frames per round: a few hundred milliseconds at every size.
struct Size {
  int sprites;
  int frames;
};
constexpr Size kSizes[] = {{1000, 300}, {10000, 80}, {50000, 24}};

void registerRounds() {
  for (const Size& size : kSizes) {
    const std::string n = std::to_string(size.sprites);
    for (int round = 0; round < kRounds; ++round) {
      for (auto* b : {benchmark::RegisterBenchmark(("EngineSprites/" + n).c_str(), EngineSprites,
                                                   size.sprites),
                      benchmark::RegisterBenchmark(("SdlRendererSprites/" + n).c_str(),
                                                   SdlRendererSprites, size.sprites)}) {
        b->Iterations(size.frames)->UseRealTime()->Unit(benchmark::kMillisecond);
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  registerRounds();
  std::vector<bench::RatioReporter::Ratio> ratios;
  for (const Size& size : kSizes) {
    const std::string n = std::to_string(size.sprites);
    ratios.push_back({"N=" + n + " engine/SDL_Renderer wall ms", "EngineSprites/" + n,
                      "SdlRendererSprites/" + n});
  }
  return bench::RatioReporter::run(argc, argv, ratios);
}
