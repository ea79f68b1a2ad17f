#include "testkit/PlayAssets.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "bones/PackageKit.h"
#include "platform/display/BitmapData.h"
#include "platform/display/ImageCodec.h"
#include "platform/media/ToneMp3.h"

namespace testkit {

namespace fs = std::filesystem;

namespace {

void writeText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

void writeBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

struct Picture {
  std::string name;
  int width, height;
};

// One atlas of flat coloured rectangles with a dark frame, in rows no wider than 2048.
void writeAtlas(const fs::path& folder, const std::string& atlas,
                const std::vector<Picture>& pictures) {
  // The top left corner of the picture with the same index in `pictures`.
  struct Place {
    int x, y;
  };
  std::vector<Place> places;
  int x = 0, y = 0, rowHeight = 0, width = 0;
  for (const Picture& p : pictures) {
    // A picture that would pass 2048 starts a new row below the tallest one of the current row. In
    // the menu atlas the first six widths add up to 2000, so "pipete" (200 wide) goes to x 0, y
    // 470, under "background_first".
    if (x + p.width > 2048) {
      x = 0;
      y += rowHeight;
      rowHeight = 0;
    }
    places.push_back({x, y});
    x += p.width;
    width = std::max(width, x);
    rowHeight = std::max(rowHeight, p.height);
  }
  // `y` is the top of the last row, so its height is still to be added; `width` is that of the
  // widest row, since `x` falls back to 0 at each new one.
  auto bitmap = runtime::make<platform::display::BitmapData>(width, y + rowHeight, true, 0);
  std::string xml = "<TextureAtlas imagePath=\"" + atlas + ".png\">\n";
  uint32_t hue = 0x3A7BD5;
  for (size_t i = 0; i < pictures.size(); ++i) {
    const Picture& p = pictures[i];
    const Place& at = places[i];
    // The colour follows from the position in the list alone: the start is fixed and the unsigned
    // product wraps, so the same list gives the same picture in every run.
    hue = (hue * 2654435761u) ^ 0x5F3759DFu;
    using platform::geom::Rectangle;
    bitmap->fillRect(runtime::make<Rectangle>(at.x, at.y, p.width, p.height), 0xFF303040u);
    // Two pixels on each side stay in the frame colour. The masks put each colour channel between
    // 0x40 and 0x7F, no darker than the frame: 0xD5 becomes 0x55, and 0x3A becomes 0x7A.
    bitmap->fillRect(runtime::make<Rectangle>(at.x + 2, at.y + 2, p.width - 4, p.height - 4),
                     0xFF000000u | (hue & 0x7F7F7F) | 0x404040);
    // The name goes into the attribute unescaped, so it must hold no quote, ampersand or angle
    // bracket.
    xml += "  <SubTexture name=\"" + p.name + "\" x=\"" + std::to_string(at.x) + "\" y=\"" +
           std::to_string(at.y) + "\" width=\"" + std::to_string(p.width) + "\" height=\"" +
           std::to_string(p.height) + "\"/>\n";
  }
  writeText(folder / (atlas + ".xml"), xml + "</TextureAtlas>\n");
  writeBytes(folder / (atlas + ".png"), platform::display::ImageCodec::encodePng(*bitmap));
}

const char* const kStages = R"(<data><stages>
  <stage id="mushroom"><character>girl</character><title>Mushroom</title></stage>
  <stage id="splinters"><character>boy</character><title>Splinters</title></stage>
  <stage id="rentgen"><character>afro</character><title>X-ray</title></stage>
  <stage id="cold"><character>girl</character><title>Cold</title></stage>
  <stage id="dentist"><character>boy</character><title>Dentist</title></stage>
  <stage id="honey"><character>afro</character><title>Honey</title></stage>
</stages></data>)";

// The two frames of 12 fill the animation's duration of 24, one second at this frame rate. The
// pivot (32, 64) is the bottom middle of the 64 by 64 picture.
const char* const kLoaderSkeleton = R"(<bones version="2.3" frameRate="24" name="exp">
  <armature name="Preloader_small">
    <bone name="germ"><transform x="0" y="0" skX="0" skY="0" scX="1" scY="1"/></bone>
    <skin name="default"><slot name="germSlot" parent="germ" z="0">
      <display name="germ" type="image"><transform x="0" y="0" skX="0" skY="0" scX="1" scY="1" pX="32" pY="64"/></display>
    </slot></skin>
    <animation name="loop" fadeInTime="0" duration="24" scale="1" loop="0" tweenEasing="NaN">
      <timeline name="germ" scale="1" offset="0">
        <frame duration="12"><transform x="0" y="0" skX="0" skY="0" scX="1" scY="1"/></frame>
        <frame duration="12"><transform x="0" y="-60" skX="0" skY="0" scX="1" scY="1"/></frame>
      </timeline>
    </animation>
  </armature>
</bones>)";

// The region covers the whole picture that writeStandIns() makes, so the two sizes must change
// together.
const char* const kLoaderAtlas = R"(<TextureAtlas name="exp" imagePath="exp.png">
  <SubTexture name="germ" x="0" y="0" width="64" height="64"/>
</TextureAtlas>)";

void writeStandIns(const fs::path& root) {
  writeText(root / "stages.xml", kStages);
  auto package = bones::testing::package(*bones::testing::pngBytes(64, 64, 0xFF66CC66),
                                         *bones::testing::textBlock(kLoaderAtlas),
                                         *bones::testing::textBlock(kLoaderSkeleton));
  writeBytes(root / "assets/swf/exp.png",
             std::vector<uint8_t>(package->bytes().begin(), package->bytes().end()));
  for (const char* sound :
       {"Doctor_atsiradimas", "Doctor_muzikike", "Play_paspaudimas", "Herojaus_ligos_paspaudimas",
        "Bakterijos_preload_long", "G_Lagaminas_atsidaro", "Doctor_out", "Doctor_in", "P_fonas"}) {
    // The sounds all hold the same tone, so they differ by name and not by content.
    writeBytes(root / "assets/audio" / (std::string(sound) + ".mp3"),
               platform::media::ToneMp3::encode(440, 120));
  }
  fs::create_directories(root / "assets/fonts/1x");
  writeAtlas(
      root / "assets/textures/1x/menu", "children_backs",
      {{"background_first", 330, 470}, {"lagaminas", 550, 450},      {"title", 540, 200},
       {"playbut", 240, 240},          {"for_parents", 100, 100},    {"steto", 240, 240},
       {"pipete", 200, 260},           {"glass", 220, 220},          {"home", 150, 150},
       {"carbut", 120, 120},           {"folder_boy", 200, 260},     {"folder_girl", 200, 260},
       {"folder_afro", 200, 260},      {"papke", 780, 960},          {"scenne_pipette", 180, 180},
       {"scenne_plaster", 180, 180},   {"scenne_rentgen", 180, 180}, {"scenne_thermo", 180, 180},
       {"scenne_tooth", 180, 180},     {"header_back", 800, 140},    {"girlFoto", 180, 200},
       {"boyFoto", 180, 200},          {"afroFoto", 180, 200},       {"girlName", 240, 60},
       {"boyName", 240, 60},           {"afroName", 240, 60}});
  std::vector<Picture> common = {{"background3", 500, 660},
                                 {"lagaminas_back", 220, 190},
                                 {"lagaminas_front", 202, 160},
                                 {"lagaminas_ranka", 104, 142},
                                 {"tableparticleTexture", 32, 32}};
  // The slash belongs to the name inside the atlas; no folder is made for it.
  for (int i = 1; i <= 3; ++i) common.push_back({"star/star000" + std::to_string(i), 200, 200});
  for (int i = 1; i <= 4; ++i) {
    for (const char* side : {"_k", "_d"})
      common.push_back({"hand" + std::to_string(i) + side, 160, 200});
  }
  writeAtlas(root / "assets/textures/1x/common", "tools", common);
  for (const char* child : {"child1", "child2", "child3"}) {
    writeAtlas(root / "assets/textures/1x" / child, "children_parts1", {{"face", 300, 300}});
  }
}

#ifdef CLINIC_APP_ASSETS
const fs::path kGenerated = CLINIC_APP_ASSETS;
#else
// An empty path makes generated() false before it looks for any file.
const fs::path kGenerated;
#endif

// The stand-in set, written once per test program.
const fs::path& standIns() {
  static const fs::path dir = [] {
    char pattern[] = "/tmp/clinic-standins-XXXXXX";
    fs::path made = mkdtemp(pattern);
    writeStandIns(made);
    return made;
  }();
  return dir;
}

// The shared asset tree inside the test's own application folder. Hard links, not a symbolic
// link: the file layer refuses links that lead out of the application folder.
void linkTree(const fs::path& from, const fs::path& to) {
  std::error_code linked;
  // With an error code the copy reports a failure instead of throwing. Hard links cannot cross
  // file systems, for example; the half-made tree must then go first, because the plain copy fails
  // on files that are already there.
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::create_hard_links, linked);
  if (!linked) return;
  fs::remove_all(to);
  fs::copy(from, to, fs::copy_options::recursive);
}

}  // namespace

bool PlayAssets::generated() {
  return !kGenerated.empty() && fs::exists(kGenerated / "stages.xml") &&
         fs::exists(kGenerated / "assets/swf/exp.png") &&
         fs::exists(kGenerated / "assets/textures/1x/menu/children_backs.xml");
}

void PlayAssets::write(const fs::path& root, const std::string& target) {
  fs::create_directories(root);
  writeText(root / "setup.xml",
            "<setup>\n  <target>" + target +
                "</target>\n  <minibanner>http://127.0.0.1:9/webcontent.xml</minibanner>\n"
                "  <flurry_id>TESTKEY</flurry_id>\n  <for_parents>http://127.0.0.1:9/parents"
                "</for_parents>\n  <more_apps>http://127.0.0.1:9/apps</more_apps>\n</setup>\n");
  const fs::path& source = generated() ? kGenerated : standIns();
  // Fails when `root` already has the file, so a folder can be written once. This is a real copy,
  // which a test may edit in place.
  fs::copy_file(source / "stages.xml", root / "stages.xml");
  linkTree(source / "assets", root / "assets");
}

}  // namespace testkit
