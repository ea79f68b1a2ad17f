/*
 * Builds a face in labelled stretches of frames, with stops that hold it between them. Played from
 * "after", it runs on through "fall" and "smile" to frame 28, as no stop lies between.
 */
#include "clinic/shell/introKlounascopy_4.h"

#include "clinic/shell/LaunchArt.h"

namespace clinic::shell {

RUNTIME_DEFINE_CLASS(introKlounascopy_4, "clinic.shell::introKlounascopy_4",
                     c.base<platform::display::MovieClip>())

introKlounascopy_4::introKlounascopy_4() : MovieClip(28) {
  setKeyframe(1, {LaunchArt::face(1, 0.2, false)});
  // A blink over frames 2..7.
  const double blink[] = {0.6, 0.1, 0, 0.1, 0.6, 1};
  for (int i = 0; i < 6; ++i) setKeyframe(2 + i, {LaunchArt::face(blink[i], 0.2, false)});
  setKeyframe(8, {LaunchArt::face(1, 0.4, false)});
  setKeyframe(12, {LaunchArt::face(1, 0, true)});
  // The second argument grows evenly from 0 at frame 13 to 15 / 15 = 1 at frame 28.
  for (int f = 13; f <= 28; ++f) setKeyframe(f, {LaunchArt::face(1, (f - 13) / 15.0, false)});
  addFrameLabel(2, "eyes");
  addFrameLabel(8, "after");
  addFrameLabel(12, "fall");
  addFrameLabel(13, "smile");
  for (int frame : {1, 7, 28}) {
    // Frame scripts count from 0, so frame 7 is passed as 6.
    addFrameScript(frame - 1, runtime::fn([this] { stop(); }));
  }
}

}  // namespace clinic::shell
