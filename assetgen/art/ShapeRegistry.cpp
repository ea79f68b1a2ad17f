/*
 * Builds the table of drawing functions once, on first use, and looks them up by name.
 */
#include "art/ShapeRegistry.h"

#include <stdexcept>

#include "art/Shapes.h"

namespace assetgen::art {

const ShapeRegistry& ShapeRegistry::all() {
  static const ShapeRegistry registry = [] {
    ShapeRegistry r;
    // No family may call all() here, as this initialisation would re-enter itself; a repeated name
    // keeps the later function.
    addBasicShapes(r);
    addMenuShapes(r);
    addShellShapes(r);
    addToolShapes(r);
    addPropShapes(r);
    addTrayShapes(r);
    return r;
  }();
  return registry;
}

const ShapeFn& ShapeRegistry::get(const std::string& name) const {
  const auto it = shapes_.find(name);
  if (it == shapes_.end()) throw std::runtime_error("no shape named \"" + name + "\"");
  return it->second;
}

}  // namespace assetgen::art
