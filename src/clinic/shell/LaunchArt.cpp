#include "clinic/shell/LaunchArt.h"

#include <tuple>

namespace clinic::shell {

using platform::display::Shape;
using runtime::Ref;

namespace {

constexpr uint32_t kSky = 0xBDE8FF, kCloud = 0xFFFFFF, kSkin = 0xFFD3B0, kCheek = 0xFFA4A4,
                   kNose = 0xF0454B, kEye = 0x2B2B3A, kHat = 0xFFFFFF, kCross = 0xF0454B,
                   kOutline = 0x5A4A6A, kMouth = 0xC8324A, kBall = 0xFFB020, kBallStripe = 0x2FA8E0,
                   kHeart = 0xFF5A7A;

}  // namespace

Ref<Shape> LaunchArt::shape() {
  return runtime::make<Shape>();
}

void LaunchArt::circle(Shape& s, double x, double y, double r, uint32_t color) {
  s.graphics()->beginFill(color);
  s.graphics()->drawCircle(x, y, r);
  s.graphics()->endFill();
}

void LaunchArt::ellipse(Shape& s, double x, double y, double w, double h, uint32_t color) {
  s.graphics()->beginFill(color);
  s.graphics()->drawEllipse(x - w / 2, y - h / 2, w, h);
  s.graphics()->endFill();
}

void LaunchArt::rect(Shape& s, double x, double y, double w, double h, uint32_t color) {
  s.graphics()->beginFill(color);
  s.graphics()->drawRect(x, y, w, h);
  s.graphics()->endFill();
}

Ref<Shape> LaunchArt::sky() {
  auto s = shape();
  rect(*s, 0, 0, kWidth, kHeight, kSky);
  for (auto [x, y, r] : {std::tuple{110.0, 150.0, 60.0},
                         {170.0, 140.0, 50.0},
                         {520.0, 240.0, 55.0},
                         {470.0, 250.0, 40.0},
                         {90.0, 820.0, 70.0},
                         {560.0, 860.0, 80.0}}) {
    circle(*s, x, y, r, kCloud);
  }
  rect(*s, 0, 880, kWidth, 80, 0x9BDB7A);
  return s;
}

Ref<Shape> LaunchArt::face(double eyes, double smile, bool surprised) {
  auto s = shape();
  // Doctor's cap with a red cross.
  ellipse(*s, 0, -150, 300, 150, kOutline);
  ellipse(*s, 0, -150, 288, 138, kHat);
  rect(*s, -12, -200, 24, 70, kCross);
  rect(*s, -35, -177, 70, 24, kCross);
  // Head.
  circle(*s, 0, 0, 166, kOutline);
  circle(*s, 0, 0, 160, kSkin);
  circle(*s, -95, 45, 28, kCheek);
  circle(*s, 95, 45, 28, kCheek);
  // Eyes: white, then pupils squeezed by how open they are.
  for (double ex : {-58.0, 58.0}) {
    ellipse(*s, ex, -30, 56, 20 + 46 * eyes, kCloud);
    ellipse(*s, ex, -26, 26, 4 + 26 * eyes, kEye);
  }
  circle(*s, 0, 25, 24, kNose);
  if (surprised) {
    ellipse(*s, 0, 95, 44, 54, kMouth);
  } else {
    // A crescent: the mouth ellipse with skin over its upper part.
    ellipse(*s, 0, 80, 90 + 50 * smile, 30 + 50 * smile, kMouth);
    ellipse(*s, 0, 80 - 12 - 20 * smile, 100 + 50 * smile, 26 + 40 * smile, kSkin);
  }
  return s;
}

Ref<Shape> LaunchArt::ball(double x, double y) {
  auto s = shape();
  circle(*s, x, y, 44, kOutline);
  circle(*s, x, y, 40, kBall);
  rect(*s, x - 40, y - 8, 80, 16, kBallStripe);
  return s;
}

Ref<Shape> LaunchArt::heart(double scale) {
  auto s = shape();
  circle(*s, -22 * scale, 0, 26 * scale, kHeart);
  circle(*s, 22 * scale, 0, 26 * scale, kHeart);
  s->graphics()->beginFill(kHeart);
  s->graphics()->moveTo(-46 * scale, 10 * scale);
  s->graphics()->lineTo(46 * scale, 10 * scale);
  s->graphics()->lineTo(0, 62 * scale);
  s->graphics()->endFill();
  return s;
}

}  // namespace clinic::shell
