/*
 * Draws the regions of one atlas into a grid of cells, each over a checkerboard that shows through
 * transparent pixels, with the name and untrimmed size below. The atlas and its page are read
 * once, the region count sets the grid, and the page is lent to each cell's drawing. Both surfaces
 * are freed before a failed write is reported.
 */
#include "check/ContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/Atlas.h"

namespace assetgen::check {

namespace {

constexpr int kCellWidth = 220;
constexpr int kCellHeight = 200;
constexpr int kLabelHeight = 30;
constexpr int kColumns = 8;
constexpr int kMargin = 8;

void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  // The clip cuts the last squares where the area is not a multiple of the square size.
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  constexpr int kSquare = 10;
  for (int row = 0; row * kSquare < h; ++row) {
    for (int col = 0; col * kSquare < w; ++col) {
      const double shade = (row + col) % 2 ? 0.78 : 0.9;
      cairo_set_source_rgb(cr, shade, shade, shade);
      cairo_rectangle(cr, x + col * kSquare, y + row * kSquare, kSquare, kSquare);
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
}

void drawCell(cairo_t* cr, cairo_surface_t* page, const AtlasRegion& region, double x, double y) {
  const double boxW = kCellWidth - 2 * kMargin, boxH = kCellHeight - kLabelHeight - kMargin;
  const int fullW = region.fullWidth(), fullH = region.fullHeight();
  // The cap of 1 keeps small pictures at their own size. The box is 204 by 162, so a 408x162
  // picture gets scale 0.5 and is drawn 204 by 81.
  const double scale = std::min({1.0, boxW / fullW, boxH / fullH});
  const double w = fullW * scale, h = fullH * scale;
  const double left = x + kMargin + (boxW - w) / 2, top = y + kMargin + (boxH - h) / 2;
  checkerboard(cr, left, top, w, h);
  cairo_save(cr);
  cairo_rectangle(cr, left, top, w, h);
  cairo_clip(cr);
  cairo_translate(cr, left, top);
  cairo_scale(cr, scale, scale);
  // Only the trimmed rectangle is painted, at its offset in the full picture; the trimmed margins
  // stay checkerboard, and neighbours on the page stay hidden.
  cairo_rectangle(cr, region.offsetX(), region.offsetY(), region.width, region.height);
  cairo_clip(cr);
  cairo_set_source_surface(cr, page, region.offsetX() - region.x, region.offsetY() - region.y);
  cairo_paint(cr);
  cairo_restore(cr);
  // Half a unit outside, the one-unit stroke ends at the picture's edge and covers none of it.
  cairo_rectangle(cr, left - 0.5, top - 0.5, w + 1, h + 1);
  cairo_set_source_rgb(cr, 0.9, 0.2, 0.2);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  const std::string label = region.name + " " + std::to_string(fullW) + "x" + std::to_string(fullH);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 11);
  cairo_move_to(cr, x + kMargin, y + kCellHeight - kLabelHeight / 2.0);
  cairo_show_text(cr, label.c_str());
}

}  // namespace

void writeContactSheet(const std::filesystem::path& atlasXml,
                       const std::filesystem::path& sheetPath) {
  const AtlasFile atlas = readAtlas(atlasXml);
  cairo_surface_t* page =
      cairo_image_surface_create_from_png((atlasXml.parent_path() / atlas.imagePath).c_str());
  // Cairo reports a failed load through the surface's status, not a null pointer, and the error
  // surface may be destroyed like any other.
  if (cairo_surface_status(page) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(page);
    throw std::runtime_error("cannot read the page of " + atlasXml.string());
  }
  // Counting at least one cell keeps the column count above zero for the divisions below and gives
  // an empty atlas a one-cell sheet.
  const int count = std::max<int>(1, int(atlas.regions.size()));
  // Three regions give 3 columns and 1 row; twenty give 8 columns and (20 + 7) / 8 = 3 rows.
  const int columns = std::min(kColumns, count);
  const int rows = (count + columns - 1) / columns;
  cairo_surface_t* sheet =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, columns * kCellWidth, rows * kCellHeight);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  for (size_t i = 0; i < atlas.regions.size(); ++i) {
    // Dividing as integers before the cast gives whole rows: with 8 columns, region 10 lands in
    // column 2, row 1, at (440, 200).
    drawCell(cr, page, atlas.regions[i], double(i % columns) * kCellWidth,
             double(i / columns) * kCellHeight);
  }
  cairo_destroy(cr);
  std::filesystem::create_directories(sheetPath.parent_path());
  // The status is kept so that both surfaces can be freed before the throw.
  const cairo_status_t status = cairo_surface_write_to_png(sheet, sheetPath.c_str());
  cairo_surface_destroy(sheet);
  cairo_surface_destroy(page);
  if (status != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + sheetPath.string());
}

}  // namespace assetgen::check
