/*
 * Parses the options, switches tracing and hands over to Launcher. The exit code is 2 for a faulty
 * command line, 1 for an exception during the run, 0 after the help text, and otherwise the
 * launcher's own result.
 */
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "LaunchOptions.h"
#include "Launcher.h"
#include "runtime/core/Error.h"
#include "runtime/core/Trace.h"

int main(int argc, char** argv) {
  LaunchOptions options;
  try {
    options = LaunchOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "clinic: %s\n%s", runtime::describeException(e).c_str(),
                 LaunchOptions::usage());
    return 2;
  }
  if (options.help) {
    std::fputs(LaunchOptions::usage(), stdout);
    return 0;
  }
  const char* traceVariable = std::getenv("CLINIC_TRACE");
  // CLINIC_TRACE turns tracing on unless it is unset, empty or exactly "0".
  runtime::setTraceEnabled(options.trace ||
                           (traceVariable && *traceVariable && std::string(traceVariable) != "0"));
  try {
    return Launcher(options).run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "clinic: %s\n", runtime::describeException(e).c_str());
    return 1;
  }
}
