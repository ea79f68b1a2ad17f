#pragma once

#include <functional>
#include <string>

namespace platform::ext {

// What the desktop forms of the extensions hand to the system: pages to the system's browser.
// Nothing is handed over while no one sits at the screen (no video driver, or the offscreen
// one of headless runs); tests install an opener that records instead.
class Desktop {
 public:
  using Opener = std::function<bool(const std::string& url)>;

  // True when a person can see windows and dialogs.
  static bool interactive();
  // Opens an http or https address in the system's browser, started without a shell; false
  // for any other address or when nothing could be started.
  static bool openInBrowser(const std::string& url);
  // Replaces the browser (null restores it).
  static void setOpener(Opener opener);

 private:
  static Opener& opener();
  static bool launchBrowser(const std::string& url);
};

}  // namespace platform::ext
