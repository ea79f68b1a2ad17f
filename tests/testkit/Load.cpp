/*
 * Takes a snapshot of what the running game holds, from live objects and attached display objects
 * to tweens, timers, sounds and resident memory, so that two snapshots can be compared for growth.
 * trimRenderPool is separate: it draws a burst of batches and then runs frames without them.
 */
#include "testkit/Load.h"

#include <fstream>

#include "bones/animation/WorldClock.h"
#include "clinic/shell/Game.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "platform/app/Application.h"
#include "platform/app/TimerQueue.h"
#include "tools/utils/SoundManager.h"
#include "tween/FullTween.h"

namespace testkit {

long residentKb() {
  long pages = 0, resident = 0;
  // The second field is the resident size in pages; the factor below takes a page as 4 KB, so 2500
  // pages give 10000.
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * 4;
}

size_t attached(engine::display::DisplayObject& root) {
  // Counts the object itself, so a container with three leaves gives 4.
  size_t n = 1;
  if (auto* c = dynamic_cast<engine::display::DisplayObjectContainer*>(&root)) {
    for (int i = 0; i < c->numChildren(); ++i) n += attached(*c->getChildAt(i));
  }
  return n;
}

namespace {

size_t heardSounds() {
  const auto& assets = clinic::shell::Game::assets();
  // Without loaded assets there are no names to look up.
  if (!assets) return 0;
  size_t n = 0;
  for (const std::string& name : assets->getSoundNames()) {
    if (tools::utils::SoundManager::record(name)) ++n;
  }
  return n;
}

}  // namespace

Load Load::now() {
  return Load{runtime::Object::liveCount(),
              testkit::attached(*engine::core::Engine::current()->stage()),
              bones::animation::WorldClock::clock()->size(),
              engine::core::Engine::juggler()->size(),
              tween::FullTween::getAllTweens().size(),
              platform::app::TimerQueue::instance().size(),
              heardSounds(),
              residentKb()};
}

void trimRenderPool() {
  // Untextured quads of alternating blend modes each start a batch of their own.
  constexpr int kBatches = 40;
  auto layer = runtime::make<engine::display::Sprite>();
  for (int i = 0; i < kBatches; ++i) {
    auto quad = runtime::make<engine::display::Quad>(2, 2);
    quad->setBlendMode(i % 2 ? "add" : "normal");
    layer->addChild(quad.get());
  }
  engine::core::Engine::current()->stage()->addChild(layer.get());
  auto& app = platform::app::Application::instance();
  app.runFrames(1);
  // Removed and disposed of before the last two frames, so those are drawn without the 40 quads.
  layer->removeFromParent(true);
  app.runFrames(2);
}

}  // namespace testkit
