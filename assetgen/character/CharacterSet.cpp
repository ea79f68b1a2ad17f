/*
 * Joins one patient's part lists into a single list in a fixed order; duplicate or missing names
 * pass through unnoticed here.
 */
#include "character/CharacterSet.h"

#include "character/BodyArt.h"
#include "character/CloseUpArt.h"
#include "character/EyeArt.h"
#include "character/HeadArt.h"
#include "character/MouthArt.h"
#include "character/XRayArt.h"

namespace assetgen::character {

std::vector<Picture> characterPictures(const CharacterLook& look) {
  std::vector<Picture> all;
  for (auto&& part : {headPictures(look), eyePictures(look), mouthPictures(look),
                      bodyPictures(look), closeUpPictures(look), xrayPictures(look)}) {
    // Elements of a braced list are const, so the pictures are copied, not moved.
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

}  // namespace assetgen::character
