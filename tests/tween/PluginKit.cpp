/*
 * Gives Painted a "transform" with value semantics: reading colorTransform builds a new object
 * from the owner's, and writing one replaces the owner's with another copy. A change to a fetched
 * colour transform therefore reaches the shape only once it is assigned back. The class
 * definitions expose these accessors under their property names.
 */
#include "PluginKit.h"

namespace tween_test {

PaintedTransform::PaintedTransform(Painted* owner) : owner_(owner) {}

runtime::Ref<PaintedTransform> Painted::transform() const {
  return make<PaintedTransform>(const_cast<Painted*>(this));
}

runtime::Ref<ColorTransform> PaintedTransform::colorTransform() const {
  auto copy = make<ColorTransform>();
  copy->concat(owner_->ct);
  return copy;
}

void PaintedTransform::setColorTransform(const runtime::Ref<ColorTransform>& ct) {
  // Starts from a new transform, since concatenating onto the present one would combine the two
  // instead of replacing it.
  owner_->ct = make<ColorTransform>();
  owner_->ct->concat(ct);
}

RUNTIME_DEFINE_CLASS(BevelFilter, "platform.filters::BevelFilter",
                     c.base<runtime::DynamicObject>().dynamic().factory())
RUNTIME_DEFINE_CLASS(ColorMatrixFilter, "platform.filters::ColorMatrixFilter",
                     c.base<runtime::DynamicObject>().dynamic().factory())
RUNTIME_DEFINE_CLASS(PaintedTransform, "tween_test::PaintedTransform",
                     c.base<runtime::Object>().accessor("colorTransform",
                                                        &PaintedTransform::colorTransform,
                                                        &PaintedTransform::setColorTransform))
RUNTIME_DEFINE_CLASS(Painted, "tween_test::Painted",
                     c.base<platform::display::Shape>()
                         .accessor("filters", &Painted::filters, &Painted::setFilters)
                         .accessor("transform", &Painted::transform))

}  // namespace tween_test
