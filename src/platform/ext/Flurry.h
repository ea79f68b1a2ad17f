#pragma once

#include <string>
#include <vector>

namespace platform::ext {

// The analytics extension: sessions, events (plain or timed) and errors. The desktop has no
// analytics service, so the calls go nowhere unless recording is on; tests turn it on and read
// the calls back, one line each ("logEvent Play pressed"). The session key is never kept.
class Flurry {
 public:
  static void setAppVersion(const std::string& version);
  static void startSession(const std::string& key);
  static void endSession();
  static void logEvent(const std::string& name, bool timed = false);
  static void endTimedEvent(const std::string& name);
  static void logError(const std::string& id, const std::string& message);

  static void setRecording(bool on);
  // The calls recorded since the last call, oldest first.
  static std::vector<std::string> takeCalls();

 private:
  static void record(std::string call);
};

}  // namespace platform::ext
