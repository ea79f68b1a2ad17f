#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

#include "platform/events/Event.h"
#include "platform/events/EventDispatcher.h"
#include "runtime/core/Array.h"
#include "runtime/core/ClassInfo.h"
#include "runtime/core/DynamicObject.h"
#include "runtime/core/Function.h"

namespace tween::core {

class SimpleTimeline;

// Anything that plays over time: its place and time on the parent timeline, its settings and the
// playhead controls. Accessors read without a value and write (returning the animation) with one.
// The engine's classes work on one another's state directly, so the state is public.
class Animation : public runtime::Object {
  RUNTIME_CLASS
 public:
  static constexpr double version = 12;

  explicit Animation(double duration = 0, runtime::Ref<runtime::DynamicObject> vars = nullptr);
  ~Animation() override;
  // Links the animation into its root (or makes the roots, for the first one).
  void initObject() override;

  double delay() const { return _delay; }
  Animation& delay(double value);
  virtual double duration();
  virtual Animation& duration(double value);
  virtual double totalDuration();
  virtual Animation& totalDuration(double value);
  double time() const { return _time; }
  virtual Animation& time(double value, bool suppressEvents = false);
  double totalTime() const { return _totalTime; }
  Animation& totalTime(double time, bool suppressEvents = false);
  double startTime() const { return _startTime; }
  Animation& startTime(double value);
  double timeScale() const { return _timeScale; }
  Animation& timeScale(double value);
  bool paused() const { return _paused; }
  Animation& paused(bool value);
  bool reversed() const { return _reversed; }
  Animation& reversed(bool value);

  // Controls; the forms with a position seek there first (a timeline also takes a label).
  Animation& play();
  Animation& play(const runtime::Value& from, bool suppressEvents = true);
  Animation& pause();
  Animation& pause(const runtime::Value& atTime, bool suppressEvents = true);
  Animation& resume();
  Animation& resume(const runtime::Value& from, bool suppressEvents = true);
  Animation& reverse();
  Animation& reverse(const runtime::Value& from, bool suppressEvents = true);
  Animation& restart(bool includeDelay = false, bool suppressEvents = true);
  virtual Animation& seek(const runtime::Value& time, bool suppressEvents = true);
  virtual Animation& invalidate() { return *this; }
  Animation& kill(const runtime::Ref<runtime::DynamicObject>& vars = nullptr,
                  const runtime::Value& target = nullptr);

  // The callback setting `type` ("onComplete", ...); undefined when unset.
  runtime::Value eventCallback(const std::string& type) const;
  // Sets (or, with a null callback, deletes) a callback setting and its argument list.
  Animation& eventCallback(const std::string& type, const runtime::Ref<runtime::Function>& callback,
                           const runtime::Ref<runtime::Array>& params = nullptr);

  // Engine internals.
  virtual void render(double time, bool suppressEvents = false, bool force = false);
  virtual bool _enabled(bool enabled, bool ignoreTimeline = false);
  virtual bool _kill(runtime::DynamicObject* vars = nullptr, runtime::Object* target = nullptr);
  Animation& _uncache(bool includeSelf);
  // The roots' per-frame step: seconds root, frames root, then "tick".
  static void _updateRoot();

  // The per-frame event source and the roots; made with the first animation and kept for the run.
  static platform::events::EventDispatcher& ticker();
  // Drops the ticker and the roots, so that the next animation makes them anew, as the first of
  // a fresh process: the seconds root starts at the clock's reading then, and the ticker takes
  // its turn in the frame after what listens before it.
  static void _dropRoots();
  static SimpleTimeline* _rootTimeline;
  static SimpleTimeline* _rootFramesTimeline;
  static int _rootFrame;

  // A parent's walk reads these of every child every frame: they share the object's first cache
  // line with the virtual table pointer that the render call reads.
  runtime::Ref<Animation> _next;
  double _startTime = 0;
  double _timeScale = 1;
  bool _active = false;
  bool _paused = false;
  bool _reversed = false;
  bool _dirty = false;
  bool _gc = false;
  double _totalDuration = 0;
  double _rawPrevTime = -1;
  Animation* _prev = nullptr;
  // The parent, kept while unlinked so that enabling re-links there; held strongly only then
  // (while linked the parent holds the child, and a back reference must not close a cycle).
  SimpleTimeline* _timeline = nullptr;
  SimpleTimeline* timeline = nullptr;
  double _delay = 0;
  double _pauseTime = std::numeric_limits<double>::quiet_NaN();
  runtime::Value data;
  runtime::Ref<runtime::DynamicObject> vars;

 private:
  friend class SimpleTimeline;
  runtime::Ref<SimpleTimeline> heldParent_;

 public:
  // The animation's own render reads these every frame. They start a cache line, and a subclass's
  // per-frame state follows them directly, so that a steady render reads as few lines as it can.
  static constexpr size_t kCacheLine = 64;
  alignas(kCacheLine) double _time = 0;
  double _totalTime = 0;
  double _duration = 0;
  runtime::Ref<runtime::Function> _onUpdate;
  bool _initted = false;
  // How many lines from `_time` on a subclass's steady render reads at most.
  static constexpr size_t kFrameLines = 3;

  // Asks the cache for what a frame reads of this animation, ahead of its render.
  void prefetchFrameState() const {
    __builtin_prefetch(this);
    const char* frame = reinterpret_cast<const char*>(&_time);
    for (size_t line = 0; line < kFrameLines; ++line) __builtin_prefetch(frame + line * kCacheLine);
  }

 protected:
  // A callback setting and the setting that holds its argument list.
  struct Callback {
    std::string_view name, params;
    bool empty() const { return name.empty(); }
  };
  static constexpr Callback kOnStart{"onStart", "onStartParams"};
  static constexpr Callback kOnComplete{"onComplete", "onCompleteParams"};
  static constexpr Callback kOnReverseComplete{"onReverseComplete", "onReverseCompleteParams"};
  // Calls the callback when it is set, with the elements of its argument list.
  void callVar(Callback callback);
  // What a render that reaches an end fires, whether it completes the animation and whether it
  // must run though the time stays (a zero-duration animation tells a crossing by its raw
  // previous time, which these update). Tweens and timelines share these rules.
  struct Edge {
    Callback callback;
    bool isComplete = false;
    bool force = false;
  };
  // `time` is at or past the end; `completes`: this render completes the animation.
  Edge reachEnd(double time, bool completes);
  // `time` is at or before the start; `prevTime`: the time before this render. A negative time
  // deactivates.
  Edge reachStart(double time, double prevTime);
  // A list setting with every "{self}" replaced by this animation, in a copy stored back.
  void replaceSelf(const std::string& paramsName);
  SimpleTimeline& parent() const;

 private:
  static void makeRoots();
};

// "True as a value": not undefined, null, false, 0, NaN or "".
inline bool truthy(const runtime::Value& v) {
  return v.toBoolean();
}

}  // namespace tween::core
