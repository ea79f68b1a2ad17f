#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "clinic/scene/ChildScene.h"
#include "clinic/shell/FristScene.h"
#include "clinic/shell/HomeScene.h"
#include "clinic/shell/Papke.h"
#include "clinic/shell/Setup.h"
#include "platform/app/Application.h"
#include "platform/app/Clock.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "testkit/PlayKit.h"

namespace {

namespace fs = std::filesystem;
using clinic::scene::ChildScene;
using clinic::shell::FristScene;
using clinic::shell::HomeScene;
using Bytes = std::vector<char>;

// How far title → girl → cold case got by touches.
enum class Reached { Nothing, Title, Menu, Case };

Bytes readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The test's folder shares the build's files by hard links: a damaged file is a new file.
void replace(const fs::path& path, const Bytes& bytes) {
  fs::remove(path);
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void truncateTo(const fs::path& path, size_t size) {
  Bytes bytes = readAll(path);
  bytes.resize(std::min(size, bytes.size()));
  replace(path, bytes);
}

Bytes noise(size_t size) {
  Bytes bytes(size);
  uint32_t x = 2463534242u;
  for (char& b : bytes) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    b = static_cast<char>(x);
  }
  return bytes;
}

uint32_t crc32(const char* data, size_t size) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) {
    crc ^= static_cast<uint8_t>(data[i]);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// A well-formed PNG header (valid checksum) that claims 60000 × 60000 pixels.
void claimHugeSides(const fs::path& path) {
  Bytes png = readAll(path);
  ASSERT_GT(png.size(), 33u);
  for (int at : {16, 20}) {  // IHDR width, height (big-endian)
    png[at] = 0;
    png[at + 1] = 0;
    png[at + 2] = static_cast<char>(0xEA);
    png[at + 3] = 0x60;
  }
  const uint32_t crc = crc32(png.data() + 12, 17);  // "IHDR" and its 13 bytes
  for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
  replace(path, png);
}

void everyMp3(const fs::path& root, const std::function<void(const fs::path&)>& damage) {
  std::vector<fs::path> sounds;
  for (const auto& entry : fs::directory_iterator(root / "assets/audio"))
    if (entry.path().extension() == ".mp3") sounds.push_back(entry.path());
  for (const fs::path& sound : sounds) damage(sound);
}

// Cuts a text file in the middle of its n-th element.
void cutInElement(const fs::path& path, const std::string& element) {
  Bytes text = readAll(path);
  const std::string s(text.begin(), text.end());
  const size_t at = s.find("<" + element, s.find("<" + element) + 1);
  ASSERT_NE(at, std::string::npos) << element;
  truncateTo(path, at + element.size() / 2 + 1);
}

// Moves the first region of an atlas description far past its picture.
void regionPastTexture(const fs::path& path) {
  Bytes text = readAll(path);
  std::string s(text.begin(), text.end());
  const size_t at = s.find(" x=\"", s.find("<SubTexture"));
  ASSERT_NE(at, std::string::npos);
  s.replace(at, s.find('"', at + 4) - at + 1, " x=\"99999\"");
  replace(path, Bytes(s.begin(), s.end()));
}

constexpr const char* kGirlAtlas = "assets/textures/1x/child1/children_parts1";
constexpr const char* kMenuAtlas = "assets/textures/1x/menu/children_backs";

struct Damage {
  const char* name;
  std::function<void(const fs::path& root)> apply;
  // The file the on-screen message names; empty: the game plays on.
  std::string namedFile;
  Reached atLeast = Reached::Case;
};

using Apply = std::function<void(const fs::path& root)>;

// A damage after which the game plays on to the cold case.
Damage playsOn(const char* name, Apply apply) {
  return {name, std::move(apply), "", Reached::Case};
}

// A damage the game names on screen, having got at least as far as `reached`.
Damage named(const char* name, Apply apply, std::string file, Reached reached) {
  return {name, std::move(apply), std::move(file), reached};
}

const std::vector<Damage>& damages() {
  const std::string girlPng = std::string(kGirlAtlas) + ".png";
  const std::string girlXml = std::string(kGirlAtlas) + ".xml";
  const std::string menuPng = std::string(kMenuAtlas) + ".png";
  static const std::vector<Damage> table = {
      playsOn("EveryMp3Missing", [](auto& r) { everyMp3(r, [](auto& p) { fs::remove(p); }); }),
      playsOn("EveryMp3Empty", [](auto& r) { everyMp3(r, [](auto& p) { replace(p, {}); }); }),
      playsOn("PlayPressSoundEmpty",
              [](auto& r) { replace(r / "assets/audio/Play_paspaudimas.mp3", {}); }),
      playsOn("PlayPressSoundMissing",
              [](auto& r) { fs::remove(r / "assets/audio/Play_paspaudimas.mp3"); }),
      playsOn("TitleJingleMissing",
              [](auto& r) { fs::remove(r / "assets/audio/Doctor_atsiradimas.mp3"); }),
      playsOn("CharacterPressSoundMissing",
              [](auto& r) { fs::remove(r / "assets/audio/Herojaus_ligos_paspaudimas.mp3"); }),
      playsOn("SuitcaseSoundNoise",
              [](auto& r) { replace(r / "assets/audio/G_Lagaminas_atsidaro.mp3", noise(4000)); }),
      named(
          "MenuAtlasTruncated", [=](auto& r) { truncateTo(r / menuPng, 5000); }, menuPng,
          Reached::Nothing),
      named(
          "GirlAtlasNoise", [=](auto& r) { replace(r / girlPng, noise(200000)); }, girlPng,
          Reached::Menu),
      named(
          "GirlAtlasTruncated", [=](auto& r) { truncateTo(r / girlPng, 30000); }, girlPng,
          Reached::Menu),
      named(
          "GirlAtlasClaimsHugeSides", [=](auto& r) { claimHugeSides(r / girlPng); }, girlPng,
          Reached::Menu),
      named(
          "GirlAtlasXmlDoesNotParse", [=](auto& r) { cutInElement(r / girlXml, "SubTexture"); },
          girlXml, Reached::Menu),
      playsOn("AtlasXmlRegionPastItsTexture", [=](auto& r) { regionPastTexture(r / girlXml); }),
      named(
          "SkeletonPackageTruncated", [](auto& r) { truncateTo(r / "assets/swf/exp.png", 30000); },
          "assets/swf/exp.png", Reached::Nothing),
      named(
          "StageListMissing", [](auto& r) { fs::remove(r / "stages.xml"); }, "stages.xml",
          Reached::Nothing),
      named(
          "StageListCutMidElement", [](auto& r) { cutInElement(r / "stages.xml", "stage"); },
          "stages.xml", Reached::Nothing),
      // The folder's tiles do nothing: the menu stays, which is fine.
      {"StageListWithoutStages",
       [](auto& r) {
         replace(r / "stages.xml", {'<', 'd', '/', '>'});
       },
       "", Reached::Menu},
      playsOn("SetupGarbage", [](auto& r) { replace(r / "setup.xml", noise(3000)); }),
  };
  return table;
}

class DamagedFolder : public testkit::PlayTest, public ::testing::WithParamInterface<Damage> {
 protected:
  // The plain message on the native stage, or null.
  static platform::display::TextField* message() {
    auto& stage = platform::display::Stage::instance();
    for (int i = 0; i < stage.numChildren(); ++i) {
      auto* text = dynamic_cast<platform::display::TextField*>(stage.getChildAt(i).get());
      if (text && text->text().find("missing or damaged") != std::string::npos) return text;
    }
    return nullptr;
  }

  // Runs frames until `condition` holds or a message shows; whether `condition` held.
  bool waitFor(const std::function<bool()>& condition, double seconds) {
    const double end = platform::app::Clock::now() + seconds * 1000;
    while (!condition() && !message() && platform::app::Clock::now() < end)
      platform::app::Application::instance().runFrames(1);
    return condition();
  }

  bool settled() { return clinic::shell::Game::instace() && !game().switching(); }

  // A finger on the window at the middle of a native display object.
  void tapOnWindow(platform::display::DisplayObject& object) {
    auto box = object.getBounds(&platform::display::Stage::instance());
    tapWindow(box->x + box->width / 2, box->y + box->height / 2);
  }

  bool inFolder() {
    return scene<HomeScene>() && settled() && clinic::shell::Setup::currentScene() == "scene";
  }

  Reached playToColdCase() {
    launch();
    if (!waitFor([this] { return scene<FristScene>() != nullptr; }, 10)) return Reached::Nothing;
    runFor(2);
    tap(*scene<FristScene>()->play);
    if (!waitFor([this] { return scene<HomeScene>() && settled(); }, 5)) return Reached::Title;
    HomeScene& menu = *scene<HomeScene>();
    tap(*menu.mainButton2);
    runFor(2);
    if (menu.papke->buts.size() <= 3) {
      runFor(2);
      return Reached::Menu;
    }
    tap(*menu.papke->buts[3]);
    if (!waitFor([this] { return scene<ChildScene>() && settled(); }, 10)) return Reached::Menu;
    runFor(3);  // the suitcase opens, the patient greets
    return Reached::Case;
  }
};

TEST_P(DamagedFolder, EndsInPlayOrAPlainMessageNamingTheFile) {
  const Damage& damage = GetParam();
  prepare();
  damage.apply(root);
  const Reached reached = playToColdCase();
  EXPECT_GE(static_cast<int>(reached), static_cast<int>(damage.atLeast));
  if (damage.namedFile.empty()) {
    EXPECT_EQ(message(), nullptr) << message()->text();
    return;
  }
  EXPECT_NE(reached, Reached::Case);
  auto* shown = message();
  ASSERT_NE(shown, nullptr) << "no message on screen";
  EXPECT_NE(shown->text().find(damage.namedFile), std::string::npos) << shown->text();
  // The message's box holds every line of it.
  EXPECT_GE(shown->height(), shown->textHeight());
  screenshot("damaged-" + std::string(damage.name));
  ASSERT_FALSE(uncaught.empty());
  for (const std::string& error : uncaught)
    EXPECT_NE(error.find(damage.namedFile), std::string::npos) << "only the failure: " << error;
  uncaught.clear();
  // A tap on the message goes back to the case's folder; before the menu there is nowhere to go.
  const bool leadsBack = shown->text().find("Tap here to go back.") != std::string::npos;
  EXPECT_EQ(leadsBack, reached == Reached::Menu) << shown->text();
  const runtime::Ref<platform::display::TextField> held(shown);
  tapOnWindow(*shown);
  if (reached == Reached::Menu) {
    runUntil([this] { return inFolder(); }, 10, "the folder");
    EXPECT_EQ(message(), nullptr);
    screenshot("damaged-" + std::string(damage.name) + "-back");
  } else {
    runFor(1);
    EXPECT_EQ(message(), shown) << "the message stays";
  }
}

// Back from a case whose pictures are damaged, the menu plays on: another patient's case opens,
// and the damaged one names its file again.
TEST_F(DamagedFolder, BackFromADamagedCaseTheMenuPlaysOn) {
  prepare();
  truncateTo(root / (std::string(kGirlAtlas) + ".png"), 30000);
  ASSERT_EQ(playToColdCase(), Reached::Menu);
  ASSERT_NE(message(), nullptr);
  tapOnWindow(*message());
  runUntil([this] { return inFolder(); }, 10, "the folder");
  HomeScene& menu = *scene<HomeScene>();
  tap(*menu.papke->buts[3]);
  runUntil([this] { return message() != nullptr; }, 10, "the message again");
  tapOnWindow(*message());
  runUntil([this] { return inFolder(); }, 10, "the folder again");
  HomeScene& again = *scene<HomeScene>();
  tap(*again.charBut);
  runUntil([this] { return settled() && clinic::shell::Setup::currentScene() == "char"; }, 5,
           "the characters");
  runFor(1.5);             // they come in
  tap(*again.mainButton);  // the boy
  runFor(2);
  tap(*again.papke->buts[3]);
  runUntil([this] { return scene<ChildScene>() && settled(); }, 10, "the boy's case");
  EXPECT_EQ(message(), nullptr);
  uncaught.clear();  // the girl's atlas, twice
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedFolder, ::testing::ValuesIn(damages()),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
