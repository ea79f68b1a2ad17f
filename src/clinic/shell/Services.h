#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/display/DisplayObject.h"
#include "runtime/core/Function.h"

namespace clinic::shell {

// What the shell asks of the world around the game: analytics, the rating prompt, the web
// content check, push registration and the grown-ups' components on the native display list.
// The game runs with the real ones (ComponentServices); tests install stand-ins. This base does
// nothing and has no components (null), which the shell tolerates.
class Services {
 public:
  using Object = runtime::Ref<platform::display::DisplayObject>;
  using Callback = runtime::Ref<runtime::Function>;
  using Text = std::optional<std::string>;

  virtual ~Services() = default;

  // The installed services; null installs the real ones again.
  static Services& current();
  static void install(std::unique_ptr<Services> services);

  // Analytics.
  virtual void setAppVersion(const std::string&) {}
  virtual void startSession(const Text&) {}
  virtual void endSession() {}
  virtual void logEvent(const std::string&) {}
  virtual void logTimedEvent(const std::string&) {}
  virtual void endTimedEvent(const std::string&) {}
  virtual void logError(const std::string&, const std::string&) {}

  // Rating prompt: created once per run, told of the launch by the first title scene.
  virtual void createRateBox(const Text& /*appId*/, const Text& /*title*/,
                             const Text& /*message*/) {}
  virtual void rateBoxLaunched() {}

  // The web content check (may raise for a missing address) and push registration.
  virtual void initWebContent(const Text& /*url*/) {}
  virtual void updateWebContent() {}
  virtual void initPush(const Text& /*device*/, const Text& /*appId*/, const Text& /*restKey*/) {}

  // Components. The banner calls `onReady` whenever its picture is ready and reports "click";
  // the gate calls one of its callbacks; the page calls `onClose`; the overlay calls `resume`.
  virtual Object createBanner(const Callback& /*onReady*/) { return nullptr; }
  virtual Object createKidLock() { return nullptr; }
  virtual void setupKidLock(const Object&, const Callback& /*onCorrect*/,
                            const Callback& /*onFailed*/) {}
  virtual Object createWebPage(const std::string& /*title*/, const Text& /*url*/,
                               const Callback& /*onClose*/) {
    return nullptr;
  }
  virtual Object createPause(const Callback& /*resume*/) { return nullptr; }
  // Scales and centres a gate or the overlay to the device screen.
  virtual void center(const Object&) {}
};

}  // namespace clinic::shell
