#pragma once

#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "platform/geom/Rectangle.h"
#include "runtime/core/Dictionary.h"
#include "runtime/formats/ByteArray.h"

namespace platform::app {
class NativeStage;
}
namespace platform::events {
class Event;
}
namespace platform::gpu {
class Context3D;
class Program3D;
class Stage3D;
}  // namespace platform::gpu

namespace engine::animation {
class Juggler;
}
namespace engine::display {
class DisplayObject;
class Stage;
}  // namespace engine::display

namespace engine::core {

class RenderSupport;
class StatsDisplay;
class TouchProcessor;

// The engine instance: owns the GPU context of one Stage3D layer, the display-tree stage and the
// render state; creates the root once the first context exists, drives every frame from the
// native stage's "enterFrame", and rebuilds after a lost context when `handleLostContext` is on.
// Dispatches "context3DCreate" (data: the context) and "rootCreated" (data: the root).
class Engine : public events::EventDispatcher {
  RUNTIME_CLASS
 public:
  static constexpr const char* VERSION = "1.4.1";
  static constexpr const char* PROGRAM_DATA_NAME = "Engine.programs";

  using Rectangle = platform::geom::Rectangle;

  // `rootClass` must construct a display object; `viewPort` null: the whole native stage.
  // ArgumentError "Stage must not be null", "Root class must not be null" and "Stage3D must not
  // be null" (the native stage does not know its GPU layers here).
  Engine(const runtime::ClassInfo* rootClass, runtime::Ref<platform::app::NativeStage> stage,
         runtime::Ref<Rectangle> viewPort, runtime::Ref<platform::gpu::Stage3D> stage3D,
         const std::string& renderMode = "auto",
         const std::string& profile = "baselineConstrained");
  ~Engine() override;

  static Engine* current();
  static platform::gpu::Context3D* context();
  static double contentScaleFactorOfCurrent();
  static bool handleLostContext();
  // IllegalOperationError while an instance is current.
  static void setHandleLostContext(bool value);
  // The current instance's default juggler, advanced once per frame; null without an instance.
  static animation::Juggler* juggler();
  // Whether native touch points (not only the mouse) come in.
  static bool multitouchEnabled();
  // IllegalOperationError while an instance is current.
  static void setMultitouchEnabled(bool value);

  void start();
  void stop(bool suspendRendering = false);
  void makeCurrent();
  void dispose();

  void nextFrame();
  void advanceTime(double passedTime);
  void render();

  // The program registry of the layer, emptied on every context creation.
  runtime::Dictionary* contextData() const;
  runtime::Ref<platform::gpu::Program3D> registerProgram(const std::string& name,
                                                         const runtime::ByteArray& vertexShader,
                                                         const runtime::ByteArray& fragmentShader);
  runtime::Ref<platform::gpu::Program3D> registerProgramFromSource(
      const std::string& name, const std::string& vertexShader, const std::string& fragmentShader);
  // Registers the assembly texts under `name`, replacing what was there; the program is
  // assembled and uploaded when `getProgram` first asks for it.
  void registerProgramSource(const std::string& name, const std::string& vertexShader,
                             const std::string& fragmentShader);
  void deleteProgram(const std::string& name);
  runtime::Ref<platform::gpu::Program3D> getProgram(const std::string& name) const;
  bool hasProgram(const std::string& name) const;

  bool isStarted() const { return started_; }
  display::Stage* stage() const { return stage_.get(); }
  platform::gpu::Stage3D* stage3D() const { return stage3D_.get(); }
  platform::gpu::Context3D* instanceContext() const { return context_.get(); }
  display::DisplayObject* root() const { return root_.get(); }
  const std::string& profile() const { return profile_; }
  bool shareContext() const { return shareContext_; }
  void setShareContext(bool value) { shareContext_ = value; }
  bool enableErrorChecking() const { return enableErrorChecking_; }
  void setEnableErrorChecking(bool value);
  int antiAliasing() const { return antiAliasing_; }
  void setAntiAliasing(int value);
  // The stored rectangle itself; edits in place are seen by the next frame.
  const runtime::Ref<Rectangle>& viewPort() const { return viewPort_; }
  void setViewPort(const runtime::Ref<Rectangle>& value) { viewPort_ = value->clone(); }
  double contentScaleFactor() const;
  int backBufferWidth() const;
  int backBufferHeight() const;
  RenderSupport& support() const { return *support_; }
  animation::Juggler& instanceJuggler() const { return *juggler_; }
  TouchProcessor* touchProcessor() const { return touchProcessor_.get(); }
  // Disposes the processor it replaces.
  void setTouchProcessor(const runtime::Ref<TouchProcessor>& value);
  bool simulateMultitouch() const { return simulateMultitouch_; }
  // Passed on to the touch processor once a context exists.
  void setSimulateMultitouch(bool value);
  // Whether the statistics overlay is shown; switching off keeps it for the next time.
  bool showStats() const;
  void setShowStats(bool value);
  // Shows the overlay at a stage corner or the centre, scaled; before the first context it
  // waits for "rootCreated".
  void showStatsAt(const std::string& hAlign = "left", const std::string& vAlign = "top",
                   double scale = 1);
  StatsDisplay* statsDisplay() const { return statsDisplay_.get(); }
  // The last fatal message (also logged); the native overlay that shows it is not built yet.
  const std::string& fatalError() const { return fatalError_; }

 private:
  bool contextValid() const;
  runtime::Ref<runtime::Dictionary> programs() const;
  void onContextCreated(const runtime::Ref<platform::events::Event>& event);
  void onStage3DError(const runtime::Ref<platform::events::Event>& event);
  // Native listeners take the platform event, which they do not need.
  void onEnterFrame(const runtime::Value& event);
  void onResize(const runtime::Value& event);
  void onKey(const runtime::Ref<platform::events::Event>& event);
  void onTouch(const runtime::Ref<platform::events::Event>& event);
  void onMouseLeave(const runtime::Value& event);
  // The native touch and mouse event types listened to, by the multitouch setting.
  static std::vector<std::string> touchEventTypes();
  void initialize();
  void initializeGraphicsAPI();
  void initializeRoot();
  void updateViewPort(bool forceUpdate = false);
  void showFatalError(const std::string& message);
  void removeNativeListeners();

  runtime::Ref<platform::gpu::Stage3D> stage3D_;
  runtime::Ref<display::Stage> stage_;
  const runtime::ClassInfo* rootClass_;
  runtime::Ref<display::DisplayObject> root_;
  runtime::Ref<RenderSupport> support_;
  int antiAliasing_ = 0;
  bool enableErrorChecking_ = false;
  double lastFrameTimestamp_;
  bool shareContext_ = false;
  std::string profile_;
  runtime::Ref<platform::gpu::Context3D> context_;
  bool started_ = false;
  bool rendering_ = false;
  runtime::Ref<Rectangle> viewPort_;
  runtime::Ref<Rectangle> previousViewPort_;
  runtime::Ref<Rectangle> clippedViewPort_;
  runtime::Ref<platform::app::NativeStage> nativeStage_;
  std::string fatalError_;
  runtime::Ref<StatsDisplay> statsDisplay_;
  runtime::Ref<animation::Juggler> juggler_;
  runtime::Ref<TouchProcessor> touchProcessor_;
  bool simulateMultitouch_ = false;
  bool leftMouseDown_ = false;
};

}  // namespace engine::core
