/*
 * Shows two hand pictures, each swung by its own two-step timeline between a resting and a
 * clapping pose. Both timelines are built together with the same durations, so the hands stay in
 * step. A timeline restarts itself when its return step ends, and `dispose` ends the loop.
 */
#include "clinic/shell/Hands.h"

#include "clinic/shell/Game.h"
#include "clinic/shell/setParams.h"
#include "tween/BasicTween.h"
#include "tween/easing/Quad.h"

namespace clinic::shell {

using engine::display::Image;
using runtime::Ref;
using runtime::vars;
using tween::BasicTween;
using tween::TweenTimeline;
using tween::easing::Quad;

RUNTIME_DEFINE_CLASS(Hands, "clinic.shell::Hands", c.base<engine::display::Sprite>())

Hands::Hands(const std::string& txName, double sp1, double sp2) {
  const Pose backRest{-25, -45, -0.08}, backClap{-22, -34, 0.05};
  const Pose frontRest{-2, 0, 0.08}, frontClap{-18, -19, 0.03};
  // Added first, so the front hand is drawn over it.
  backHand = hand(txName + "_k", backRest);
  frontHand = hand(txName + "_d", frontRest);
  timeline = clap(frontHand, frontRest, frontClap, sp1, sp2);
  timeline2 = clap(backHand, backRest, backClap, sp1, sp2);
}

Ref<Image> Hands::hand(const std::string& texture, const Pose& rest) {
  auto picture = runtime::make<Image>(Game::assets()->getTexture(texture));
  // The centre pivot is taken before the 0.5 scale shrinks `width()`, and the poses then place and
  // turn the picture about its middle.
  picture->setPivotX(picture->width() / 2);
  picture->setPivotY(picture->height() / 2);
  setParams(*picture, *vars({{"x", rest.x},
                             {"y", rest.y},
                             {"rotation", rest.rotation},
                             {"scaleX", 0.5},
                             {"scaleY", 0.5}}));
  addChild(picture.get());
  return picture;
}

Ref<TweenTimeline> Hands::clap(const Ref<Image>& target, const Pose& rest, const Pose& clapPose,
                               double sp1, double sp2) {
  auto line = runtime::make<TweenTimeline>();
  line->append(BasicTween::to(target, sp1,
                              vars({{"x", clapPose.x},
                                    {"y", clapPose.y},
                                    {"rotation", clapPose.rotation},
                                    {"ease", Quad::easeIn()}})));
  // The timeline is held weakly by its own callback so that dispose can let it go.
  runtime::WeakRef<TweenTimeline> weak(line.get());
  line->append(BasicTween::to(target, sp2,
                              vars({{"x", rest.x},
                                    {"y", rest.y},
                                    {"rotation", rest.rotation},
                                    {"ease", Quad::easeInOut()},
                                    {"onComplete", runtime::fn([weak] {
                                       // A full cycle lasts sp1 + sp2: 0.2 and 0.3 repeat every
                                       // 0.5 s. After the timeline is released the lock gives null
                                       // and nothing restarts.
                                       if (auto l = weak.lock()) l->restart();
                                     })}})));
  return line;
}

void Hands::dispose() {
  // The loop goes over the fields' addresses, so the assignment clears the members themselves, not
  // copies.
  for (Ref<TweenTimeline>* line : {&timeline, &timeline2}) {
    if (*line) (*line)->kill();
    *line = nullptr;
  }
  Sprite::dispose();
}

}  // namespace clinic::shell
