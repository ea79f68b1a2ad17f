/*
 * Holds the names that tools store in their type field and that other code compares it with. A
 * tool and the rule for it must use the same text, so a changed value has to change wherever it is
 * written out.
 */
#pragma once

namespace clinic::items {

// The tool type names the treatment rules dispatch on; compared as whole, case-sensitive strings.
class ItemsType {
 public:
  // The class serves as a namespace for constants and cannot be instantiated.
  ItemsType() = delete;

  static constexpr const char* SPOON = "Spoon";
  static constexpr const char* CUP = "Cup";
  static constexpr const char* THERMOMETER = "Thermometer";
  static constexpr const char* NAPKIN = "Napkin";
  static constexpr const char* SEAWATER = "Seawater";
  // The constant's spelling differs from its value; the value is what gets compared.
  static constexpr const char* PIPITTE = "Pipette";
  // CreamDrag writes this text as a literal, so the two must be kept equal.
  static constexpr const char* CREAM = "Cream";
  static constexpr const char* PLASTER = "plaster";
  static constexpr const char* SPRAY = "spray";
  static constexpr const char* SPRAY2 = "spray2";
  // A prefix of the next name, so matching by prefix would confuse the two.
  static constexpr const char* COTTON = "cotton";
  static constexpr const char* COTTON2 = "cotton2";
  static constexpr const char* SYRINGE = "syringe";
  static constexpr const char* CLEANER = "cleaner";
  static constexpr const char* CLEANER2 = "cleaner2";
  static constexpr const char* CLEANER3 = "cleaner3";
  static constexpr const char* DENTIST_NAPKIN = "dentistNapkin";
  static constexpr const char* RENTGEN = "rentgen";
  static constexpr const char* GYPS = "gyps";
  static constexpr const char* BOTTLE = "Bottle";
  static constexpr const char* STETOSCOP = "Stetoskop";
  static constexpr const char* EYEDROPS = "Eyedrops";
  static constexpr const char* LEMON = "Lemon";
  static constexpr const char* ZOOM = "Zoom";
  static constexpr const char* INHALATOR = "Inhalator";
  static constexpr const char* OTOSCOPE = "Otoscope";
  static constexpr const char* GARLIC = "Garlic";
};

}  // namespace clinic::items
