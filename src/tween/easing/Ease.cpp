/*
 * Evaluates an ease either as a closed polynomial chosen by type and power or by calling a wrapped
 * function. `ratioFunction` resolves the polynomial case to a plain function pointer ahead of
 * time, while `getRatio` chooses on each call. The elastic setup and the argument helper serve the
 * subclasses.
 */
#include "tween/easing/Ease.h"

#include "runtime/core/Conversions.h"
#include "runtime/core/Error.h"

namespace tween::easing {

namespace {

template <int Type, int Power>
double polynomialOf(Ease&, double p) {
  return Ease::polynomial(Type, Power, p);
}

template <int Type>
constexpr Ease::RatioFunction kOfType[] = {&polynomialOf<Type, 0>, &polynomialOf<Type, 1>,
                                           &polynomialOf<Type, 2>, &polynomialOf<Type, 3>,
                                           &polynomialOf<Type, 4>};

}  // namespace

Ease::RatioFunction Ease::ratioFunction() const {
  // Type 0 marks an ease without a closed form, so the call goes through the virtual `getRatio`.
  if (!_type) return &callGetRatio;
  // The tables cover powers 0 to 4 and types 1 to 3; anything else must not index them and is read
  // from the ease per call.
  if (_power < 0 || _power > 4 || _type < 1 || _type > 3) {
    return [](Ease& e, double p) { return polynomial(e._type, e._power, p); };
  }
  const auto index = static_cast<size_t>(_power);
  return _type == 1 ? kOfType<1>[index] : _type == 2 ? kOfType<2>[index] : kOfType<3>[index];
}

using runtime::Value;

Ease::Ease(runtime::Ref<runtime::Function> func, runtime::Ref<runtime::Array> extraParams,
           double type, double power)
    : _power(runtime::toInt32(power)),
      _type(runtime::toInt32(type)),
      _func(std::move(func)),
      sharedParams_(!extraParams) {
  if (extraParams) {
    ownParams_ = _baseParams();
    // The copied list may still carry the progress of an earlier call; `getRatio` refills this
    // slot each time.
    ownParams_[0] = 0;
    for (const Value& v : extraParams->items()) ownParams_.push_back(v);
  }
}

std::vector<Value>& Ease::_baseParams() {
  static std::vector<Value> params{0, 0, 1, 1};
  return params;
}

double Ease::getRatio(double p) {
  if (!_func) return polynomial(_type, _power, p);
  std::vector<Value>& params = sharedParams_ ? _baseParams() : ownParams_;
  params[0] = p;
  return _func->call(params).toNumber();
}

runtime::Ref<Ease> Ease::config(std::span<const Value>) {
  runtime::raise<runtime::TypeError>("Error #1006: config is not a function.", 1006);
}

void Ease::initElastic(double amplitude, double period, double defaultPeriod) {
  _p1 = amplitude >= 1 ? amplitude : 1;
  _p2 = period == 0 || std::isnan(period) ? defaultPeriod : period;
  // asin needs an argument of at most 1, hence the amplitude floor above. Amplitude 1 and period
  // 0.3 give a quarter period, 0.075.
  _p3 = _p2 / _2PI * std::asin(1 / _p1);
}

double easeArg(std::span<const Value> args, size_t i, double fallback) {
  return i < args.size() ? args[i].toNumber() : fallback;
}

RUNTIME_DEFINE_CLASS(Ease, "tween.easing::Ease",
                     c.base<runtime::Object>().method("getRatio", &Ease::getRatio))

}  // namespace tween::easing
