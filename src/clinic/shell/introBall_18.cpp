#include "clinic/shell/introBall_18.h"

#include "clinic/shell/LaunchArt.h"

namespace clinic::shell {

RUNTIME_DEFINE_CLASS(introBall_18, "clinic.shell::introBall_18",
                     c.base<platform::display::MovieClip>())

introBall_18::introBall_18() : MovieClip(26) {
  // A fall to the ground (y 0) over frames 1..10, then two smaller bounces.
  for (int f = 1; f <= 26; ++f) {
    double y;
    if (f <= 10) {
      const double t = (f - 1) / 9.0;
      y = -400 * (1 - t * t);
    } else {
      const bool first = f <= 18;
      const double t = (f - (first ? 10 : 18)) / 8.0;
      y = -(first ? 150 : 50) * 4 * t * (1 - t);
    }
    setKeyframe(f, {LaunchArt::ball(0, y)});
  }
  addFrameScript(25, runtime::fn([this] { stop(); }));
}

}  // namespace clinic::shell
