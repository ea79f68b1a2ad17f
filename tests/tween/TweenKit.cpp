/*
 * Registers the sample target class under the names its tests tween by, and ends each test by
 * killing the animations left on the time-based and frame-based roots. The sweep helper runs
 * single frames until the root frame counter reaches a multiple of 60.
 */
#include "TweenKit.h"

#include "tween/core/SimpleTimeline.h"

namespace tween_test {

RUNTIME_DEFINE_CLASS(Box, "tween_test::Box",
                     c.base<runtime::Object>()
                         .accessor("x", &Box::x, &Box::setX)
                         .accessor("y", &Box::y, &Box::setY)
                         .accessor("alpha", &Box::alpha, &Box::setAlpha)
                         .method("getLevel", &Box::getLevel)
                         .method("setLevel", &Box::setLevel))

void TweenTest::TearDown() {
  using tween::core::Animation;
  for (Animation* root : {static_cast<Animation*>(Animation::_rootTimeline),
                          static_cast<Animation*>(Animation::_rootFramesTimeline)}) {
    if (!root) continue;
    auto* timeline = static_cast<tween::core::SimpleTimeline*>(root);
    for (runtime::Ref<Animation> a = timeline->_first; a;) {
      // The successor is held before the kill, which may unlink this node and change its `_next`.
      runtime::Ref<Animation> next = a->_next;
      a->kill();
      a = next;
    }
  }
}

void TweenTest::sweep() {
  do {
    // At least one frame runs even if the counter already stands on a multiple: from 120 it goes
    // on to 180.
    frames(1);
  } while (tween::core::Animation::_rootFrame % 60 != 0);
}

}  // namespace tween_test
