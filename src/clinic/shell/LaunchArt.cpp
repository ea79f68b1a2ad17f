#include "clinic/shell/LaunchArt.h"

#include <tuple>

namespace clinic::shell {

using platform::display::Shape;
using runtime::Ref;

namespace {

constexpr uint32_t kSky = 0xBDE8FF, kCloud = 0xFFFFFF, kSkin = 0xFFD3B0, kCheek = 0xFFA4A4,
                   kNose = 0xF0454B, kEye = 0x2B2B3A, kHat = 0xFFFFFF, kCross = 0xF0454B,
                   kMouth = 0xC8324A, kBall = 0xFFB020, kBallStripe = 0x2FA8E0, kHeart = 0xFF5A7A;

// The outline every scene's art has: a darker tone of the fill.
uint32_t darker(uint32_t color) {
  uint32_t out = 0;
  for (int shift : {0, 8, 16}) out |= (((color >> shift) & 0xFF) * 3 / 5) << shift;
  return out;
}

// A soft white highlight.
void shine(Shape& s, double x, double y, double w, double h) {
  s.graphics()->lineStyle();
  s.graphics()->beginFill(0xFFFFFF, 0.55);
  s.graphics()->drawEllipse(x - w / 2, y - h / 2, w, h);
  s.graphics()->endFill();
}

// A shade over the lower part of a round shape.
void shade(Shape& s, double x, double y, double w, double h) {
  s.graphics()->lineStyle();
  s.graphics()->beginFill(0x000000, 0.08);
  s.graphics()->drawEllipse(x - w / 2, y - h / 2, w, h);
  s.graphics()->endFill();
}

}  // namespace

Ref<Shape> LaunchArt::shape() {
  return runtime::make<Shape>();
}

void LaunchArt::circle(Shape& s, double x, double y, double r, uint32_t color) {
  s.graphics()->lineStyle(4, darker(color));
  s.graphics()->beginFill(color);
  s.graphics()->drawCircle(x, y, r);
  s.graphics()->endFill();
}

void LaunchArt::ellipse(Shape& s, double x, double y, double w, double h, uint32_t color) {
  s.graphics()->lineStyle(4, darker(color));
  s.graphics()->beginFill(color);
  s.graphics()->drawEllipse(x - w / 2, y - h / 2, w, h);
  s.graphics()->endFill();
}

void LaunchArt::rect(Shape& s, double x, double y, double w, double h, uint32_t color) {
  s.graphics()->lineStyle();
  s.graphics()->beginFill(color);
  s.graphics()->drawRect(x, y, w, h);
  s.graphics()->endFill();
}

Ref<Shape> LaunchArt::sky() {
  auto s = shape();
  rect(*s, 0, 0, kWidth, kHeight, kSky);
  constexpr std::tuple<double, double, double> kPuffs[] = {{110, 150, 60}, {170, 140, 50},
                                                           {520, 240, 55}, {470, 250, 40},
                                                           {90, 820, 70},  {560, 860, 80}};
  for (auto [x, y, r] : kPuffs) circle(*s, x, y, r, kCloud);
  // Each cloud's puffs merge: their fills go over the outlines where they overlap.
  s->graphics()->lineStyle();
  for (auto [x, y, r] : kPuffs) {
    s->graphics()->beginFill(kCloud);
    s->graphics()->drawCircle(x, y, r - 2);
    s->graphics()->endFill();
  }
  rect(*s, 0, 880, kWidth, 80, 0x9BDB7A);
  return s;
}

Ref<Shape> LaunchArt::face(double eyes, double smile, bool surprised) {
  auto s = shape();
  // Doctor's cap with a red cross.
  ellipse(*s, 0, -150, 292, 142, kHat);
  shade(*s, 0, -118, 250, 60);
  rect(*s, -12, -200, 24, 70, kCross);
  rect(*s, -35, -177, 70, 24, kCross);
  shine(*s, -70, -185, 70, 22);
  // Head, its smile, then the shade below and the light at the top left over both.
  circle(*s, 0, 0, 162, kSkin);
  if (surprised) {
    ellipse(*s, 0, 95, 44, 54, kMouth);
  } else {
    // A crescent: the mouth ellipse with skin over its upper part.
    ellipse(*s, 0, 80, 90 + 50 * smile, 30 + 50 * smile, kMouth);
    s->graphics()->lineStyle();
    s->graphics()->beginFill(kSkin);
    const double w = 100 + 50 * smile, h = 26 + 40 * smile;
    s->graphics()->drawEllipse(-w / 2, 80 - 12 - 20 * smile - h / 2, w, h);
    s->graphics()->endFill();
  }
  shade(*s, 0, 70, 280, 160);
  shine(*s, -70, -90, 60, 30);
  circle(*s, -95, 45, 28, kCheek);
  circle(*s, 95, 45, 28, kCheek);
  // Eyes: white, then pupils squeezed by how open they are.
  for (double ex : {-58.0, 58.0}) {
    ellipse(*s, ex, -30, 56, 20 + 46 * eyes, kCloud);
    ellipse(*s, ex, -26, 26, 4 + 26 * eyes, kEye);
    if (eyes > 0.5) shine(*s, ex + 5, -34, 8, 8);
  }
  // The round nose last, whole over the smile.
  circle(*s, 0, 25, 24, kNose);
  shine(*s, -7, 17, 14, 9);
  return s;
}

Ref<Shape> LaunchArt::ball(double x, double y) {
  auto s = shape();
  circle(*s, x, y, 42, kBall);
  rect(*s, x - 38, y - 8, 76, 16, kBallStripe);
  shade(*s, x, y + 18, 70, 40);
  shine(*s, x - 14, y - 20, 22, 12);
  return s;
}

Ref<Shape> LaunchArt::heart(double scale) {
  auto s = shape();
  circle(*s, -22 * scale, 0, 26 * scale, kHeart);
  circle(*s, 22 * scale, 0, 26 * scale, kHeart);
  s->graphics()->lineStyle(4, darker(kHeart));
  s->graphics()->beginFill(kHeart);
  s->graphics()->moveTo(-46 * scale, 10 * scale);
  s->graphics()->lineTo(46 * scale, 10 * scale);
  s->graphics()->lineTo(0, 62 * scale);
  s->graphics()->endFill();
  s->graphics()->lineStyle();
  s->graphics()->beginFill(kHeart);
  s->graphics()->drawRect(-40 * scale, -14 * scale, 80 * scale, 28 * scale);
  s->graphics()->endFill();
  shine(*s, -26 * scale, -8 * scale, 16 * scale, 10 * scale);
  return s;
}

}  // namespace clinic::shell
