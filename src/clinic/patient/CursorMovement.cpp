/*
 * Moves one shared gaze point and tells the face's parts about it. On each timer tick the point
 * eases toward `destinationPoint`, and `setDestPoint` passes it to the registered followers and
 * the pair of eyes. Scripted looks such as `sayNo` or `sneeze` take the point from the tick, tween
 * it through `animate` and give it back in `resetTimer` when the last tween ends. Everything lives
 * in one static state, which holds face, eyes and followers weakly. The gaze point and its target
 * must be set before the first tick that eases.
 */
#include "clinic/patient/CursorMovement.h"

#include <algorithm>

#include "clinic/patient/Child.h"
#include "clinic/patient/EyeBall.h"
#include "clinic/patient/Face.h"
#include "clinic/scene/Scene.h"
#include "platform/events/Event.h"
#include "platform/events/TimerEvent.h"
#include "runtime/core/Random.h"
#include "runtime/core/ScratchVector.h"
#include "tools/utils/Time.h"
#include "tween/BasicTween.h"
#include "tween/easing/Cubic.h"

namespace clinic::patient {

using runtime::Ref;
using runtime::vars;
using tween::BasicTween;
using tween::TweenTimeline;
using tween::easing::Cubic;

CursorMovement::State& CursorMovement::state() {
  static State s;
  return s;
}

void CursorMovement::reset() {
  // Stopped first, because the new state forgets the timer and could no longer stop it.
  if (state().cursorTimer) state().cursorTimer->stop();
  state() = State{};
}

void CursorMovement::registerEyes(EyeBall& left, EyeBall& right) {
  state().registeredEyes =
      std::array<runtime::WeakRef<EyeBall>, 2>{runtime::WeakRef(&left), runtime::WeakRef(&right)};
}

void CursorMovement::registerObject(scene::ICursorMoveable& follower) {
  auto& list = state().registeredObjects;
  // The list exists only from the first registration on; `setDestPoint` takes its absence as
  // nobody to tell.
  if (!list) list.emplace();
  list->emplace_back(&follower);
}

void CursorMovement::unregister(scene::ICursorMoveable& follower) {
  auto& list = state().registeredObjects;
  if (list) std::erase_if(*list, [&](const auto& f) { return f.get() == &follower; });
}

void CursorMovement::unregisterEye(EyeBall& eye) {
  auto& eyes = state().registeredEyes;
  // The eyes work only as a pair, so losing either one drops both.
  if (eyes && ((*eyes)[0].get() == &eye || (*eyes)[1].get() == &eye)) eyes.reset();
}

void CursorMovement::removeRegisteredObjects() {
  state().registeredObjects.reset();
}

void CursorMovement::startTimer(Face& face) {
  State& s = state();
  s.face = runtime::WeakRef(&face);
  // The timer is made once; later calls only swap the face and start it again.
  if (!s.cursorTimer) {
    s.cursorTimer = runtime::make<platform::app::Timer>(30, 2147483647);
    s.cursorTimer->addEventListener(platform::events::TimerEvent::TIMER,
                                    runtime::fn([](platform::events::Event*) { timerHandler(); }));
  }
  s.timer_on = true;
  s.cursorTimer->start();
  timerHandler();
}

void CursorMovement::timerHandler() {
  State& s = state();
  // Pausing holds back the sneeze and blink counters only; the gaze below goes on easing.
  if (s.timer_on && !s.paused) {
    ++s.timer_index;
    --s.eyesTmMax;
    if (s.timer_index % 100 == 0 && s.sneezing_on) {
      if (Ref<Face> face = s.face.lock()) face->sneeze();
    }
  }
  if (s.eyesTmMax == 0) {
    if (s.showBlinks) blink();
    // The next blink is 70 to 89 counted ticks away; a draw of 0.5 gives 80. Setting it at once
    // also keeps a paused timer from blinking on every tick.
    s.eyesTmMax = static_cast<int>(runtime::Random::next() * 20 + 70);
  }
  // During a scripted look the tween owns the point, and easing here would pull against it.
  if (s.moving || s.lockedEmotion) return;
  const Point& g = *s._destPoint;
  const Point& t = *s.destinationPoint;
  const double k = s.using_inhalator ? 8 : 4;
  // Covers three tenths of the remaining way: from 100 toward 200 it goes to 130, then 151.
  // `headTM` shifts only the vertical target, twice as far with the inhalator.
  const double x = g.x + (t.x - g.x) * 0.3, y = g.y + (t.y + s.headTM * k - g.y) * 0.3;
  // The gaze point moves in place while nothing else holds it (a gaze animation or a caller of
  // `destPoint` may): the tick then allocates nothing.
  if (s._destPoint->refCount() == 1) {
    s._destPoint->setTo(x, y);
    setDestPoint(s._destPoint);
  } else {
    setDestPoint(runtime::make<Point>(x, y));
  }
}

void CursorMovement::setDestPoint(const Ref<Point>& point) {
  State& s = state();
  s._destPoint = point;
  // Without a follower list the eyes are not told either, whereas `moveHead` being off silences
  // the followers alone.
  if (!s.registeredObjects) return;
  if (s.moveHead) {
    // A follower may leave while the others are told.
    runtime::ScratchVector<runtime::WeakRef<scene::ICursorMoveable>> followers;
    followers->assign(s.registeredObjects->begin(), s.registeredObjects->end());
    for (const auto& follower : *followers) {
      if (auto f = follower.lock()) f->update(*point);
    }
  }
  if (s.registeredEyes) {
    Ref<EyeBall> left = (*s.registeredEyes)[0].lock(), right = (*s.registeredEyes)[1].lock();
    if (left && right) {
      left->update(*point);
      // The right eye takes its position from the left one, so the left must be updated first.
      right->updateEq(*left);
    }
  }
}

const Ref<CursorMovement::Point>& CursorMovement::destPoint() {
  return state()._destPoint;
}

void CursorMovement::pause() {
  state().paused = true;
}

void CursorMovement::resume() {
  // Starting the count over puts the next sneeze a full 100 ticks away.
  state().timer_index = 0;
  state().paused = false;
}

const CursorMovement::Point& CursorMovement::localGaze(engine::display::DisplayObject& follower,
                                                       const Point& newPosition) {
  // One point is reused for all calls, so a tick allocates nothing here; the result holds only
  // until the next call.
  static const Ref<Point> local = runtime::make<Point>();
  follower.globalToLocal(newPosition, local);
  return *local;
}

void CursorMovement::updatePosition(const Ref<Point>& point) {
  State& s = state();
  // A new target breaks off a running `lookAround`. The other looks go on, since `lockedEmotion`
  // still keeps the tick off the point.
  if (s.timeline) {
    killLine(s.timeline);
    s.timer_on = true;
  }
  s.destinationPoint = point;
  s.moving = false;
}

void CursorMovement::movePoint() {
  setDestPoint(state().aniPoint);
}

void CursorMovement::resetTimer() {
  State& s = state();
  s.timer_on = true;
  s.moving = false;
  s.lockedEmotion = false;
  // After a scripted look the gaze drifts back to the centre, not to the target it had before.
  s.destinationPoint = s.center;
}

void CursorMovement::blink() {
  if (Ref<Face> face = state().face.lock()) face->blink();
}

void CursorMovement::takeGaze() {
  State& s = state();
  s.timer_on = false;
  s.lockedEmotion = true;
  s.moving = true;
  // The tweens move this very object, so a look starts from the current gaze. The extra reference
  // makes the first tick afterwards continue with a new point.
  s.aniPoint = s._destPoint;
}

Ref<TweenTimeline> CursorMovement::animate(std::initializer_list<Move> moves,
                                           std::function<void()> then) {
  auto line = runtime::make<TweenTimeline>();
  // Counts down to find the last move, which alone carries the completion. `aniPoint` must be set
  // before the call, and an axis left out of a move stays as it is.
  size_t left = moves.size();
  for (const Move& m : moves) {
    auto v = vars({{"ease", Cubic::easeInOut()}, {"onUpdate", runtime::fn([] { movePoint(); })}});
    if (m.x) v->setProperty("x", *m.x);
    if (m.y) v->setProperty("y", *m.y);
    if (m.delay > 0) v->setProperty("delay", m.delay);
    if (--left == 0)
      v->setProperty("onComplete", runtime::fn([then] {
                       // Runs before `then`, so that a look started there is not released again at
                       // once.
                       resetTimer();
                       if (then) then();
                     }));
    line->append(BasicTween::to(state().aniPoint, m.duration, v));
  }
  return line;
}

void CursorMovement::killLine(Ref<TweenTimeline>& line) {
  if (!line) return;
  line->kill();
  line->clear();
  line = nullptr;
}

void CursorMovement::sayNo() {
  State& s = state();
  takeGaze();
  if (s.timelineNo) {
    // A shake still running goes on undisturbed and will release the gaze itself; a finished one
    // is dropped and a new one started.
    if (s.timelineNo->time() < s.timelineNo->duration()) return;
    s.timelineNo = nullptr;
    return sayNo();
  }
  const double startX = s._destPoint->x;
  s.timelineNo = animate({{50, {}, 0.15}, {500, {}, 0.15}, {100, {}, 0.2}, {startX, {}, 0.3}});
}

void CursorMovement::noseUp() {
  takeGaze();
  const double startY = state()._destPoint->y;
  state().timelineNose = animate({{{}, -200, 0.3}, {{}, startY, 0.3, 0.8}}, [] {
    // The child may have gone by the time the nose is up.
    if (scene::Scene::child) scene::Scene::child->face->nose->completeUp();
  });
}

// Unlike `noseUp`, this uses the child at once, so one must exist.
void CursorMovement::noseDown() {
  scene::Scene::child->face->newEmotion("ePuciaNosi", true, 0.6);
  takeGaze();
  const double startY = state()._destPoint->y;
  state().timelineNose = animate({{{}, 700, 0.3}, {{}, startY, 0.3, 0.8}});
}

void CursorMovement::sneeze() {
  State& s = state();
  // A nose move still running would release the gaze in the middle of the sneeze. It is killed
  // before `takeGaze`, which may point `aniPoint` at another object.
  if (s.timelineNose) {
    s.timelineNose->kill();
    BasicTween::killTweensOf(s.aniPoint);
  }
  takeGaze();
  const double startY = s._destPoint->y;
  s.timelineSneeze =
      animate({{s.center->x - 30, 100, 0.4}, {{}, 700, 0.2, 0.3}, {{}, startY, 0.5}}, [] {
        if (scene::Scene::child) scene::Scene::child->face->returnToNeutral();
      });
}

void CursorMovement::cough() {
  takeGaze();
  const double startY = state()._destPoint->y;
  // Shares the sneeze's slot, so `stopTimer` ends a cough the same way.
  state().timelineSneeze = animate(
      {{{}, 200, 0.4}, {{}, 700, 0.2, 0.15}, {{}, 400, 0.2}, {{}, 700, 0.2}, {{}, startY, 0.5}});
}

void CursorMovement::lookAround() {
  State& s = state();
  // Takes the point without locking, so blinks go on and `updatePosition` can cut it short.
  s.moving = true;
  s.aniPoint = s._destPoint;
  s.timeline = animate({{50, 500, 1}, {400, 500, 1}, {50, 500, 1}, {s.center->x, s.center->y, 1}});
  tools::utils::Time::delay(runtime::fn([] { moveMouth(); }), 0.5);
}

// Readies the state for the next patient but keeps the timer object and the centre, which
// `startTimer` and later looks use again.
void CursorMovement::stopTimer() {
  State& s = state();
  if (s.cursorTimer) s.cursorTimer->stop();
  s.face = {};
  s.sneezing_on = false;
  s.timer_index = 0;
  s.paused = false;
  s.lockedEmotion = false;
  // A scene that closes before building its patient (a stage without a case) never set the
  // centre: a null target would stop the next patient's first gaze tick.
  if (s.center) s.destinationPoint = s.center;
  s.timer_on = true;
  s.moving = false;
  // Looks still running would otherwise go on moving the gaze after the scene has closed.
  for (Ref<TweenTimeline>* line : {&s.timeline, &s.timelineNo, &s.timelineNose, &s.timelineSneeze})
    killLine(*line);
}

}  // namespace clinic::patient
