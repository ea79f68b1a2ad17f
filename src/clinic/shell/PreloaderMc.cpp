/*
 * Builds a one-frame movie from the sky and the intro, and keeps the intro reachable as a field.
 */
#include "clinic/shell/PreloaderMc.h"

#include "clinic/shell/LaunchArt.h"

namespace clinic::shell {

RUNTIME_DEFINE_CLASS(PreloaderMc, "clinic.shell::PreloaderMc",
                     c.base<platform::display::MovieClip>())

PreloaderMc::PreloaderMc() : MovieClip(1) {
  intro = runtime::make<Intro_3>();
  setKeyframe(1, {LaunchArt::sky(), intro});
}

}  // namespace clinic::shell
