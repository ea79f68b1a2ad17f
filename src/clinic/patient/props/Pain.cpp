/*
 * Flashes three bolts over and over until stopped. Each holder sprite gets a timeline built by
 * creteZb and an entry in restarts_ that ties the timeline to its restart function. When a
 * timeline ends, its last tween calls resset, which schedules that function after a pause of 1.
 * _stop breaks the loop, and stopLines cancels what is still waiting.
 */
#include "clinic/patient/props/Pain.h"

#include "clinic/patient/Pictures.h"
#include "tools/utils/SoundManager.h"
#include "tools/utils/Time.h"
#include "tween/BasicTween.h"
#include "tween/easing/Linear.h"

namespace clinic::patient::props {

using runtime::Ref;
using runtime::vars;
using tools::utils::SoundManager;
using tools::utils::Time;
using tween::BasicTween;
using tween::TweenTimeline;

RUNTIME_DEFINE_CLASS(Pain, "clinic.patient.props::Pain", c.base<engine::display::Sprite>())

namespace {

constexpr const char* BOLT_SOUND = "D_zandukas";

}  // namespace

Pain::Pain() {
  spr1 = holder(0, timeline1);
  spr2 = holder(0.9, timeline2);
  spr3 = holder(-0.9, timeline3);
}

Ref<engine::display::Sprite> Pain::holder(double rotation, Ref<TweenTimeline>& line) {
  auto spr = runtime::make<engine::display::Sprite>();
  addChild(spr.get());
  line = creteZb(*spr);
  // Serves as the key in restarts_ and inside the restart function; the timeline itself is held
  // through line.
  TweenTimeline* raw = line.get();
  // Each flash comes with its zap, the first at construction (in `creteZb`) and every later one
  // with its restart.
  restarts_.push_back({raw, runtime::fn([raw] {
                         raw->restart();
                         SoundManager::playSound(BOLT_SOUND, 1);
                       })});
  spr->setRotation(rotation);
  return spr;
}

Ref<TweenTimeline> Pain::creteZb(engine::display::Sprite& holder) {
  auto bolt = Pictures::image("zaibas");
  bolt->setPivotX(bolt->width() / 2);
  bolt->setAlpha(0);
  Pictures::scale(*bolt, 0.5);
  holder.addChild(bolt.get());
  SoundManager::playSound(BOLT_SOUND, 1);
  auto line = runtime::make<TweenTimeline>();
  timeline = line;
  const auto linear = tween::easing::Linear::easeIn();
  // One flash takes 0.8: 0.2 to appear, then 0.3 growing and 0.3 fading, while y runs from 0 to
  // 80.
  line->append(BasicTween::to(
      bolt, 0.2,
      vars({{"alpha", 1}, {"scaleX", 0.7}, {"scaleY", 0.7}, {"y", 20}, {"ease", linear}})));
  line->append(
      BasicTween::to(bolt, 0.3, vars({{"scaleX", 1}, {"scaleY", 1}, {"y", 50}, {"ease", linear}})));
  // Not counted, since the timeline holds this tween and would otherwise keep itself alive.
  TweenTimeline* raw = line.get();
  line->append(BasicTween::to(
      bolt, 0.3,
      vars({{"alpha", 0}, {"y", 80}, {"ease", linear}, {"onComplete", runtime::fn([this, raw] {
                                                          resset(Ref<TweenTimeline>(raw));
                                                        })}})));
  return line;
}

void Pain::resset(const Ref<TweenTimeline>& line) {
  if (_stop || !restartOf(line.get())) return;
  // Passes the stored function rather than a new one, so stopLines can cancel the delay.
  Time::delay(restartOf(line.get()), 1);
}

Ref<runtime::Function> Pain::restartOf(const TweenTimeline* line) const {
  for (const auto& [owner, restart] : restarts_) {
    if (owner == line) return restart;
  }
  return nullptr;
}

void Pain::stopLines() {
  for (const auto& line : {timeline1, timeline2, timeline3}) {
    if (!line) continue;
    line->stop();
    Time::clearDelay(restartOf(line.get()));
  }
}

void Pain::stop() {
  // Set first, so a line that ends now does not schedule another flash.
  _stop = true;
  stopLines();
  for (auto* spr : {&spr1, &spr2, &spr3}) {
    // The parent check lets stop be called twice.
    if (*spr && (*spr)->parent() == this) removeChild(spr->get(), true);
  }
}

void Pain::dispose() {
  _stop = true;
  Sprite::dispose();
  stopLines();
  // A stopped timeline stays on the root timeline, and the bolts with it.
  for (const auto& line : {timeline1, timeline2, timeline3}) {
    if (line) line->kill();
  }
}

}  // namespace clinic::patient::props
