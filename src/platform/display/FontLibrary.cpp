/*
 * Turns a family name and style into a loaded DejaVu face and reads kerning from it. face() maps
 * the name to a file stem, looks for the nearest existing file and passes its path to load(),
 * which caches the Cairo and FreeType faces by path. All faces share one FreeType library, created
 * on first use.
 */
#include "platform/display/FontLibrary.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <tuple>

#include "runtime/core/Error.h"

namespace platform::display {

namespace {

// Searched in this order, so a file in the first directory wins.
const char* const kFontDirectories[] = {"/usr/share/fonts/truetype/dejavu",
                                        "/usr/local/share/fonts/truetype/dejavu"};

std::string lower(std::string s) {
  // The unsigned char parameter matters, because std::tolower is undefined for negative char
  // values such as bytes of UTF-8 text.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// File stem of the family: "DejaVuSans", "DejaVuSerif" or "DejaVuSansMono".
std::string familyStem(const std::string& family) {
  std::string name = lower(family);
  if (name == "dejavu serif" || name == "_serif") return "DejaVuSerif";
  if (name == "dejavu sans mono" || name == "_typewriter") return "DejaVuSansMono";
  return "DejaVuSans";
}

// The serif files say Italic where the sans and mono files say Oblique: bold and italic give
// "-BoldItalic" for DejaVuSerif but "-BoldOblique" for DejaVuSans.
std::string styleSuffix(const std::string& stem, bool bold, bool italic) {
  std::string slant = stem == "DejaVuSerif" ? "Italic" : "Oblique";
  if (bold && italic) return "-Bold" + slant;
  if (bold) return "-Bold";
  if (italic) return "-" + slant;
  return "";
}

std::string findFile(const std::string& fileName) {
  for (const char* dir : kFontDirectories) {
    std::filesystem::path p = std::filesystem::path(dir) / fileName;
    if (std::filesystem::exists(p)) return p.string();
  }
  return "";
}

FT_Library freetype() {
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) runtime::raise("FreeType could not be started.");
    return lib;
  }();
  return library;
}

// The Cairo face and the FreeType face behind it, loaded once per file.
std::pair<cairo_font_face_t*, FT_Face> load(const std::string& path) {
  static std::map<std::string, std::pair<cairo_font_face_t*, FT_Face>> faces;
  auto it = faces.find(path);
  if (it != faces.end()) return it->second;
  FT_Face ft = nullptr;
  if (FT_New_Face(freetype(), path.c_str(), 0, &ft) != 0)
    runtime::raise("Font cannot be read: " + path);
  // The Cairo face does not own the FreeType face, which must stay open as long as Cairo uses it.
  // Keeping both in the static map ensures that.
  std::pair loaded{cairo_ft_font_face_create_for_ft_face(ft, 0), ft};
  faces.emplace(path, loaded);
  return loaded;
}

}  // namespace

FontLibrary::Face FontLibrary::face(const std::string& family, bool bold, bool italic) {
  std::string stem = familyStem(family);
  // Nearest file that exists: the exact style, then without the slant, then the plain face.
  for (auto [b, i] :
       {std::tuple{bold, italic}, std::tuple{bold, false}, std::tuple{false, false}}) {
    std::string path = findFile(stem + styleSuffix(stem, b, i) + ".ttf");
    // The family is given up before the style: bold italic serif tries DejaVuSerif-BoldItalic,
    // then DejaVuSans-BoldOblique, and only then DejaVuSerif-Bold.
    if (path.empty() && stem != "DejaVuSans")
      path = findFile("DejaVuSans" + styleSuffix("DejaVuSans", b, i) + ".ttf");
    if (!path.empty()) {
      auto [face, ft] = load(path);
      // Slanting is left to the caller just when italic was asked for and the file found is an
      // upright one.
      return Face{face, ft, italic && !i};
    }
  }
  runtime::raise("No font found for " + family + ": the DejaVu fonts are missing.");
}

// Left and right are glyph indexes of this face, not character codes. A null face or a failed
// lookup counts as no kerning.
double FontLibrary::kerning(const Face& face, unsigned long left, unsigned long right) {
  FT_Face ft = face.freetype;
  if (!ft || !FT_HAS_KERNING(ft)) return 0;
  FT_Vector delta{};
  if (FT_Get_Kerning(ft, static_cast<FT_UInt>(left), static_cast<FT_UInt>(right),
                     FT_KERNING_UNSCALED, &delta) != 0) {
    return 0;
  }
  // Unscaled kerning is in font units, so -150 in a face with 2048 units per em gives about -0.073
  // em.
  return static_cast<double>(delta.x) / ft->units_per_EM;
}

}  // namespace platform::display
