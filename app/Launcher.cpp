#include "Launcher.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/app/Application.h"
#include "platform/app/Clock.h"
#include "platform/display/ImageCodec.h"
#include "platform/gpu/DisplayArea.h"
#include "platform/gpu/Stage3D.h"
#include "runtime/core/Random.h"

using platform::app::Application;
using platform::app::Clock;
using platform::app::Phase;
using platform::display::Stage;
using platform::gpu::DisplayArea;
using runtime::Ref;

namespace {

constexpr uint32_t kBarColor = 0x2A2A2E;

// No display to show a window on: SDL's offscreen driver still gives a real GL context.
bool noDisplay() {
  return !std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") &&
         !std::getenv("WAYLAND_DISPLAY");
}

// Keeps SDL's video running for a scope, so that the display's area and the window share one
// connection to the display.
struct VideoHold {
  bool held = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  ~VideoHold() {
    if (held) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

}  // namespace

Launcher::Launcher(LaunchOptions options)
    : options_(std::move(options)), headless_(options_.headless || noDisplay()) {}

Launcher::~Launcher() {
  if (main_) main_->dispose();
  for (uint32_t id : hooks_) Application::instance().removePhaseHook(id);
  input_.reset();
  if (window_) window_->removePresentHook(presentHook_);
}

void Launcher::openWindow() {
  if (headless_) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  // Headless runs keep the asked size, so that their pictures do not depend on the machine.
  bool fit = options_.fitDisplay && !headless_;
  DisplayArea::Size most{options_.width, options_.height};
  std::optional<VideoHold> video;
  if (fit) video.emplace();
  DisplayArea::Size size = fit ? DisplayArea::fit(most, DisplayArea::usable()) : most;
  window_ = platform::gpu::GpuWindow::open(size.width, size.height, "clinic", !headless_);
  if (fit) DisplayArea::keepInside(window_->sdlWindow(), most);
  // The bars beside a picture that keeps its shape in a window of another one.
  window_->setBackgroundColor(kBarColor);
  auto& native = Application::instance().nativeStage();
  native.setSize(window_->width(), window_->height());
  native.setFullScreenSize(window_->width(), window_->height());
  presentHook_ = window_->addPresentHook([this] { onPresent(); });
}

void Launcher::startGame() {
  main_ = runtime::make<clinic::shell::Main>(window_->stage3Ds().front());
  Stage::instance().addChild(main_);
}

void Launcher::onPresent() {
  Stage& stage = Stage::instance();
  if (stage.numChildren() > 0) {
    stage.renderIfChanged();
    const platform::display::BitmapData* picture = stage.picture();
    // The native list changes rarely: upload its picture only when it was redrawn.
    const uint64_t version = picture ? picture->version() : 0;
    if (version != overlayVersion_) {
      if (picture) {
        window_->setOverlay(picture->pixels(), picture->width(), picture->height(),
                            picture->stride());
      } else {
        window_->clearOverlay();
      }
      overlayVersion_ = version;
    }
    window_->drawOverlay();
  }
  bool lastFrame = Application::instance().exitRequested() ||
                   (options_.frames > 0 && framesDone_ + 1 >= options_.frames);
  if (lastFrame && !options_.screenshot.empty()) screenshotPath_ = options_.screenshot;
  if (screenshotPath_.empty()) return;
  std::vector<uint8_t> pixels = window_->readPixels();
  auto shot = platform::display::ImageCodec::fromPremultiplied(
      pixels.data(), window_->width(), window_->height(), window_->width() * 4);
  platform::display::ImageCodec::writePng(*shot, std::exchange(screenshotPath_, ""));
}

void Launcher::onFrameEnd() {
  ++framesDone_;
  if (options_.frames > 0 && framesDone_ >= options_.frames) Application::instance().exit(0);
}

void Launcher::start() {
  if (options_.fixedStep) {
    Clock::setVirtual(true);
    Application::instance().alignVirtualClock();
  }
  if (options_.seed) runtime::Random::seed(*options_.seed);
  if (!options_.input.empty()) script_ = platform::input::InputScript::load(options_.input);
  openWindow();
  auto& app = Application::instance();
  Stage& stage = Stage::instance();
  stage.attachToApplication();
  startTime_ = Clock::now();
  if (script_) {
    // Queued before the pump of the same frame reads SDL's queue.
    hooks_.push_back(app.addPhaseHook(Phase::Input, [this, &stage] {
      script_->pushDue(Clock::now() - startTime_, stage.stageWidth(), stage.stageHeight());
    }));
  }
  input_.emplace(stage);
  input_->attachToApplication();
  startGame();
  hooks_.push_back(app.addPhaseHook(Phase::Present, [this] { onFrameEnd(); }));
}

int Launcher::run() {
  start();
  return Application::instance().run();
}
