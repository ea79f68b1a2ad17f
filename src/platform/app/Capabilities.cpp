/*
 * Answers queries about the host from three sources: the platform name and debug flag are fixed at
 * compile time, the system name is asked of the OS on each call, and the screen values come from
 * one shared record.
 */
#include "platform/app/Capabilities.h"

#include <sys/utsname.h>

namespace platform::app {

namespace {
#if defined(__APPLE__)
#include <TargetConditionals.h>
#if TARGET_OS_IPHONE
constexpr const char* kPlatform = "iOS";
#else
constexpr const char* kPlatform = "macOS";
#endif
#elif defined(__ANDROID__)
constexpr const char* kPlatform = "Android";
#elif defined(_WIN32)
constexpr const char* kPlatform = "Windows";
#else
constexpr const char* kPlatform = "Linux";
#endif
}  // namespace

std::string Capabilities::manufacturer() {
  return std::string("Clinic ") + kPlatform;
}

std::string Capabilities::os() {
  utsname u{};
  // When uname fails, the compile-time platform name stands in, without a release number.
  if (uname(&u) != 0) return kPlatform;
  return std::string(u.sysname) + " " + u.release;
}

std::string Capabilities::playerType() {
  return "Desktop";
}

bool Capabilities::isDebugger() {
#ifdef NDEBUG
  return false;
#else
  return true;
#endif
}

double Capabilities::screenDPI() {
  return screen().dpi;
}
int Capabilities::screenResolutionX() {
  return screen().width;
}
int Capabilities::screenResolutionY() {
  return screen().height;
}

void Capabilities::setScreen(double dpi, int width, int height) {
  // Replaces all three values together; until the first call the getters return the defaults
  // declared in Screen.
  screen() = Screen{dpi, width, height};
}

std::string Capabilities::version() {
  return std::string(kPlatform) + " 1,0,0,0";
}

Capabilities::Screen& Capabilities::screen() {
  static Screen s;
  return s;
}

}  // namespace platform::app
