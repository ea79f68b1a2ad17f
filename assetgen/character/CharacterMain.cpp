#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

#include "character/CharacterSet.h"
#include "character/FacePreview.h"
#include "check/Inventory.h"
#include "core/Atlas.h"
#include "core/Files.h"
#include "core/Module.h"

// assetgen_character <outDir> <manifestDir>: the atlas "children_parts1" of each patient, plus an
// assembled face per patient for review beside the contact sheets.
namespace {

using namespace assetgen;
namespace fs = std::filesystem;

struct Patient {
  const char* id;
  const char* folder;
};

constexpr Patient kPatients[] = {{"girl", "child1"}, {"boy", "child2"}, {"afro", "child3"}};

// The names this module owns, from assets/inventory-character.txt.
std::set<std::string> ownedNames(const fs::path& manifestDir) {
  const fs::path path = manifestDir / "inventory-character.txt";
  check::Inventory inventory;
  inventory.parse(readFile(path), path.string());
  std::set<std::string> names;
  for (const auto& name : inventory.names()) names.insert(name.name);
  for (const auto& sequence : inventory.sequences()) {
    names.insert(sequence.frames.begin(), sequence.frames.end());
  }
  return names;
}

// Every owned name drawn exactly once, and nothing drawn that the inventory does not list.
void checkNames(const std::string& patient, const std::vector<Picture>& pictures,
                const std::set<std::string>& owned) {
  std::map<std::string, int> counts;
  for (const Picture& p : pictures) ++counts[p.name];
  std::string problems;
  for (const auto& [name, count] : counts) {
    if (count > 1) problems += "\n  drawn " + std::to_string(count) + " times: " + name;
    if (!owned.count(name)) problems += "\n  not in inventory-character.txt: " + name;
  }
  for (const std::string& name : owned) {
    if (!counts.count(name)) problems += "\n  missing: " + name;
  }
  if (!problems.empty()) throw std::runtime_error("character set of " + patient + ":" + problems);
}

fs::path reviewFolder(const fs::path& outDir) {
  // The resource folder is <build>/app/assets; review pictures go to <build>/assetgen-sheets.
  return fs::weakly_canonical(outDir).parent_path().parent_path() / "assetgen-sheets";
}

}  // namespace

int main(int argc, char** argv) {
  return runModule(argc, argv, [](const ModuleContext& context) {
    const std::set<std::string> owned = ownedNames(context.manifestDir);
    for (const Patient& patient : kPatients) {
      const std::vector<Picture> pictures = character::characterPictures(characterLook(patient.id));
      checkNames(patient.id, pictures, owned);
      // The menu unloads only the atlas "children_parts1": a second page would stay loaded.
      if (writeAtlas(context.outDir, std::string("assets/textures/1x/") + patient.folder,
                     "children_parts1", pictures, 4096)
              .size() != 1) {
        throw std::runtime_error(std::string("the set of ") + patient.id +
                                 " does not fit one atlas page");
      }
      character::writeFacePreview(
          reviewFolder(context.outDir) / (std::string("face_") + patient.id + ".png"), pictures,
          patient.id);
    }
  });
}
