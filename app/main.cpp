#include <cstdio>
#include <string>
#include <vector>

#include "LaunchOptions.h"
#include "Launcher.h"
#include "runtime/core/Error.h"

int main(int argc, char** argv) {
  LaunchOptions options;
  try {
    options = LaunchOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "clinic: %s\n%s", runtime::describeException(e).c_str(),
                 LaunchOptions::usage());
    return 2;
  }
  try {
    return Launcher(options).run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "clinic: %s\n", runtime::describeException(e).c_str());
    return 1;
  }
}
