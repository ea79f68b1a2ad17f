#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "tween/BasicTween.h"
#include "tween/core/SimpleTimeline.h"

namespace tween {

// A sequence of tweens, nested timelines and callbacks placed on its own time line, with named
// positions (labels), played, sought, reversed and killed as one animation. Positions are a
// number, a label name or nothing (the end).
class TweenTimeline : public core::SimpleTimeline {
  RUNTIME_CLASS
 public:
  using Value = runtime::Value;
  using Vars = runtime::Ref<runtime::DynamicObject>;
  static constexpr double version = 12;

  explicit TweenTimeline(Vars vars = nullptr);
  void initObject() override;

  // Places an animation, a list (as `insertMultiple`), a label name or a callback (as a
  // delayed call) at the position; at 0 by default.
  TweenTimeline& insert(const Value& value, const Value& timeOrLabel = 0.0) override;
  // At the current end plus `offset`.
  TweenTimeline& append(const Value& value, double offset = 0);
  TweenTimeline& insertMultiple(const runtime::Ref<runtime::Array>& tweens,
                                const Value& timeOrLabel = 0.0, const std::string& align = "normal",
                                double stagger = 0);
  TweenTimeline& appendMultiple(const runtime::Ref<runtime::Array>& tweens, double offset = 0,
                                const std::string& align = "normal", double stagger = 0);

  // Make a child and place it at the base position (the end by default) plus `offset`.
  TweenTimeline& to(const Value& target, double duration, const Vars& vars, double offset = 0,
                    const Value& baseTimeOrLabel = nullptr);
  TweenTimeline& from(const Value& target, double duration, const Vars& vars, double offset = 0,
                      const Value& baseTimeOrLabel = nullptr);
  TweenTimeline& fromTo(const Value& target, double duration, const Vars& fromVars,
                        const Vars& toVars, double offset = 0,
                        const Value& baseTimeOrLabel = nullptr);
  TweenTimeline& set(const Value& target, const Vars& vars, double offset = 0,
                     const Value& baseTimeOrLabel = nullptr);
  TweenTimeline& call(const runtime::Ref<runtime::Function>& callback,
                      const runtime::Ref<runtime::Array>& params = nullptr, double offset = 0,
                      const Value& baseTimeOrLabel = nullptr);
  TweenTimeline& staggerTo(const runtime::Ref<runtime::Array>& targets, double duration,
                           const Vars& vars, double stagger, double offset = 0,
                           const Value& baseTimeOrLabel = nullptr,
                           const runtime::Ref<runtime::Function>& onCompleteAll = nullptr,
                           const runtime::Ref<runtime::Array>& onCompleteAllParams = nullptr);
  TweenTimeline& staggerFrom(const runtime::Ref<runtime::Array>& targets, double duration,
                             const Vars& vars, double stagger = 0, double offset = 0,
                             const Value& baseTimeOrLabel = nullptr,
                             const runtime::Ref<runtime::Function>& onCompleteAll = nullptr,
                             const runtime::Ref<runtime::Array>& onCompleteAllParams = nullptr);
  TweenTimeline& staggerFromTo(const runtime::Ref<runtime::Array>& targets, double duration,
                               const Vars& fromVars, const Vars& toVars, double stagger = 0,
                               double offset = 0, const Value& baseTimeOrLabel = nullptr,
                               const runtime::Ref<runtime::Function>& onCompleteAll = nullptr,
                               const runtime::Ref<runtime::Array>& onCompleteAllParams = nullptr);

  TweenTimeline& addLabel(const std::string& label, double time);
  TweenTimeline& removeLabel(const std::string& label);
  // -1 when there is no such label.
  double getLabelTime(const std::string& label) const;
  // An animation, a list of them, a label name, or a target whose tweens inside are killed.
  TweenTimeline& remove(const Value& value);

  double duration() override;
  Animation& duration(double value) override;
  double totalDuration() override;
  Animation& totalDuration(double value) override;
  void render(double time, bool suppressEvents = false, bool force = false) override;
  Animation& seek(const Value& timeOrLabel, bool suppressEvents = true) override;
  TweenTimeline& gotoAndPlay(const Value& timeOrLabel, bool suppressEvents = true);
  TweenTimeline& gotoAndStop(const Value& timeOrLabel, bool suppressEvents = true);
  TweenTimeline& stop();
  double progress();
  TweenTimeline& progress(double value);

  std::vector<runtime::Ref<Animation>> getChildren(bool nested = true, bool tweens = true,
                                                   bool timelines = true,
                                                   double ignoreBeforeTime = -9999999999);
  // The tweens of `target` inside, newest first.
  std::vector<runtime::Ref<BasicTween>> getTweensOf(const Value& target, bool nested = true);
  TweenTimeline& shiftChildren(double amount, bool adjustLabels = false,
                               double ignoreBeforeTime = 0);
  TweenTimeline& clear(bool labels = true);
  Animation& invalidate() override;
  bool usesFrames() const;
  double rawTime() override;

  double _parseTimeOrLabel(const Value& timeOrLabel, bool appendIfAbsent = false);
  bool _hasPausedChild();
  bool _contains(const Animation& tween) const;
  bool _enabled(bool enabled, bool ignoreTimeline = false) override;
  bool _kill(runtime::DynamicObject* vars = nullptr, runtime::Object* target = nullptr) override;

  // Moves everything on the seconds root (or, with "useFrames", the frames root) into a new
  // timeline that then plays in its place.
  static runtime::Ref<TweenTimeline> exportRoot(Vars vars = nullptr, bool omitDelayedCalls = true);
  static Vars _prepVars(const Vars& vars);

  std::unordered_map<std::string, double> _labels;

 private:
  TweenTimeline& place(const runtime::Ref<Animation>& child, double offset,
                       const Value& baseTimeOrLabel);
  void reviveForChild(const Animation& child);
  void renderChildren(double renderTime, double prevTime, bool prevPaused, bool suppressEvents);
};

}  // namespace tween
