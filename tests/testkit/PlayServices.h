/*
 * Takes the place of the outside services during a test. Requests are written down as text in the
 * order they come, split into calls, plain events and errors, while callbacks are stored and not
 * run. A test reads the lists, then fires a stored callback itself to play the part of the
 * grown-up or the service.
 */
#pragma once

#include <string>
#include <vector>

#include "clinic/shell/Services.h"
#include "platform/display/Sprite.h"

namespace testkit {

// Records what the game asks of analytics and the other outside services, and stands in for the
// grown-ups' components with plain native sprites whose callbacks the test fires.
class PlayServices : public clinic::shell::Services {
 public:
  void setAppVersion(const std::string& v) override { calls.push_back("setAppVersion " + v); }
  void startSession(const Text& key) override {
    // A missing key is written as the word "null", so the record shows that the call was made
    // without one.
    calls.push_back("startSession " + key.value_or("null"));
  }
  void endSession() override { calls.push_back("endSession"); }
  // Plain events have a list of their own; the start and end of timed ones go to `calls`.
  void logEvent(const std::string& name) override { events.push_back(name); }
  void logTimedEvent(const std::string& name) override { calls.push_back("start " + name); }
  void endTimedEvent(const std::string& name) override { calls.push_back("end " + name); }
  void logError(const std::string& id, const std::string& message) override {
    errors.push_back(id + " " + message);
  }
  void createRateBox(const Text&, const Text&, const Text&) override {
    calls.push_back("createRateBox");
  }
  void rateBoxLaunched() override { calls.push_back("rateBoxLaunched"); }
  void initWebContent(const Text& url) override {
    calls.push_back("initWebContent " + url.value_or("null"));
  }
  void updateWebContent() override { calls.push_back("updateWebContent"); }
  void initPush(const Text&, const Text&, const Text&) override { calls.push_back("initPush"); }

  Object createBanner(const Callback& ready) override {
    // Kept without being run: the banner becomes ready when the test says so.
    bannerReady = ready;
    return banner = panel(120, 40);
  }
  Object createKidLock() override { return gate = panel(200, 200); }
  void setupKidLock(const Object&, const Callback& onCorrect, const Callback& onFailed) override {
    gateCorrect = onCorrect;
    gateFailed = onFailed;
  }
  Object createWebPage(const std::string& title, const Text& url, const Callback& onClose) override {
    calls.push_back("createWebPage " + title + " " + url.value_or("null"));
    // The page itself is not kept, just its callback, and a later page replaces that.
    pageClose = onClose;
    return panel(300, 400);
  }
  Object createPause(const Callback& resumeCallback) override {
    resume = resumeCallback;
    // `pause` holds the latest panel alone, so the count tells whether the game made more than
    // one.
    ++pausesCreated;
    return pause = panel(300, 300);
  }

  std::vector<std::string> calls, events, errors;
  Object banner, gate, pause;
  Callback bannerReady, gateCorrect, gateFailed, pageClose, resume;
  int pausesCreated = 0;

 private:
  static Object panel(double width, double height);
};

}  // namespace testkit
