#include "testkit/GameHook.h"

#include <SDL.h>

#include "clinic/shell/AssetsOrganizer.h"
#include "clinic/shell/Game.h"
#include "clinic/shell/Setup.h"
#include "engine/core/Engine.h"
#include "engine/display/Stage.h"
#include "platform/app/Application.h"

namespace testkit {

void GameHook::enterCase(const std::string& character, int index) {
  clinic::shell::AssetsOrganizer::setCharacter(character);
  clinic::shell::Setup::setup(character);
  clinic::shell::Game::newScene(
      "child", runtime::make<runtime::Array>(std::initializer_list<runtime::Value>{index}));
}

void GameHook::queueFinger(uint32_t type, const platform::geom::Point& p, int finger) {
  auto& stage = *engine::core::Engine::current()->stage();
  SDL_Event event{};
  event.type = type;
  event.tfinger.timestamp = SDL_GetTicks();
  event.tfinger.touchId = 1;
  event.tfinger.fingerId = finger;
  event.tfinger.x = static_cast<float>(p.x / stage.stageWidth());
  event.tfinger.y = static_cast<float>(p.y / stage.stageHeight());
  event.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
  SDL_PushEvent(&event);
}

void GameHook::finger(uint32_t type, const platform::geom::Point& p, int finger) {
  queueFinger(type, p, finger);
  platform::app::Application::instance().runFrames(1);
}

}  // namespace testkit
