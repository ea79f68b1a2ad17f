#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/core/RecyclingAllocator.h"
#include "tween/core/Animation.h"
#include "tween/core/PluginHooks.h"
#include "tween/core/PropTween.h"
#include "tween/core/SiblingList.h"
#include "tween/easing/Ease.h"

namespace tween {

// Tweens numeric properties of one target (or of each object of a list) from the values they
// have when the tween first renders to the values in its settings. Keys the engine reserves
// control the tween; a key registered for a plugin goes to that plugin; any other key names a
// property of the target. Every tween is registered for its target so that newer tweens can
// take properties over and `killTweensOf` can find it.
class BasicTween : public core::Animation {
  RUNTIME_CLASS
 public:
  using Value = runtime::Value;
  using Vars = runtime::Ref<runtime::DynamicObject>;
  using PluginFactory = std::function<runtime::Ref<core::PluginHooks>()>;
  // A tween's own lists: tweens come and go every frame, so their storage is recycled.
  template <class T>
  using List = std::vector<T, runtime::RecyclingAllocator<T>>;
  // Names taken away by other tweens before this one initialised: some names, or all of them.
  struct Overwritten {
    bool all = false;
    runtime::Ref<runtime::DynamicObject> names;
  };

  BasicTween(Value target, double duration, Vars vars);
  void initObject() override;

  static runtime::Ref<BasicTween> to(const Value& target, double duration, const Vars& vars);
  static runtime::Ref<BasicTween> from(const Value& target, double duration, Vars vars);
  static runtime::Ref<BasicTween> fromTo(const Value& target, double duration, Vars fromVars,
                                         Vars toVars);
  static runtime::Ref<BasicTween> set(const Value& target, const Vars& vars);
  static runtime::Ref<BasicTween> delayedCall(double delay,
                                              const runtime::Ref<runtime::Function>& callback,
                                              const runtime::Ref<runtime::Array>& params = nullptr,
                                              bool useFrames = false);
  // Unwraps a settings wrapper and, when asked, sets "immediateRender" unless it is present.
  static Vars _prepVars(Vars vars, bool immediateRender = false);
  // The settings the factories make: a "from" tween, a "fromTo" tween, a delayed call.
  static Vars _fromVars(Vars vars);
  static Vars _fromToVars(Vars fromVars, Vars toVars);
  static Vars _delayedCallVars(double delay, const runtime::Ref<runtime::Function>& callback,
                               const runtime::Ref<runtime::Array>& params, bool useFrames);

  // The registry.
  static void killTweensOf(const Value& target, const Vars& vars = nullptr);
  static void killDelayedCallsTo(const runtime::Ref<runtime::Function>& func);
  // Back to before the first tween: the registry, the roots and the ticker go, with every tween
  // still on them. For a program that runs one application after another.
  static void reset();
  // The live tweens of a target (or of each object of a list), each once.
  static std::vector<runtime::Ref<BasicTween>> getTweensOf(const Value& target);
  // The same, added to `result` (which a caller may reuse).
  static void collectTweensOf(const Value& target, std::vector<runtime::Ref<BasicTween>>& result);

  // The target given at construction; null once a released target has died.
  Value target() const;

  void render(double time, bool suppressEvents = false, bool force = false) override;
  Animation& invalidate() override;
  bool _enabled(bool enabled, bool ignoreTimeline = false) override;
  bool _kill(runtime::DynamicObject* vars = nullptr, runtime::Object* target = nullptr) override;

  // Class state.
  static runtime::Ref<easing::Ease>& defaultEase();
  static std::string& defaultOverwrite();
  static std::unordered_map<std::string, PluginFactory>& _plugins();
  // Set by plugin activation: tells the plugins of a tween about "_onInitAllProps",
  // "_onDisable" and "_onEnable".
  static std::function<bool(std::string_view, BasicTween&)>& _onPluginEvent();

  // Registry internals.
  static runtime::Ref<core::SiblingList> _register(runtime::Object* target,
                                                   BasicTween* tween = nullptr, bool scrub = false);
  static bool _applyOverwrite(runtime::Object* target, BasicTween& tween,
                              runtime::DynamicObject* props, int mode, core::SiblingList& siblings);
  static double _checkOverlap(Animation& tween, double reference);
  static void _dumpGarbage();

  // Read by every frame's render: kept next to the animation's own.
  double ratio = 0;
  runtime::Ref<easing::Ease> _ease;
  // `_ease`'s ratio as one plain function.
  easing::Ease::RatioFunction _easeFunction = &easing::Ease::callGetRatio;

 private:
  // The record list flattened for rendering: one entry per record, rebuilt after the list
  // changes. A record whose setter was resolved to a direct call writes through it to the
  // target; any other writes as the record does, with the record as the step's target. Short
  // lists live in the tween itself, right after the state above, so that a frame reads no other
  // block for them; the records behind the steps are kept apart, as only a change of the list
  // during a render needs them.
  struct Step {
    double s, c;  // the record's start and change
    void (*write)(void*, double);
    void* target;
  };
  static constexpr uint32_t kInlineSteps = 3;
  // Renders writing now (a write may render this tween again); while one does, the steps stay
  // as they are and the records taken out stay alive, as the walk may still stand on them.
  int applying_ = 0;
  // The steps, in `inlineSteps_` or `spilledSteps_`. A change of the list makes them stale and
  // empties their range, which ends a walk over them after the write that changed it.
  bool stepsStale_ = true;
  const Step* stepsBegin_ = nullptr;
  const Step* stepsEnd_ = nullptr;
  Step inlineSteps_[kInlineSteps];
  core::PropTween* inlineRecords_[kInlineSteps];
  List<Step> spilledSteps_;
  List<core::PropTween*> spilledRecords_;
  List<runtime::Ref<core::PropTween>> retired_;

 public:
  int _easeType = 0;
  int _easePower = 0;
  runtime::Ref<core::PropTween> _firstPT;
  runtime::Ref<runtime::Array> _targets;
  int _overwrite = 0;
  // Per target (one entry for a single target): its sibling list, property lookup and the
  // names taken away before initialisation (empty until something was taken).
  List<runtime::Ref<core::SiblingList>> _siblings;
  List<Overwritten> _overwrittenProps;
  List<runtime::Ref<runtime::DynamicObject>> _propLookup;
  bool _notifyPluginsOfEnabled = false;

  // Takes a record out of the list; during a render it stays alive until the render ends.
  void unlinkRecord(core::PropTween& pt);
  // Every change of the list or of a record's start or change calls this.
  void recordsChanged() {
    stepsStale_ = true;
    stepsEnd_ = stepsBegin_;
  }

 protected:
  void _init();
  // Writes every record's value at `ratio`, as the list stands. Inline: every frame's render of
  // every tween comes through here.
  inline void applyRecords(double ratio);

 private:
  bool _initProps(runtime::Object* target, runtime::DynamicObject& propLookup,
                  core::SiblingList* siblings, Overwritten* overwrittenProps);
  void addProperty(runtime::Object* target, const std::string& name, const Value& end,
                   runtime::DynamicObject& propLookup);
  bool initPlugin(runtime::Object* target, const std::string& key, const Value& value,
                  runtime::DynamicObject& propLookup, bool& initPlugins);
  // Drops the whole list (kept alive while a render runs).
  void dropRecords();
  void buildSteps();
  // Every render but the steady one of a running tween.
  void renderAt(double time, bool suppressEvents, bool force);
  void callUpdate();
  double easedRatio(double q) const { return _easeFunction(*_ease.get(), q); }
  // The parts of `applyRecords` off its common path.
  void applyChangedRecords(double ratio);
  void applyAfterChange(const Step* written, double ratio);
  // Ends a render's writes: the outermost releases the records retired meanwhile.
  void doneApplying();
  static void applyRecord(void* record, double value);
  // Writes the records from `from` on, walking the list itself (each record held while written).
  static void applyAlongList(core::PropTween& from, double ratio);
  size_t targetCount() const { return _targets ? _targets->length() : 1; }
  runtime::Object* targetAt(size_t i) const;
  void registerTargets(bool scrub);
  // Called by the sweep once the registry lets go of a disabled tween: from then on the target
  // lives only as long as something else holds it.
  void releaseTarget();
  void reacquireTarget();
  bool isDelayedCall() const;

  runtime::Ref<runtime::Object> heldTarget_;
  runtime::WeakRef<runtime::Object> weakTarget_;
};

[[gnu::always_inline]] inline void BasicTween::applyRecords(double ratio) {
  if (stepsStale_) {
    applyChangedRecords(ratio);
    return;
  }
  ++applying_;
  try {
    const Step* step = stepsBegin_;
    while (step < stepsEnd_) {
      step->write(step->target, step->c * ratio + step->s);
      ++step;
    }
    if (stepsStale_) [[unlikely]] {
      applyAfterChange(step - 1, ratio);
      return doneApplying();
    }
  } catch (...) {
    doneApplying();
    throw;
  }
  // Records are retired only by changes of the list, which the walk above would have seen.
  --applying_;
}

}  // namespace tween
