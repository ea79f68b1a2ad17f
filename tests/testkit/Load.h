#pragma once

#include <cstddef>

#include "engine/display/DisplayObject.h"

namespace testkit {

// Resident memory of this process in kB.
long residentKb();
// The display objects in the tree under `root`, itself included.
size_t attached(engine::display::DisplayObject& root);

// What a running game holds at one moment: live objects, the display tree on the stage, the
// armatures on the world clock, the juggler's animations, the tweens, the timers, the sound
// manager's records (one per sound name heard so far) and resident memory.
struct Load {
  size_t objects, attached, armatures, juggled, tweens, timers, soundRecords;
  long kb;

  static Load now();
};

// The render support keeps the quad batches of the busiest frame since it last trimmed its pool,
// and trims only a pool of 16 or more. One frame of many batches and two plain ones leave the
// pool at what a plain frame uses, so live-object counts taken after it compare exactly.
void trimRenderPool();

}  // namespace testkit
