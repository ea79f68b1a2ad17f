#pragma once

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/ClassInfo.h"

namespace platform::display {

class DisplayObject;

// Vector drawing of a Shape or Sprite: fills (even-odd) and strokes recorded as commands and
// drawn with Cairo. Strokes drawn while a fill is open lie above that fill.
class Graphics : public runtime::Object {
  RUNTIME_CLASS
 public:
  // The owner is told of every change; it outlives its Graphics.
  explicit Graphics(DisplayObject* owner = nullptr) : owner_(owner) {}
  // Called by a dying owner.
  void forgetOwner() { owner_ = nullptr; }

  // A NaN thickness ends stroking; 0 is a hairline. Caps: "none", "round", "square"; joints:
  // "miter", "round", "bevel" (empty: round). Pixel hinting and scale mode are accepted and
  // have no effect here.
  void lineStyle(double thickness = NAN, uint32_t color = 0, double alpha = 1,
                 bool pixelHinting = false, const std::string& scaleMode = "normal",
                 const std::string& caps = "", const std::string& joints = "",
                 double miterLimit = 3);
  void beginFill(uint32_t color, double alpha = 1);
  void endFill();
  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void drawRect(double x, double y, double width, double height);
  void drawCircle(double x, double y, double radius);
  void drawEllipse(double x, double y, double width, double height);
  void clear();

  void render(cairo_t* cr) const;
  // Extents of fills and strokes; false when nothing is drawn.
  bool extents(double& x0, double& y0, double& x1, double& y1) const;
  bool contains(double x, double y) const;
  // `contains`, or with `shapeFlag` false whether the point is inside the extents.
  bool hitTest(double x, double y, bool shapeFlag) const;
  bool empty() const { return ops_.empty() && pending_.empty() && !fill_; }

 private:
  struct Segment {
    enum Kind { Move, Line, Curve } kind;
    double x1, y1, x2, y2, x3, y3;
  };
  struct Stroke {
    double thickness;
    uint32_t color;
    double alpha;
    cairo_line_cap_t cap;
    cairo_line_join_t join;
    double miterLimit;
  };
  struct Fill {
    uint32_t color;
    double alpha;
  };
  struct Op {
    std::vector<Segment> path;
    std::optional<Fill> fill;      // a fill op, or
    std::optional<Stroke> stroke;  // a stroke op
  };

  void append(Segment s);
  void flushStroke();
  void closeFill();
  std::vector<Op> allOps() const;
  static void tracePath(cairo_t* cr, const std::vector<Segment>& path);
  template <class F>
  bool measure(F f) const;
  static void applyStroke(cairo_t* cr, const Stroke& s);
  void changed() const;

  DisplayObject* owner_;
  std::vector<Op> ops_;      // finished operations, in drawing order
  std::vector<Op> pending_;  // strokes of the open fill, drawn after it
  std::optional<Fill> fill_;
  std::vector<Segment> fillPath_;
  std::optional<Stroke> stroke_;
  std::vector<Segment> strokePath_;
  double penX_ = 0, penY_ = 0;
};

}  // namespace platform::display
