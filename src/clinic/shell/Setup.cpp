/*
 * Keeps the run's values in one shared struct and copies a character's table row into it when that
 * character is chosen.
 */
#include "clinic/shell/Setup.h"

#include "runtime/core/Trace.h"

namespace clinic::shell {

namespace {

struct CharacterRow {
  const char* name;
  bool isGirl, isBoy, isAfro;
  double earYPos, dentist_mouthPos, cold_mouthPos, dentist_mouthPos_eyebrowKof, dentist_mohairPos,
      dentist_nosePos;
};

constexpr CharacterRow kRows[] = {
    {"girl", true, false, false, -35, -60, -15, 0.7, -20, 0},
    {"boy", false, true, false, -25, -60, -30, 0.6, 0, -10},
    {"afro", false, false, true, -38, -64, -30, 0.8, 0, -10},
};

}  // namespace

Setup::Values& Setup::values() {
  static Values v;
  return v;
}

void Setup::init() {}

void Setup::setup(const std::string& character) {
  init();
  runtime::trace("Setup:::", character);
  Values& v = values();
  v._character = character;
  for (const CharacterRow& row : kRows) {
    // A name without a row still becomes the current character, but the flags and numbers stay as
    // they were.
    if (character != row.name) continue;
    // All three flags are written, so the previous character's is cleared: "boy" gives isBoy true,
    // the others false, and earYPos -25.
    v.isGirl = row.isGirl;
    v.isBoy = row.isBoy;
    v.isAfro = row.isAfro;
    v.earYPos = row.earYPos;
    v.dentist_mouthPos = row.dentist_mouthPos;
    v.cold_mouthPos = row.cold_mouthPos;
    v.dentist_mouthPos_eyebrowKof = row.dentist_mouthPos_eyebrowKof;
    v.dentist_mohairPos = row.dentist_mohairPos;
    v.dentist_nosePos = row.dentist_nosePos;
  }
}

}  // namespace clinic::shell
