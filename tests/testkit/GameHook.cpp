/*
 * Drives the running game from outside: it switches to a case and feeds touches in through SDL's
 * event queue, so they take the same path as real fingers. queueFinger only queues, which lets
 * several events share a frame, while finger also runs the frame.
 */
#include "testkit/GameHook.h"

#include <SDL.h>

#include "clinic/shell/AssetsOrganizer.h"
#include "clinic/shell/Game.h"
#include "clinic/shell/Setup.h"
#include "engine/core/Engine.h"
#include "engine/display/Stage.h"
#include "platform/app/Application.h"
#include "platform/display/Stage.h"

namespace testkit {

void GameHook::enterCase(const std::string& character, int index) {
  clinic::shell::AssetsOrganizer::setCharacter(character);
  clinic::shell::Setup::setup(character);
  clinic::shell::Game::newScene(
      "child", runtime::make<runtime::Array>(std::initializer_list<runtime::Value>{index}));
}

void GameHook::queueFinger(uint32_t type, const platform::geom::Point& p, int finger) {
  // Fingers touch the window: the engine's stage point through its view port.
  auto& stage = *engine::core::Engine::current()->stage();
  const auto& viewPort = *engine::core::Engine::current()->viewPort();
  const auto& window = platform::display::Stage::instance();
  SDL_Event event{};
  event.type = type;
  event.tfinger.timestamp = SDL_GetTicks();
  event.tfinger.touchId = 1;
  event.tfinger.fingerId = finger;
  // SDL expects touch positions as fractions of the window. With a view port at x = 100 and 800
  // wide, a stage 400 wide and a window 1000 wide, p.x = 200 becomes (100 + 400) / 1000 = 0.5.
  event.tfinger.x = static_cast<float>((viewPort.x + p.x * viewPort.width / stage.stageWidth()) /
                                       window.stageWidth());
  event.tfinger.y = static_cast<float>((viewPort.y + p.y * viewPort.height / stage.stageHeight()) /
                                       window.stageHeight());
  event.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
  SDL_PushEvent(&event);
}

void GameHook::finger(uint32_t type, const platform::geom::Point& p, int finger) {
  queueFinger(type, p, finger);
  platform::app::Application::instance().runFrames(1);
}

}  // namespace testkit
