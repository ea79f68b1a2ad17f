#pragma once

#include <string>

#include "sound/Wave.h"

namespace assetgen::sound {

// Short spoken reactions from espeak-ng, made childlike: spoken high and slow, then played faster,
// which raises pitch and formants together the way a small vocal tract does.
class Speech {
 public:
  struct Voice {
    std::string variant = "f4";  // espeak-ng voice variant
    int pitch = 80;              // 0..99
    int speed = 120;             // words per minute before the speed-up
    double childlike = 1.3;      // speed-up and pitch ratio
  };

  // Raises std::runtime_error when espeak-ng cannot be run or says nothing.
  static Wave say(const std::string& text, const Voice& voice);

 private:
  static std::string run(const std::string& text, const Voice& voice);
};

}  // namespace assetgen::sound
