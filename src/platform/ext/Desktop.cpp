#include "platform/ext/Desktop.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "platform/ext/Url.h"

extern char** environ;

namespace platform::ext {

bool Desktop::interactive() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

bool Desktop::openInBrowser(const std::string& url) {
  std::string scheme = Url::parse(url).scheme;
  if (scheme != "http" && scheme != "https") return false;
  return opener() ? opener()(url) : launchBrowser(url);
}

void Desktop::setOpener(Opener o) {
  opener() = std::move(o);
}

Desktop::Opener& Desktop::opener() {
  static Opener o;
  return o;
}

bool Desktop::launchBrowser(const std::string& url) {
  if (!interactive()) return false;
  // The address is one argument of the opener program, never shell text.
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  // xdg-open hands the page over and ends at once.
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace platform::ext
