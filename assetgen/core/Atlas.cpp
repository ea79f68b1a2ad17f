#include "core/Atlas.h"

#include <pugixml.hpp>

#include <algorithm>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>

#include "core/Files.h"
#include "core/RectPacker.h"

namespace assetgen {

namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

Surface makeSurface(int width, int height) {
  return Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height),
                 cairo_surface_destroy);
}

void drawAt(cairo_t* cr, const Picture& picture, int x, int y) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rectangle(cr, 0, 0, picture.width, picture.height);
  cairo_clip(cr);
  cairo_new_path(cr);
  picture.draw(cr, picture.width, picture.height);
  cairo_restore(cr);
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("drawing " + picture.name +
                             " failed: " + cairo_status_to_string(cairo_status(cr)));
  }
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* bytes = static_cast<std::vector<uint8_t>*>(closure);
  bytes->insert(bytes->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

std::vector<uint8_t> pngBytes(cairo_surface_t* surface) {
  std::vector<uint8_t> bytes;
  if (cairo_surface_write_to_png_stream(surface, appendBytes, &bytes) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("PNG encoding failed");
  }
  return bytes;
}

void checkPictures(const std::string& atlas, const std::vector<Picture>& pictures) {
  std::set<std::string> names;
  for (const Picture& picture : pictures) {
    if (picture.name.empty()) throw std::runtime_error(atlas + ": a picture has no name");
    if (!names.insert(picture.name).second) {
      throw std::runtime_error(atlas + ": duplicate picture name " + picture.name);
    }
    if (picture.width <= 0 || picture.height <= 0 || !picture.draw) {
      throw std::runtime_error(atlas + ": picture " + picture.name + " is empty");
    }
  }
}

std::string escapeAttribute(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The first page keeps the atlas's own name, which the game tests to tell whether a set is loaded.
std::string pageName(const std::string& atlas, size_t page) {
  return page == 0 ? atlas : atlas + "_" + std::to_string(page + 1);
}

}  // namespace

std::string atlasXml(const std::string& imagePath, const std::vector<AtlasRegion>& regions) {
  std::ostringstream xml;
  xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<TextureAtlas imagePath=\"" << escapeAttribute(imagePath) << "\">\n";
  for (const AtlasRegion& r : regions) {
    xml << "  <SubTexture name=\"" << escapeAttribute(r.name) << "\" x=\"" << r.x << "\" y=\""
        << r.y << "\" width=\"" << r.width << "\" height=\"" << r.height << "\"/>\n";
  }
  xml << "</TextureAtlas>\n";
  return xml.str();
}

std::vector<AtlasFile> writeAtlas(const std::filesystem::path& outDir, const std::string& folder,
                                  const std::string& atlas, const std::vector<Picture>& pictures,
                                  int maxSize) {
  checkPictures(atlas, pictures);
  std::vector<RectPacker::Size> sizes;
  for (const Picture& picture : pictures) sizes.push_back({picture.width, picture.height});
  std::vector<PackedPage> pages;
  try {
    pages = RectPacker(kAtlasPadding).packPages(sizes, maxSize);
  } catch (const std::runtime_error& error) {
    throw std::runtime_error("atlas " + folder + "/" + atlas + ": " + error.what());
  }
  std::vector<AtlasFile> written;
  for (size_t p = 0; p < pages.size(); ++p) {
    const PackResult& page = pages[p].page;
    Surface surface = makeSurface(page.width, page.height);
    Context cr(cairo_create(surface.get()), cairo_destroy);
    const std::string name = pageName(atlas, p);
    AtlasFile file{name + ".png", {}};
    for (size_t i = 0; i < pages[p].indices.size(); ++i) {
      const Picture& picture = pictures[pages[p].indices[i]];
      const PackedRect& at = page.positions[i];
      drawAt(cr.get(), picture, at.x, at.y);
      file.regions.push_back({picture.name, at.x, at.y, picture.width, picture.height});
    }
    cairo_surface_flush(surface.get());
    std::sort(file.regions.begin(), file.regions.end(),
              [](const AtlasRegion& a, const AtlasRegion& b) { return a.name < b.name; });
    writeFile(outDir, folder + "/" + file.imagePath, pngBytes(surface.get()));
    writeFile(outDir, folder + "/" + name + ".xml", atlasXml(file.imagePath, file.regions));
    written.push_back(std::move(file));
  }
  // Pages a larger set left behind would load with this one.
  for (size_t p = pages.size();; ++p) {
    const auto stale = outDir / folder / pageName(atlas, p);
    if (!std::filesystem::remove(stale.string() + ".xml")) break;
    std::filesystem::remove(stale.string() + ".png");
  }
  return written;
}

AtlasFile readAtlas(const std::filesystem::path& xmlPath) {
  pugi::xml_document document;
  const std::string text = readFile(xmlPath);
  if (!document.load_string(text.c_str())) {
    throw std::runtime_error(xmlPath.string() + " is not well-formed XML");
  }
  const pugi::xml_node root = document.child("TextureAtlas");
  if (!root) throw std::runtime_error(xmlPath.string() + " has no TextureAtlas root");
  AtlasFile file{root.attribute("imagePath").as_string(), {}};
  for (const pugi::xml_node sub : root.children("SubTexture")) {
    const bool trimmedOrRotated = sub.attribute("frameWidth") || sub.attribute("frameHeight") ||
                                  sub.attribute("rotated").as_bool();
    file.regions.push_back({sub.attribute("name").as_string(), sub.attribute("x").as_int(),
                            sub.attribute("y").as_int(), sub.attribute("width").as_int(),
                            sub.attribute("height").as_int(), trimmedOrRotated});
  }
  return file;
}

std::vector<uint8_t> pictureToPng(const Picture& picture) {
  checkPictures(picture.name, {picture});
  Surface surface = makeSurface(picture.width, picture.height);
  Context cr(cairo_create(surface.get()), cairo_destroy);
  drawAt(cr.get(), picture, 0, 0);
  cairo_surface_flush(surface.get());
  return pngBytes(surface.get());
}

}  // namespace assetgen
