/*
 * Draws every clip of every armature as one row of a single PNG. For each armature, Textures
 * renders the pictures into surfaces once, framingOf picks scale and origin, and poseAt works out
 * where each part stands at eight sampled moments. Parts are then painted in list order, so later
 * ones cover earlier ones. A clip needs one key list per part, because both are read with the same
 * index.
 */
#include "skeleton/PoseSheet.h"

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

namespace assetgen::skeleton {

namespace {

constexpr int kCell = 200;
constexpr int kMoments = 8;

// The pose of a key list at a frame: linear between keys, the last key easing back to the first.
Pose poseAt(const std::vector<Key>& keys, double frame) {
  double start = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    const Key& key = keys[i];
    // The last key takes all remaining frames, and its successor wraps to key 0. With two keys of
    // 12 frames, frame 15 falls in the second with t = 3 / 12 = 0.25, a quarter of the way back to
    // the first pose.
    if (frame < start + key.duration || i + 1 == keys.size()) {
      const Pose& a = key.pose;
      const Pose& b = keys[(i + 1) % keys.size()].pose;
      const double t = key.duration > 0 ? std::fmin(1, (frame - start) / key.duration) : 0;
      auto mix = [t](double x, double y) { return x + (y - x) * t; };
      return {mix(a.x, b.x),           mix(a.y, b.y),           mix(a.rotation, b.rotation),
              mix(a.scaleX, b.scaleX), mix(a.scaleY, b.scaleY), mix(a.alpha, b.alpha)};
    }
    start += key.duration;
  }
  return {};
}

// How each armature fits its cell: scale and where its origin sits.
struct Framing {
  double scale;
  double originX;
  double originY;
};

// Unlisted names are drawn full size and centred: Spot's 120 px ring, scaled up to 1.5, takes 180
// of the 200 px. Preloader_small rises about 420 px, which 0.4 turns into 168 above an origin at
// 170.
Framing framingOf(const std::string& name) {
  if (name == "Preloader_small") return {0.4, kCell * 0.5, kCell * 0.85};
  if (name == "Sonkauliai") return {0.3, kCell * 0.5, kCell * 0.5};
  if (name == "Leg") return {0.38, kCell * 0.35, kCell * 0.08};
  if (name.starts_with("LMicrob")) return {0.9, kCell * 0.5, kCell * 0.85};
  if (name == "Mouthhh") return {0.6, kCell * 0.5, kCell * 0.5};
  return {1, kCell * 0.5, kCell * 0.5};
}

// Owns the surfaces but only points at the Texture entries, so the armature must outlive it.
// Copying is deleted because two owners would destroy the same surfaces twice.
class Textures {
 public:
  explicit Textures(const ArmatureDef& armature) {
    for (const Texture& texture : armature.textures) {
      const Picture& p = texture.picture;
      cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height);
      cairo_t* cr = cairo_create(s);
      p.draw(cr, p.width, p.height);
      cairo_destroy(cr);
      surfaces_[p.name] = {s, &texture};
    }
  }
  ~Textures() {
    for (auto& [name, entry] : surfaces_) cairo_surface_destroy(entry.first);
  }
  Textures(const Textures&) = delete;
  Textures& operator=(const Textures&) = delete;

  void draw(cairo_t* cr, const std::string& name, const Pose& pose) const {
    const auto& [surface, texture] = surfaces_.at(name);
    cairo_save(cr);
    // Cairo applies the last transform first: the pivot moves to zero, then scale, rotation and
    // position act around it.
    cairo_translate(cr, pose.x, pose.y);
    cairo_rotate(cr, pose.rotation * M_PI / 180);
    cairo_scale(cr, pose.scaleX, pose.scaleY);
    cairo_set_source_surface(cr, surface, -texture->pivotX, -texture->pivotY);
    cairo_paint_with_alpha(cr, pose.alpha);
    cairo_restore(cr);
  }

 private:
  std::map<std::string, std::pair<cairo_surface_t*, const Texture*>> surfaces_;
};

}  // namespace

void writePoseSheet(const std::filesystem::path& file, const std::vector<ArmatureDef>& armatures) {
  int rows = 0;
  for (const ArmatureDef& armature : armatures) rows += static_cast<int>(armature.clips.size());
  cairo_surface_t* sheet =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kCell * (kMoments + 1), kCell * rows);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.08, 0.12, 0.2);
  cairo_paint(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 16);
  int row = 0;
  for (const ArmatureDef& armature : armatures) {
    const Textures textures(armature);
    const Framing framing = framingOf(armature.name);
    for (const Clip& clip : armature.clips) {
      cairo_set_source_rgb(cr, 0.9, 0.95, 1);
      cairo_move_to(cr, 10, row * kCell + 30);
      cairo_show_text(cr, armature.name.c_str());
      cairo_move_to(cr, 10, row * kCell + 54);
      cairo_show_text(cr, clip.name.c_str());
      for (int m = 0; m < kMoments; ++m) {
        // Samples stop at 7/8 of the clip; a 60-frame clip is shown at 0, 7.5, 15 up to 52.5.
        const double frame = clip.duration() * m / double(kMoments);
        cairo_save(cr);
        // The clip rectangle is in sheet coordinates, so it must be set before the translate and
        // scale.
        cairo_rectangle(cr, (m + 1) * kCell, row * kCell, kCell, kCell);
        cairo_clip(cr);
        cairo_translate(cr, (m + 1) * kCell + framing.originX, row * kCell + framing.originY);
        cairo_scale(cr, framing.scale, framing.scale);
        for (size_t p = 0; p < armature.parts.size(); ++p) {
          textures.draw(cr, armature.parts[p].texture, poseAt(clip.keys[p], frame));
        }
        cairo_restore(cr);
      }
      ++row;
    }
  }
  cairo_destroy(cr);
  std::filesystem::create_directories(file.parent_path());
  const cairo_status_t status = cairo_surface_write_to_png(sheet, file.c_str());
  cairo_surface_destroy(sheet);
  if (status != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write pose sheet " + file.string());
}

}  // namespace assetgen::skeleton
