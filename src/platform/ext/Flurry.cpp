/*
 * Turns each analytics call into one text line and keeps it only while recording is on. The
 * logging calls funnel into record(), which appends to one process-wide Recorder that
 * setRecording() switches and takeCalls() drains.
 */
#include "platform/ext/Flurry.h"

#include <utility>

namespace platform::ext {

namespace {

struct Recorder {
  bool on = false;
  std::vector<std::string> calls;
};

Recorder& recorder() {
  static Recorder r;
  return r;
}

}  // namespace

void Flurry::setAppVersion(const std::string& version) {
  record("setAppVersion " + version);
}

// The key is deployment data: "startSession" alone shows that a session began.
void Flurry::startSession(const std::string&) {
  record("startSession");
}

void Flurry::endSession() {
  record("endSession");
}

void Flurry::logEvent(const std::string& name, bool timed) {
  record((timed ? "logTimedEvent " : "logEvent ") + name);
}

void Flurry::endTimedEvent(const std::string& name) {
  record("endTimedEvent " + name);
}

void Flurry::logError(const std::string& id, const std::string& message) {
  record("logError " + id + " " + message);
}

void Flurry::setRecording(bool on) {
  recorder().on = on;
  // Turning recording off drops the lines not yet taken, so the next recording starts empty.
  if (!on) recorder().calls.clear();
}

std::vector<std::string> Flurry::takeCalls() {
  // Leaves an empty list behind and does not change whether recording is on.
  return std::exchange(recorder().calls, {});
}

void Flurry::record(std::string call) {
  if (recorder().on) recorder().calls.push_back(std::move(call));
}

}  // namespace platform::ext
