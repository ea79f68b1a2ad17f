#pragma once

#include <string>

namespace platform::app {

// What the device and runtime offer. Screen values are set by the window layer.
class Capabilities {
 public:
  // Names the platform; contains "iOS" on iOS.
  static std::string manufacturer();
  static std::string os();
  // "Desktop".
  static std::string playerType();
  static bool isDebugger();
  static double screenDPI();
  static int screenResolutionX();
  static int screenResolutionY();
  static void setScreen(double dpi, int width, int height);
  // "<platform> major,minor,build,revision".
  static std::string version();

 private:
  struct Screen {
    double dpi = 72;
    int width = 640;
    int height = 960;
  };
  static Screen& screen();
};

}  // namespace platform::app
