/*
 * Turns a repeating phase hook into a one-time task: the hook removes itself before it runs the
 * task.
 */
#include "platform/fs/Deferred.h"

#include <memory>

#include "platform/app/Application.h"

namespace platform::fs {

void Deferred::post(std::function<void()> task) {
  auto& app = app::Application::instance();
  // The id is known only after the hook is added, so the closure shares a cell that is filled
  // afterwards.
  auto id = std::make_shared<uint32_t>(0);
  *id = app.addPhaseHook(app::Phase::Loads, [id, task = std::move(task)] {
    app::Application::instance().removePhaseHook(*id);
    task();
  });
}

}  // namespace platform::fs
