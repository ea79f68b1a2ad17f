#pragma once

#include "TweenKit.h"
#include "platform/display/Shape.h"
#include "platform/filters/BlurFilter.h"
#include "platform/filters/DropShadowFilter.h"
#include "platform/filters/GlowFilter.h"
#include "platform/geom/ColorTransform.h"
#include "runtime/core/Array.h"
#include "tween/FullTween.h"
#include "tween/easing/Linear.h"

namespace tween_test {

using platform::geom::ColorTransform;
using runtime::Array;
using tween::FullTween;

using platform::filters::BlurFilter;
using platform::filters::DropShadowFilter;
using platform::filters::GlowFilter;

// Stand-ins for the bitmap filters the platform does not draw, found by their qualified names:
// plain property bags of their own classes.
#define TWEEN_TEST_FILTER(Name)                \
  class Name : public runtime::DynamicObject { \
    RUNTIME_CLASS                              \
  };
TWEEN_TEST_FILTER(BevelFilter)
TWEEN_TEST_FILTER(ColorMatrixFilter)
#undef TWEEN_TEST_FILTER

class Painted;

// The "transform" of a Painted shape: hands out and takes copies of its colour transform.
class PaintedTransform : public runtime::Object {
  RUNTIME_CLASS
 public:
  explicit PaintedTransform(Painted* owner);
  runtime::Ref<ColorTransform> colorTransform() const;
  void setColorTransform(const runtime::Ref<ColorTransform>& ct);

 private:
  runtime::Ref<Painted> owner_;
};

// A native display object with a filter list and a colour transform, both kept as copies.
class Painted : public platform::display::Shape {
  RUNTIME_CLASS
 public:
  runtime::Ref<Array> filters() const { return make<Array>(filters_->items()); }
  void setFilters(const runtime::Ref<Array>& f) {
    filters_ = make<Array>(f->items());
    ++filterWrites;
  }
  runtime::Ref<PaintedTransform> transform() const;
  // The list as assigned, without copying.
  Array& filterList() { return *filters_; }

  runtime::Ref<ColorTransform> ct = make<ColorTransform>();
  int filterWrites = 0;

 private:
  runtime::Ref<Array> filters_ = make<Array>();
};

class PluginTest : public TweenTest {
 protected:
  // A linear tween of `vars` over 1 s, positioned at `ratio` by hand.
  static Ref<FullTween> at(const Value& target, Ref<runtime::DynamicObject> v, double ratio) {
    v->set("ease", tween::easing::Linear::easeNone());
    v->set("paused", true);
    auto t = FullTween::to(target, 1, v);
    t->totalTime(ratio, true);
    return t;
  }
  template <class Filter>
  static Ref<Filter> filter(std::initializer_list<runtime::DynamicObject::Entry> fields) {
    auto f = make<Filter>();
    for (const auto& [k, v] : fields) f->setProperty(k, v);
    return f;
  }
};

}  // namespace tween_test
