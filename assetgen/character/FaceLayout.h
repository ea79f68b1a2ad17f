#pragma once

#include <string>

#include "character/Placement.h"

// Where the game puts each face part, in face units, for a gaze at the face centre (the face
// scales its inner parts by 1.1). Art drawn through these placements lines up once assembled.
namespace assetgen::character::layout {

constexpr double kInner = 1.1;

// Eyes: the eyeball centres and the radius of the drawn eye white, in face units.
constexpr double kEyeX = 51 * kInner;
constexpr double kEyeY = -7 * kInner;
constexpr double kEyeballScale = 0.53 * kInner;
constexpr double kEyeWhitePixels = 84;  // eye white picture side
constexpr double kEyeWhiteRadiusPixels = 39;
constexpr double kEyeRadius = kEyeWhiteRadiusPixels * kEyeballScale;
constexpr double kPupilPixels = 48;

// The eyelid clip of the left eye (the right one is its mirror): pixel (0, 0) lands at
// (eyeCover.x + 20 * s, eyeCover.y + 15 * s) with s the lid scale.
constexpr double kLidScale = 0.65 * kInner;
constexpr Placement kLeftLid{-96 * kInner + 20 * kLidScale, -48 * kInner + 15 * kLidScale, 0, 0,
                             kLidScale * 0.68};
constexpr int kLidWidth = 144;
constexpr int kLidHeight = 136;

// Brow pictures (the code pivots them at their centre).
constexpr int kBrowWidth = 100;
constexpr int kBrowHeight = 40;

constexpr Placement kFace{0, 30, 195, 210, 2.0 / 3};
constexpr int kFaceWidth = 390;
constexpr int kFaceHeight = 420;
constexpr Placement kRedFace{0, 30, 130, 140, 1};
constexpr Placement kRightCheek{10 * kInner, 7 * kInner, 0, 0, 0.7};
constexpr Placement kHairTop{0, 35, 240, 320, 0.625};
constexpr Placement kHairBack{0, 32, 180, 210, 1};
constexpr Placement kBigCheek{-135, -53, 0, 0, 0.55};
constexpr double kNoseY = 16;
constexpr double kMouthY = 47;
constexpr double kMouthScale = 0.6 * kInner;

// The body sits 65 below the face origin (patient y -20 against the head at -85).
constexpr double kBodyY = 65;

// The right ear's picture has its top-left corner at (85 * 1.1, earYPos).
Placement rightEar(const std::string& character);

// Nose pictures are 70 x 70 and centred; the girl's nostrils sit higher (the drops and the nose
// hit area of the code are 20 units higher for her).
constexpr int kNoseSide = 70;
double nostrilY(const std::string& character);  // in nose picture pixels

}  // namespace assetgen::character::layout
