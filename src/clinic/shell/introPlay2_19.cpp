/*
 * Builds a heart whose size goes from 0.3 + 0.7 / 7 = 0.4 in frame 1 to 1 in frame 7, where it
 * stops.
 */
#include "clinic/shell/introPlay2_19.h"

#include "clinic/shell/LaunchArt.h"

namespace clinic::shell {

RUNTIME_DEFINE_CLASS(introPlay2_19, "clinic.shell::introPlay2_19",
                     c.base<platform::display::MovieClip>())

introPlay2_19::introPlay2_19() : MovieClip(7) {
  for (int f = 1; f <= 7; ++f) setKeyframe(f, {LaunchArt::heart(0.3 + 0.7 * f / 7.0)});
  addFrameScript(6, runtime::fn([this] { stop(); }));
}

}  // namespace clinic::shell
