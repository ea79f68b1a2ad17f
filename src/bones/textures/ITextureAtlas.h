#pragma once

#include <string>

#include "platform/geom/Rectangle.h"

namespace bones::textures {

// What the skeleton factory needs of a texture atlas: its name, its release and its regions.
class ITextureAtlas {
 public:
  virtual ~ITextureAtlas() = default;
  virtual std::string name() const = 0;
  virtual void dispose() = 0;
  // The region of a sub-texture, or null.
  virtual runtime::Ref<platform::geom::Rectangle> getRegion(const std::string& name) const = 0;
};

}  // namespace bones::textures
