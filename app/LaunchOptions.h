#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The launcher's command line: the window size and the options for reproducible test runs.
struct LaunchOptions {
  // The window's size; on a desktop display without `--screen`, the largest of its shape that
  // fits the display. 3:4 shows the whole width the layout is made for (384 × 512).
  int width = 720;
  int height = 960;
  bool fitDisplay = true;
  bool help = false;   // print the usage and do nothing else
  bool trace = false;  // the game's debug traces on standard output
  bool headless = false;
  bool fixedStep = false;
  std::optional<uint64_t> seed;
  int frames = 0;  // 0: until the window closes
  std::string screenshot;
  std::string input;

  // Raises an ArgumentError that names the faulty option.
  static LaunchOptions parse(const std::vector<std::string>& args);
  static const char* usage();
};
