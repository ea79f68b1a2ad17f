/*
 * Composes atlas regions into labelled panels of one PNG, driven by a manifest. The folder's
 * regions are loaded into a map by name, then the entries are walked twice: the first pass fixes
 * the panel order and views, because the sheet's size depends on the panel count, and the second
 * draws. Layers paint in manifest order, so a later entry covers an earlier one. An entry whose
 * name matches no region throws before the sheet is written.
 */
#include "check/AssemblySheet.h"

#include <cairo.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/Atlas.h"

namespace assetgen::check {

namespace {

constexpr int kPanel = 520;
constexpr int kColumns = 4;

using Surface = std::shared_ptr<cairo_surface_t>;

// Regions of one atlas share its page surface, which is freed when the last of them goes.
struct Region {
  Surface page;
  AtlasRegion rect;
};

// Every region of every atlas in the folder, by name.
std::map<std::string, Region> loadRegions(const std::filesystem::path& folder) {
  std::map<std::string, Region> regions;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".xml") continue;
    const AtlasFile atlas = readAtlas(entry.path());
    Surface page(
        cairo_image_surface_create_from_png((entry.path().parent_path() / atlas.imagePath).c_str()),
        cairo_surface_destroy);
    // Names share one map across all atlases of the folder: a repeated name keeps the region read
    // last, and directory order is unspecified.
    for (const AtlasRegion& r : atlas.regions) regions[r.name] = {page, r};
  }
  return regions;
}

void drawTip(cairo_t* cr, double x, double y) {
  // The sizes here are in assembly units, so the mark grows with the panel's zoom: at zoom 2 the
  // circle's radius is 14 pixels.
  cairo_set_line_width(cr, 2);
  cairo_set_source_rgb(cr, 1, 0, 0.4);
  cairo_arc(cr, x, y, 7, 0, 6.2832);
  cairo_move_to(cr, x - 11, y);
  cairo_line_to(cr, x + 11, y);
  cairo_move_to(cr, x, y - 11);
  cairo_line_to(cr, x, y + 11);
  cairo_stroke(cr);
}

void drawLayer(cairo_t* cr, const Region& region, const ManifestEntry& e) {
  const AtlasRegion& r = region.rect;
  // With pf=1 the pivot is a share of the untrimmed picture: px=0.5 on a region of full width 200
  // gives 100.
  const bool fractions = e.integer("pf", 0) == 1;
  const double px = e.number("px", 0) * (fractions ? r.fullWidth() : 1);
  const double py = e.number("py", 0) * (fractions ? r.fullHeight() : 1);
  cairo_save(cr);
  cairo_translate(cr, e.number("x", 0), e.number("y", 0));
  cairo_rotate(cr, e.number("r", 0));
  cairo_scale(cr, e.number("sx", e.number("s", 1)), e.number("sy", e.number("s", 1)));
  // Cairo applies these transforms to the picture last call first: pivot to the origin, scale,
  // rotate, then move to x, y. Adding the offset keeps the pivot in untrimmed picture coordinates.
  cairo_translate(cr, r.offsetX() - px, r.offsetY() - py);
  // The clip keeps the region's neighbours on the page from showing.
  cairo_rectangle(cr, 0, 0, r.width, r.height);
  cairo_clip(cr);
  cairo_set_source_surface(cr, region.page.get(), -r.x, -r.y);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace

void writeAssemblySheet(const std::filesystem::path& textureFolder, const Manifest& assemblies,
                        const std::filesystem::path& sheetPath) {
  const std::map<std::string, Region> regions = loadRegions(textureFolder);
  std::vector<std::string> panels;
  struct View {
    double zoom, cx, cy;
  };
  std::map<std::string, View> views;  // a panel's zoom and centre: the first `view` given in it
  for (const ManifestEntry& e : assemblies.entries()) {
    const std::string set = e.text("set");
    // Only the last panel is compared, so the entries of one set must stand together in the
    // manifest.
    if (panels.empty() || panels.back() != set) panels.push_back(set);
    if (e.has("view"))
      views.emplace(set, View{e.number("view"), e.number("cx", 0), e.number("cy", 0)});
  }
  // Rounds up: 9 panels give (9 + 3) / 4 = 3 rows.
  const int rows = (int(panels.size()) + kColumns - 1) / kColumns;
  cairo_surface_t* sheet =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, kColumns * kPanel, std::max(1, rows) * kPanel);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.86, 0.9, 0.86);
  cairo_paint(cr);
  for (const ManifestEntry& e : assemblies.entries()) {
    const int panel = int(std::find(panels.begin(), panels.end(), e.text("set")) - panels.begin());
    cairo_save(cr);
    // The origin moves to the panel's centre: panel 5 is column 1, row 1, centred at (780, 780).
    // Nothing clips to the panel, so the zoom must make the assembly fit.
    cairo_translate(cr, (panel % kColumns + 0.5) * kPanel, (panel / kColumns + 0.5) * kPanel);
    const View view = views.count(e.text("set")) ? views.at(e.text("set")) : View{1, 0, 0};
    cairo_scale(cr, view.zoom, view.zoom);
    cairo_translate(cr, -view.cx, -view.cy);
    if (e.name() == "tip") {
      drawTip(cr, e.number("x"), e.number("y"));
    } else {
      const auto region = regions.find(e.name());
      if (region == regions.end())
        throw std::runtime_error("no region " + e.name() + " to assemble");
      drawLayer(cr, region->second, e);
    }
    cairo_restore(cr);
  }
  // Labels come after the layers so that no picture hides them.
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  cairo_set_font_size(cr, 14);
  for (size_t i = 0; i < panels.size(); ++i) {
    cairo_move_to(cr, (i % kColumns) * kPanel + 8, (i / kColumns) * kPanel + 20);
    cairo_show_text(cr, panels[i].c_str());
  }
  cairo_destroy(cr);
  std::filesystem::create_directories(sheetPath.parent_path());
  const cairo_status_t status = cairo_surface_write_to_png(sheet, sheetPath.c_str());
  cairo_surface_destroy(sheet);
  if (status != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + sheetPath.string());
}

}  // namespace assetgen::check
