#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/events/EventDispatcher.h"
#include "tween/BasicTween.h"
#include "tween/core/SimpleTimeline.h"

namespace tween {

// A BasicTween that can repeat (endlessly with -1), wait between repeats, play every other cycle
// backwards ("yoyo"), report to event listeners, change its end values while running and be
// placed by progress within its cycle. Its class initialisation activates every plugin. The
// static side works on all tweens at once.
class FullTween : public BasicTween {
  RUNTIME_CLASS
 public:
  using Tweens = std::vector<runtime::Ref<FullTween>>;
  using Animations = std::vector<runtime::Ref<Animation>>;
  static constexpr double version = 12;

  FullTween(Value target, double duration, Vars vars);
  void initObject() override;

  static runtime::Ref<FullTween> to(const Value& target, double duration, const Vars& vars);
  static runtime::Ref<FullTween> from(const Value& target, double duration, Vars vars);
  static runtime::Ref<FullTween> fromTo(const Value& target, double duration, Vars fromVars,
                                        Vars toVars);
  static runtime::Ref<FullTween> set(const Value& target, const Vars& vars);
  static runtime::Ref<FullTween> delayedCall(double delay,
                                             const runtime::Ref<runtime::Function>& callback,
                                             const runtime::Ref<runtime::Array>& params = nullptr,
                                             bool useFrames = false);

  // One tween per target, each `stagger` later; `onCompleteAll` after the last one's end.
  static Tweens staggerTo(const runtime::Ref<runtime::Array>& targets, double duration, Vars vars,
                          double stagger = 0,
                          const runtime::Ref<runtime::Function>& onCompleteAll = nullptr,
                          const runtime::Ref<runtime::Array>& onCompleteAllParams = nullptr);
  static Tweens staggerFrom(const runtime::Ref<runtime::Array>& targets, double duration, Vars vars,
                            double stagger = 0,
                            const runtime::Ref<runtime::Function>& onCompleteAll = nullptr,
                            const runtime::Ref<runtime::Array>& onCompleteAllParams = nullptr);
  static Tweens staggerFromTo(const runtime::Ref<runtime::Array>& targets, double duration,
                              Vars fromVars, Vars toVars, double stagger = 0,
                              const runtime::Ref<runtime::Function>& onCompleteAll = nullptr,
                              const runtime::Ref<runtime::Array>& onCompleteAllParams = nullptr);
  static constexpr auto allTo = &FullTween::staggerTo;
  static constexpr auto allFrom = &FullTween::staggerFrom;
  static constexpr auto allFromTo = &FullTween::staggerFromTo;

  static bool isTweening(const Value& target);
  // Every tween under both roots, depth first, with the timelines themselves when asked.
  static Animations getAllTweens(bool includeTimelines = false);
  static Animations _getChildrenOf(core::SimpleTimeline* timeline, bool includeTimelines);
  static void killAll(bool complete = false, bool tweens = true, bool delayedCalls = true,
                      bool timelines = true);
  // The tweens of native display objects inside `parent`.
  static void killChildTweensOf(const platform::display::DisplayObjectContainer* parent,
                                bool complete = false);
  static void pauseAll(bool tweens = true, bool delayedCalls = true, bool timelines = true);
  static void resumeAll(bool tweens = true, bool delayedCalls = true, bool timelines = true);
  static void _changePause(bool pause, bool tweens = true, bool delayedCalls = false,
                           bool timelines = true);
  // The speed of both roots; 0 and NaN count as 0.0001.
  static double globalTimeScale();
  static double globalTimeScale(const Value& value);
  static platform::events::EventDispatcher& ticker() { return Animation::ticker(); }
  // Setting key → event type of the listener settings.
  static const std::vector<std::pair<std::string, std::string>>& _listenerLookup();

  int repeat() const { return _repeat; }
  FullTween& repeat(int value);
  double repeatDelay() const { return _repeatDelay; }
  FullTween& repeatDelay(double value);
  bool yoyo() const { return _yoyo; }
  FullTween& yoyo(bool value);
  double totalDuration() override;
  Animation& totalDuration(double value) override;
  double time() const { return _time; }
  // The position within the current cycle.
  Animation& time(double value, bool suppressEvents = false) override;
  double progress() { return _time / duration(); }
  FullTween& progress(double value);
  double totalProgress() { return _totalTime / totalDuration(); }
  FullTween& totalProgress(double value);

  void render(double time, bool suppressEvents = false, bool force = false) override;
  // New settings for a live tween; with `resetDuration` it plays its whole duration from now.
  FullTween& updateTo(const Vars& vars, bool resetDuration = false);
  Animation& invalidate() override;

  void addEventListener(const std::string& type, const runtime::Ref<runtime::Function>& listener,
                        bool useCapture = false, int priority = 0, bool useWeakReference = false);
  void removeEventListener(const std::string& type, const runtime::Ref<runtime::Function>& listener,
                           bool useCapture = false);
  bool hasEventListener(const std::string& type) const;
  bool willTrigger(const std::string& type) const;
  bool dispatchEvent(const runtime::Ref<platform::events::Event>& event);
  bool _initDispatcher();

  runtime::Ref<platform::events::EventDispatcher> _dispatcher;
  bool _yoyo = false;
  bool _hasUpdateListener = false;
  int _cycle = 0;
  double _repeatDelay = 0;
  int _repeat = 0;

 private:
  static constexpr Callback kOnRepeat{"onRepeat", "onRepeatParams"};
  static void initClass();
  void readRepeatSettings();
  void dispatch(const char* type);
  // Runs `action` on the selection of killAll and pauseAll, from the last to the first.
  static void forSelected(bool tweens, bool delayedCalls, bool timelines,
                          const std::function<void(Animation&)>& action);
};

}  // namespace tween
