#include <pugixml.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "core/Files.h"
#include "core/Module.h"

// The game's data files: the cases, the set-up keys and the application descriptor. The fallback
// set-up is a test fixture beside the resource folder, never shipped with the game.
namespace assetgen::data {

namespace {

struct Stage {
  const char* id;
  const char* character;
  const char* title;
  const char* tools;
  std::vector<const char*> symptoms;
};

// In case-index order: the five folder tiles open the first five (pipette, plaster, X-ray,
// thermometer, tooth); honey has no tile.
const std::vector<Stage> kStages = {
    {"mushroom", "girl", "Sick ears", "cotton2,Pipette", {"red ears", "mushrooms in the ears"}},
    {"splinters",
     "boy",
     "Splinters",
     "spray,plaster",
     {"splinters in the hand", "dirty scratches"}},
    {"rentgen", "afro", "Broken bone", "rentgen,gyps", {"broken arm or leg"}},
    {"cold",
     "girl",
     "Cold and fever",
     "Thermometer,Spoon,Cup,Napkin,Seawater,spray2",
     {"fever", "runny nose", "sore throat"}},
    {"dentist",
     "boy",
     "Toothache",
     "cleaner,cleaner2,cleaner3,syringe",
     {"swollen cheek", "germs on the gums", "bad tooth"}},
    {"honey", "afro", "Bee stings", "Cream,Napkin", {"bee stings", "honey on the face"}},
};

// Placeholders only: no real keys. The content address is on a reserved domain, so the content
// check fails fast offline and falls back to its cache; the push keys stay empty.
const std::vector<std::pair<const char*, const char*>> kSetup = {
    {"app_id", "000000000"},
    {"rate_title", "Do you like the doctor game?"},
    {"rate_message", "Please take a moment to rate it."},
    {"minibanner", "https://content.example.invalid/doctor/webcontent.xml"},
    {"device", "ios"},
    {"parse_appid", ""},
    {"parse_restapikey", ""},
    {"flurry_id", "PLACEHOLDER_ANALYTICS_KEY"},
    {"for_parents", "https://www.example.invalid/parents"},
    {"more_apps", "https://www.example.invalid/more-apps"},
    {"target", "desktop"},
};

const char* const kVersion = "1.0.0";

std::string text(const pugi::xml_document& doc) {
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

std::string stagesXml() {
  pugi::xml_document doc;
  pugi::xml_node stages = doc.append_child("data").append_child("stages");
  for (const Stage& s : kStages) {
    pugi::xml_node stage = stages.append_child("stage");
    stage.append_attribute("id") = s.id;
    stage.append_child("character").text() = s.character;
    stage.append_child("title").text() = s.title;
    stage.append_child("tools").text() = s.tools;
    pugi::xml_node symptoms = stage.append_child("symptoms");
    for (const char* symptom : s.symptoms) symptoms.append_child("symptom").text() = symptom;
  }
  return text(doc);
}

std::string setupXml() {
  pugi::xml_document doc;
  pugi::xml_node setup = doc.append_child("setup");
  for (const auto& [key, value] : kSetup) setup.append_child(key).text() = value;
  return text(doc);
}

// Read by the version number element in the document's default namespace.
std::string descriptorXml() {
  pugi::xml_document doc;
  pugi::xml_node app = doc.append_child("application");
  app.append_attribute("xmlns") = "urn:clinic:application";
  app.append_child("id").text() = "clinic";
  app.append_child("versionNumber").text() = kVersion;
  return text(doc);
}

}  // namespace

}  // namespace assetgen::data

int main(int argc, char** argv) {
  using namespace assetgen::data;
  return assetgen::runModule(argc, argv, [](const assetgen::ModuleContext& context) {
    assetgen::writeFile(context.outDir, "stages.xml", stagesXml());
    assetgen::writeFile(context.outDir, "setup.xml", setupXml());
    assetgen::writeFile(context.outDir, "application.xml", descriptorXml());
    assetgen::writeFile(context.outDir.parent_path() / "fixtures", "test/setup.xml", setupXml());
  });
}
