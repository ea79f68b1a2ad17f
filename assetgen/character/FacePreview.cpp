/*
 * Renders a sheet with the patient's head once for each row of the expression table.
 * writeFacePreview wraps the picture set in a Pieces cache, fills the background, moves the origin
 * to the face origin of a cell and calls drawPatient. drawPatient paints the parts from back to
 * front, so the order of its calls decides what covers what. Pieces renders a picture on first use
 * and hands out the same surface afterwards, so the cells share that work. A name that the set
 * lacks ends the run with an exception.
 */
#include "character/FacePreview.h"

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

#include "character/FaceLayout.h"

namespace assetgen::character {

namespace {

// Looks up pictures by name and keeps their rendered surfaces. It stores pointers into the vector
// it was built from, so that vector must outlive it and must not be resized meanwhile.
class Pieces {
 public:
  explicit Pieces(const std::vector<Picture>& set) {
    // Of two pictures with the same name, emplace keeps the first.
    for (const Picture& p : set) pictures_.emplace(p.name, &p);
  }
  ~Pieces() {
    for (auto& [name, surface] : surfaces_) cairo_surface_destroy(surface);
  }
  // The destructor frees the surfaces, so a copy would free them a second time.
  Pieces(const Pieces&) = delete;
  Pieces& operator=(const Pieces&) = delete;

  // Paints a picture with its pivot at (x, y) of the current space.
  void put(cairo_t* cr, const std::string& name, double x, double y, double pivotX, double pivotY,
           double scaleX, double scaleY, double rotation = 0) {
    cairo_surface_t* surface = get(name);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, rotation);
    cairo_scale(cr, scaleX, scaleY);
    // The pivot offset is applied inside the rotation and scale, so the pivot pixel lands on (x,
    // y) at whatever angle or size, and a negative scaleX mirrors the picture about it.
    cairo_set_source_surface(cr, surface, -pivotX, -pivotY);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  void putCentred(cairo_t* cr, const std::string& name, double x, double y, double scaleX,
                  double scaleY, double rotation = 0) {
    const Picture& p = picture(name);
    put(cr, name, x, y, p.width / 2.0, p.height / 2.0, scaleX, scaleY, rotation);
  }
  const Picture& picture(const std::string& name) const {
    auto it = pictures_.find(name);
    if (it == pictures_.end()) throw std::runtime_error("face preview: no picture " + name);
    return *it->second;
  }

 private:
  cairo_surface_t* get(const std::string& name) {
    if (auto it = surfaces_.find(name); it != surfaces_.end()) return it->second;
    const Picture& p = picture(name);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height);
    cairo_t* cr = cairo_create(surface);
    p.draw(cr, p.width, p.height);
    cairo_destroy(cr);
    surfaces_.emplace(name, surface);
    return surface;
  }

  std::map<std::string, const Picture*> pictures_;
  std::map<std::string, cairo_surface_t*> surfaces_;
};

// One expression as the mouth, lids and brows show it.
struct Expression {
  const char* mouth;
  double mouthX, mouthY, mouthRotation;
  int leftLid, rightLid;
  double browRotation, browX, browY;
  int browFrame;
  double rightBrowRotation, rightBrowX, rightBrowY;
  int rightBrowFrame;
  // Case marks shown with it: the cold's fever flush, red nose and drop; the toothache's cheek;
  // the big sick ears.
  enum Marks { kNone, kCold, kToothache, kSickEars } marks = kNone;
};

// Brow and mouth offsets are in the scaled spaces set up by drawPatient, not in face units: a
// browX of -94 lands at -94 * 0.6 = -56.4 and a mouthY of 11 at 47 + 11 * 0.66 = 54.26. Rows that
// leave out the last value get kNone.
constexpr Expression kExpressions[] = {
    {"neutrali", 0, 11, 0, 3, 3, -0.15, -94, -5, 0, 0.15, 94, -5, 0},
    {"sypsena", 0, 0, 0, 10, 10, -0.33, -101, 16.84, 0, 0.33, 101, 16.84, 0},
    {"liudna", 0, 15, 0, 3, 3, -0.43, -74, 5, 12, 0.43, 74, 5, 12},
    {"oi", 0, 16, 0, 0, 3, -0.39, -90, 3.56, 14, 0.06, 88, 4.93, 0},
    {"verkia", 0, 15, 0, 9, 9, -0.3, -85, 20, 12, 0.3, 85, 20, 12},
    {"nustebusi", 0, 15, 0, 0, 0, -0.34, -88, -17, 0, 0.34, 88, -17, 0},
    {"nepatenkinta", 0, 15, 0, 10, 10, -0.3, -85, 20, 14, 0.3, 85, 20, 14},
    {"neutrali", 0, 11, 0, 8, 8, -0.15, -94, -5, 0, 0.15, 94, -5, 0},
    {"liudna", 0, 15, 0, 3, 3, -0.43, -74, 5, 12, 0.43, 74, 5, 12, Expression::kCold},
    {"neutrali", 0, 11, 0, 3, 3, -0.15, -94, -5, 0, 0.15, 94, -5, 0, Expression::kToothache},
    {"suglumus", 10, 15, -0.1, 3, 3, -0.41, -92, -7, 0, 0.41, 92, -7, 0, Expression::kSickEars},
};

// The table counts frames from 0 and the picture names from 1, so ("eyes", 3) gives "eyes0004".
std::string frame(const char* prefix, int index) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%04d", index + 1);
  return std::string(prefix) + digits;
}

void drawPatient(cairo_t* cr, Pieces& pieces, const Expression& e, const std::string& character) {
  using namespace layout;
  const bool isGirl = character == "girl";
  const double s = kInner;
  pieces.putCentred(cr, "hair_back", 0, 32, 1, 1);
  const double bodyPivotX = pieces.picture("body_dress2").width / 2.0;
  // Requested only for this character, so other sets may lack the picture although a missing name
  // throws.
  if (character == "afro")
    pieces.put(cr, "body_dress2_back", 0, kBodyY, bodyPivotX, 0, 2.0 / 3, 2.0 / 3);
  const double handX = isGirl ? 52.93 : 58.93;
  pieces.put(cr, "hand", handX, kBodyY + 97, 45, 54, 2.0 / 3, 2.0 / 3);
  pieces.put(cr, "hand", -handX, kBodyY + 97, 45, 54, -2.0 / 3, 2.0 / 3);
  pieces.put(cr, "body_dress2", 0, kBodyY, bodyPivotX, 0, 2.0 / 3, 2.0 / 3);
  const Placement ear = rightEar(character);
  if (e.marks != Expression::kSickEars) {
    // Scaling by side mirrors the ear picture for the left; the face painted next covers the inner
    // edges.
    for (double side : {-1.0, 1.0})
      pieces.put(cr, "ausis", side * ear.originX, ear.originY, 0, 0, side, 1);
  }
  pieces.putCentred(cr, "face2", 0, 30, 2.0 / 3, 2.0 / 3);
  for (double side : {-1.0, 1.0}) {
    const Picture& blue = pieces.picture("blue");
    pieces.putCentred(cr, "white", side * kEyeX, kEyeY, kEyeballScale, kEyeballScale);
    // The pivot at 0.6 of the height puts the picture's middle a tenth of its height above the eye
    // centre.
    pieces.put(cr, "blue", side * kEyeX, kEyeY, blue.width / 2.0, blue.height * 0.6, kEyeballScale,
               kEyeballScale);
  }
  // Lids: the sprite at (-+96 s, -48 s), scale 0.65 s, clip at (20, 15) scale 0.68.
  for (double side : {-1.0, 1.0}) {
    const int lid = side < 0 ? e.leftLid : e.rightLid;
    cairo_save(cr);
    cairo_translate(cr, side * 96 * s, -48 * s);
    // Mirrors the right lid. On the left the picture's corner lands at -96 * 1.1 + 20 * 0.715 =
    // -91.3, the x of kLeftLid.
    cairo_scale(cr, -side * kLidScale, kLidScale);
    pieces.put(cr, frame("eyes", lid), 20, 15, 0, 0, 0.68, 0.68);
    cairo_restore(cr);
  }
  cairo_save(cr);
  cairo_translate(cr, 0, -44 * s);
  cairo_scale(cr, 0.6, 0.6);
  pieces.putCentred(cr, frame("eyebrow", e.browFrame), e.browX, e.browY, 1.1, 1.1, e.browRotation);
  pieces.putCentred(cr, frame("eyebrow", e.rightBrowFrame), e.rightBrowX, e.rightBrowY, -1.1, 1.1,
                    e.rightBrowRotation);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, 0, kNoseY);
  cairo_scale(cr, 0.5 * s, 0.5 * s);
  pieces.putCentred(cr, "nose", 0, 0, 1.2, 1.2);
  if (isGirl) pieces.putCentred(cr, "starzdanos", 1.16, -22.13, 1.1, 1.1);
  if (e.marks == Expression::kCold) {
    // The red nose with the first drop grown, its upper half drawn over the drop.
    pieces.putCentred(cr, "nose_sick", 0, 0, 1.3, 1.3);
    const Picture& drop = pieces.picture("nose_drop2");
    // The pivot is the middle of the top edge, so the drop hangs down from this point.
    pieces.put(cr, "nose_drop2", isGirl ? 16.22 : 25.62, isGirl ? -14.27 : 3.56, drop.width / 2.0,
               0, 0.7, 0.7);
    pieces.putCentred(cr, "nose_sick_up", 0, 0, 1.3, 1.3);
  }
  cairo_restore(cr);
  if (e.marks != Expression::kToothache) {
    pieces.put(cr, "cheek", -10 * s, 7 * s, 0, 0, -0.7, 0.7);
    pieces.put(cr, "cheek", 10 * s, 7 * s, 0, 0, 0.7, 0.7);
  }
  cairo_save(cr);
  cairo_translate(cr, 0, kMouthY);
  cairo_scale(cr, kMouthScale, kMouthScale);
  pieces.putCentred(cr, e.mouth, e.mouthX, e.mouthY, 1, 1, e.mouthRotation);
  cairo_restore(cr);
  pieces.putCentred(cr, "hair_top2", 0, 35, 0.625, 0.625);
  if (e.marks == Expression::kCold) {
    // The group makes the flush one layer, which is then faded as a whole to 0.6.
    cairo_push_group(cr);
    pieces.putCentred(cr, "redface", 0, 30, 1, 1);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.6);
  }
  if (e.marks == Expression::kToothache) pieces.put(cr, "big_cheek", -135, -53, 0, 0, 0.55, 0.55);
  if (e.marks == Expression::kSickEars) {
    for (double side : {-1.0, 1.0}) {
      pieces.put(cr, "big_ears", side * 170, -55, 0, 0, -side, 1);
      pieces.put(cr, "big_ears_red", side * 170, -55, 0, 0, -side, 1);
    }
  }
}

}  // namespace

void writeFacePreview(const std::filesystem::path& file, const std::vector<Picture>& set,
                      const std::string& character) {
  constexpr int kCell = 440;
  constexpr int kCount = std::size(kExpressions);
  Pieces pieces(set);
  // Rounds up to whole rows of four: 11 expressions give (11 + 3) / 4 = 3 rows, a sheet of 1760 x
  // 1320.
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kCell * 4, kCell * ((kCount + 3) / 4));
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0.75, 0.88, 0.95);
  cairo_paint(cr);
  for (int i = 0; i < kCount; ++i) {
    cairo_save(cr);
    // For i = 5, column 1 of row 1, the face origin is at (660, 630).
    cairo_translate(cr, (i % 4) * kCell + kCell / 2.0, (i / 4) * kCell + 190);
    drawPatient(cr, pieces, kExpressions[i], character);
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  std::filesystem::create_directories(file.parent_path());
  // The status is kept so that the surface is destroyed before a failed write throws.
  const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write face preview " + file.string());
}

}  // namespace assetgen::character
