#pragma once

#include <cairo.h>

#include <string>

struct FT_FaceRec_;

namespace platform::display {

// Font faces for text, loaded with FreeType from the DejaVu fonts. "DejaVu Serif" and "_serif",
// "DejaVu Sans Mono" and "_typewriter" name the serif and monospaced families; every other
// name ("Verdana", "_sans", fonts that are not installed) falls back to DejaVu Sans.
class FontLibrary {
 public:
  struct Face {
    cairo_font_face_t* face;  // owned by the library, alive for the whole run
    FT_FaceRec_* freetype;    // the FreeType face behind it, as long-lived
    bool synthesizeItalic;    // no italic file: the caller slants the regular one
  };
  // Raises an Error when no usable font file exists.
  static Face face(const std::string& family, bool bold, bool italic);
  // The font's own kerning between two of its glyphs, in ems (0 when it has none).
  static double kerning(const Face& face, unsigned long left, unsigned long right);
};

}  // namespace platform::display
