/*
 * Plays a frame animation while a two-step timeline bobs the clip up and down, restarting itself
 * after each round of 0.4 s. The clip runs on the juggler; the timeline begins paused and resumes
 * after a random wait, so microbes built together need not bob in step.
 */
#include "clinic/patient/Microbe.h"

#include "clinic/patient/Pictures.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "runtime/core/Random.h"
#include "tools/utils/Time.h"
#include "tween/BasicTween.h"
#include "tween/easing/Cubic.h"

namespace clinic::patient {

using runtime::vars;
using tween::BasicTween;
using tween::easing::Cubic;

RUNTIME_DEFINE_CLASS(Microbe, "clinic.patient::Microbe", c.base<engine::display::Sprite>())

Microbe::Microbe() {
  mc = Pictures::clip("microbes/mic_red", 12);
  addChild(mc.get());
  if (auto* juggler = engine::core::Engine::juggler()) juggler->add(mc);
  bobbing = runtime::make<tween::TweenTimeline>();
  bobbing->append(BasicTween::to(mc, 0.2, vars({{"y", -5}, {"ease", Cubic::easeOut()}})));
  // The callback below is held by the timeline's own tween; a strong reference in it would form a
  // cycle that keeps the timeline alive.
  runtime::WeakRef<tween::TweenTimeline> weak(bobbing.get());
  bobbing->append(BasicTween::to(
      mc, 0.2, vars({{"y", 0}, {"ease", Cubic::easeIn()}, {"onComplete", runtime::fn([weak] {
                                                             if (auto line = weak.lock())
                                                               line->restart();
                                                           })}})));
  bobbing->pause();
  tools::utils::Time::delay(runtime::fn([weak] {
                              if (auto line = weak.lock()) line->resume();
                            }),
                            runtime::Random::next() * 3);
}

void Microbe::dispose() {
  // A null `bobbing` marks a microbe already disposed.
  if (!bobbing) return;
  bobbing->kill();
  bobbing = nullptr;
  if (auto* juggler = engine::core::Engine::juggler()) juggler->remove(mc.get());
  Sprite::dispose();
}

}  // namespace clinic::patient
