/*
 * Declares the concrete Services that scenes reach through the base interface, with overrides only
 * and no data members, so callers need none of the component headers.
 */
#pragma once

#include "clinic/shell/Services.h"

namespace clinic::shell {

// The services the game runs with: the analytics and rating-prompt extensions, the web content
// check, push registration and the grown-ups' components.
class ComponentServices : public Services {
 public:
  void setAppVersion(const std::string& version) override;
  // Text is optional here and below: an absent value is replaced by an empty string, not rejected.
  void startSession(const Text& key) override;
  void endSession() override;
  void logEvent(const std::string& name) override;
  void logTimedEvent(const std::string& name) override;
  void endTimedEvent(const std::string& name) override;
  void logError(const std::string& id, const std::string& message) override;
  void createRateBox(const Text& appId, const Text& title, const Text& message) override;
  void rateBoxLaunched() override;
  void initWebContent(const Text& url) override;
  void updateWebContent() override;
  void initPush(const Text& device, const Text& appId, const Text& restKey) override;
  Object createBanner(const Callback& onReady) override;
  Object createKidLock() override;
  // Expects an object made by createKidLock and ignores others; calling it again hands the gate
  // new callbacks.
  void setupKidLock(const Object& gate, const Callback& onCorrect,
                    const Callback& onFailed) override;
  Object createWebPage(const std::string& title, const Text& url, const Callback& onClose) override;
  Object createPause(const Callback& resume) override;
  // Acts on the gate and the pause view only.
  void center(const Object& view) override;
};

}  // namespace clinic::shell
