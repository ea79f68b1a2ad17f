#pragma once

#include <string>

#include "platform/events/EventDispatcher.h"
#include "runtime/core/Object.h"

namespace platform::gpu {

class Context3D;
class GpuWindow;

// One GPU layer of the window. A context request completes on a later turn of the loop with
// "context3DCreate", or with an "error" ErrorEvent (id 3702) when no context can be made.
class Stage3D : public events::EventDispatcher {
  RUNTIME_CLASS
 public:
  static constexpr const char* CONTEXT3D_CREATE = "context3DCreate";

  // Made by GpuWindow::stage3Ds.
  explicit Stage3D(GpuWindow& window);
  ~Stage3D() override;

  double x() const { return x_; }
  void setX(double x) { x_ = x; }
  double y() const { return y_; }
  void setY(double y) { y_ = y; }
  bool visible() const { return visible_; }
  void setVisible(bool v) { visible_ = v; }
  // The current context, also a disposed one ("Disposed" driver info); null before the first.
  const runtime::Ref<Context3D>& context3D() const { return context_; }

  // Raises ArgumentError 2008 for an unknown render mode or profile.
  void requestContext3D(const std::string& renderMode = "auto",
                        const std::string& profile = "baseline");

  // Test hook: the device loses the context. Its resources are gone and its driver info reads
  // "Disposed"; a new context follows on a later loop turn with "context3DCreate".
  void loseContext();
  // Test hook: the next context creation fails with the "error" event.
  void failNextRequest() { failNext_ = true; }

  GpuWindow& window() const { return *window_; }

 private:
  friend class Context3D;
  // Context3D::dispose(true): recreate after a disposal.
  void scheduleCreation();
  void createContext();

  GpuWindow* window_;
  runtime::Ref<Context3D> context_;
  std::string profile_ = "baseline";
  double x_ = 0, y_ = 0;
  bool visible_ = true;
  bool pending_ = false;
  bool failNext_ = false;
};

}  // namespace platform::gpu
