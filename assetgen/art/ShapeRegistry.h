#pragma once

#include <map>
#include <string>

#include "art/Shape.h"

namespace assetgen::art {

// The drawing functions a manifest's `shape=` field may name.
class ShapeRegistry {
 public:
  // The registry with every shape of the art module.
  static const ShapeRegistry& all();

  void add(const std::string& name, ShapeFn shape) { shapes_[name] = std::move(shape); }
  // Throws std::runtime_error for a name no function draws.
  const ShapeFn& get(const std::string& name) const;

 private:
  std::map<std::string, ShapeFn> shapes_;
};

}  // namespace assetgen::art
