#pragma once

#include <string>

namespace clinic::shell {

// The run's current character and its layout numbers, the current scene or menu state, and a few
// flags of the run.
class Setup {
 public:
  // Makes the character current; the three known ones also set their flags and layout numbers.
  static void setup(const std::string& character);
  static const std::string& character() { return values()._character; }
  static void init();

  struct Values {
    std::string _character = "girl";
    std::string currentScene;
    bool isGirl = true;
    bool isBoy = false;
    bool isAfro = false;
    bool lunched = false;
    bool toothBrush = false;
    double earYPos = 0;
    double dentist_mouthPos = 0;
    double cold_mouthPos = 0;
    double dentist_mouthPos_eyebrowKof = 0.4;
    double dentist_mohairPos = 0;
    double dentist_nosePos = 0;
    double fonasSoundLevel = 1;
  };
  // The class-wide values, read and written by the scenes.
  static Values& values();
  static std::string& currentScene() { return values().currentScene; }
  // Back to the values at program start (restarts and tests).
  static void reset() { values() = Values{}; }
};

}  // namespace clinic::shell
