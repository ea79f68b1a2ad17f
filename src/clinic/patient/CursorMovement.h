#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "clinic/scene/ICursorMoveable.h"
#include "engine/display/DisplayObject.h"
#include "platform/app/Timer.h"
#include "platform/geom/Point.h"
#include "tween/TweenTimeline.h"

namespace clinic::patient {

class EyeBall;
class Face;

// Keeps the patient alive while nobody treats it: a 30 ms tick counts down to the next blink,
// sneezes while asked to, and eases the gaze point toward its target; every follower is told
// the gaze point whenever it moves. Short gaze animations take the gaze over for a moment.
// Class-wide state that lives for the run and is re-armed per visit.
class CursorMovement {
 public:
  using Point = platform::geom::Point;

  struct State {
    // Followers, the face and the eyes are held weakly: the visit owns them.
    std::optional<std::vector<runtime::WeakRef<scene::ICursorMoveable>>> registeredObjects;
    runtime::Ref<Point> center;
    runtime::Ref<platform::app::Timer> cursorTimer;
    runtime::WeakRef<Face> face;
    runtime::Ref<Point> _destPoint = runtime::make<Point>();
    runtime::Ref<Point> aniPoint = runtime::make<Point>();
    runtime::Ref<tween::TweenTimeline> timeline;
    runtime::Ref<Point> destinationPoint = runtime::make<Point>();
    bool moving = false;
    int eyesTmMax = 77;
    int headTM = 0;
    bool lockedEmotion = false;
    runtime::Ref<tween::TweenTimeline> timelineNo;
    runtime::Ref<tween::TweenTimeline> timelineNose;
    runtime::Ref<tween::TweenTimeline> timelineSneeze;
    bool sneezing_on = false;
    bool using_inhalator = false;
    bool moveHead = true;
    bool showBlinks = true;
    bool timer_on = true;
    int timer_index = 0;
    bool paused = false;
    // Left and right eyeball; an eyeball leaves its slot when it is disposed.
    std::optional<std::array<runtime::WeakRef<EyeBall>, 2>> registeredEyes;
  };

  CursorMovement() = delete;

  static State& state();
  // Back to the state before the first visit, its timer stopped: a program that runs one
  // application after another starts each patient as a fresh process would.
  static void reset();

  static void registerEyes(EyeBall& left, EyeBall& right);
  // `register` is a reserved word in C++.
  static void registerObject(scene::ICursorMoveable& follower);
  // Followers and eyes leave when they are disposed, so no disposed object is told the gaze.
  static void unregister(scene::ICursorMoveable& follower);
  static void unregisterEye(EyeBall& eye);
  static void removeRegisteredObjects();
  static void startTimer(Face& face);
  static void stopTimer();
  static void timerHandler();
  static void pause();
  static void resume();
  static void updatePosition(const runtime::Ref<Point>& point);
  // The gaze point `newPosition` in `follower`'s coordinates, in one point that every follower's
  // update shares (valid until the next call), so a tick allocates nothing.
  static const Point& localGaze(engine::display::DisplayObject& follower, const Point& newPosition);
  static const runtime::Ref<Point>& destPoint();
  static void setDestPoint(const runtime::Ref<Point>& point);
  static void movePoint();
  static void resetTimer();
  static void blink();
  static void moveMouth() {}
  static void sayNo();
  static void noseUp();
  static void noseDown();
  static void sneeze();
  static void cough();
  static void lookAround();

 private:
  static void takeGaze();
  struct Move {
    std::optional<double> x, y;
    double duration, delay = 0;
  };
  // A timeline of gaze-point tweens; the last one hands the gaze back and runs `then`.
  static runtime::Ref<tween::TweenTimeline> animate(std::initializer_list<Move> moves,
                                                    std::function<void()> then = nullptr);
  static void killLine(runtime::Ref<tween::TweenTimeline>& line);
};

}  // namespace clinic::patient
