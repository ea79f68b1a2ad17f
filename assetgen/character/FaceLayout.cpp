/*
 * Picks ear height and nostril height by character id; an id with no case of its own gets the last
 * value.
 */
#include "character/FaceLayout.h"

namespace assetgen::character::layout {

Placement rightEar(const std::string& character) {
  const double earYPos = character == "girl" ? -35 : character == "boy" ? -25 : -38;
  return {85 * kInner, earYPos, 0, 0, 1};
}

double nostrilY(const std::string& character) {
  return character == "girl" ? 24 : 40;
}

}  // namespace assetgen::character::layout
