/*
 * Creates and replaces the layer's Context3D. Requests and losses both go through
 * scheduleCreation(), which queues a single zero-delay timeout, and createContext() then reports
 * the outcome by event.
 */
#include "platform/gpu/Stage3D.h"

#include <set>

#include "platform/app/Application.h"
#include "platform/app/Timeouts.h"
#include "platform/events/ErrorEvent.h"
#include "platform/gpu/Context3D.h"
#include "platform/gpu/Context3DProfile.h"
#include "platform/gpu/Context3DRenderMode.h"
#include "platform/gpu/GpuWindow.h"
#include "runtime/core/Error.h"

namespace platform::gpu {

RUNTIME_DEFINE_CLASS(Stage3D, "platform.gpu::Stage3D", c.base<events::EventDispatcher>())

Stage3D::Stage3D(GpuWindow& window) : window_(&window) {}

Stage3D::~Stage3D() = default;

void Stage3D::requestContext3D(const std::string& renderMode, const std::string& profile) {
  using P = Context3DProfile;
  static const std::set<std::string> modes = {Context3DRenderMode::AUTO,
                                              Context3DRenderMode::SOFTWARE};
  static const std::set<std::string> profiles = {
      P::BASELINE, P::BASELINE_CONSTRAINED, P::BASELINE_EXTENDED,
      P::STANDARD, P::STANDARD_CONSTRAINED, P::STANDARD_EXTENDED};
  // Both arguments are checked before anything changes, so a rejected request leaves the profile
  // and any pending creation as they were.
  if (!modes.contains(renderMode))
    runtime::raise<runtime::ArgumentError>(
        "Parameter renderMode must be one of the accepted values.", 2008);
  if (!profiles.contains(profile))
    runtime::raise<runtime::ArgumentError>("Parameter profile must be one of the accepted values.",
                                           2008);
  // Stored even while a creation is pending: of two requests in a row, the last profile is used.
  profile_ = profile;
  scheduleCreation();
}

void Stage3D::loseContext() {
  // A context that was already disposed is not brought back.
  if (!context_ || context_->isDisposed()) return;
  context_->lose();
  scheduleCreation();
}

void Stage3D::scheduleCreation() {
  // Several requests before the timeout fires give one context and one event.
  if (pending_) return;
  pending_ = true;
  // Weak, so that the waiting timeout does not keep the stage alive; if it is gone, nothing
  // happens.
  runtime::WeakRef<Stage3D> self(this);
  // Contexts never arrive inside the call that asks for them.
  app::setTimeout(runtime::fn([self] {
                    if (auto stage = self.lock()) stage->createContext();
                  }),
                  0);
}

void Stage3D::createContext() {
  // Cleared before the events go out, so a listener can request again from its handler.
  pending_ = false;
  if (failNext_) {
    // Fails one creation only, and leaves an existing context in place.
    failNext_ = false;
    dispatchEvent(runtime::make<events::ErrorEvent>(events::ErrorEvent::ERROR, false, false,
                                                    "Context3D not available", 3702));
    return;
  }
  // A live context is replaced: its resources die with it.
  if (context_) context_->lose();
  window_->makeCurrent();
  // Set before the event, so listeners find the new context in context3D().
  context_ = runtime::make<Context3D>(*this, profile_);
  dispatchEvent(runtime::make<events::Event>(CONTEXT3D_CREATE));
}

}  // namespace platform::gpu
