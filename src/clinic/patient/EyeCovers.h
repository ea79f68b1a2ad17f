#pragma once

#include <string>

#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "tween/TweenTimeline.h"

namespace clinic::patient {

// One eyelid: a cover clip whose frame says how far the lid is closed. Expressions slide it to
// their frame, a blink closes and opens it, and the cover can be swapped for another look.
class EyeCovers : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  static constexpr const char* RED_EYES = "Sick";
  static constexpr const char* HEALTHY = "healthy";
  static constexpr const char* SAD = "sad";

  struct HealStep {
    bool ok = false;
    bool healing = false;
  };

  explicit EyeCovers(std::string side = "left");
  void dispose() override;

  void setState(const std::string& type);
  void addTears();
  bool removeTears();
  void newCovers(const std::string& type);
  void openNewCover(const std::string& type);
  void removeOldBlink(engine::display::MovieClip& oldBlink);
  // ArgumentError for a type other than the three constants.
  runtime::Ref<engine::display::MovieClip> createNewCover(const std::string& type);
  void blink();
  void newEmotion(const std::string& emotion);
  HealStep heal();
  void makeSad();
  void makeRedEyes();
  void stopAllAniomations();
  int frame() const { return _frame; }
  void setFrame(int value);

  int _frame = 0;
  bool tearsOn = false;
  bool redEyes = false;
  runtime::Ref<engine::display::MovieClip> blinkMc;
  std::string type;
  runtime::Ref<engine::display::MovieClip> redEyesMc;
  runtime::Ref<engine::display::MovieClip> tears;
  runtime::Ref<tween::TweenTimeline> blinkLine;
  runtime::Ref<engine::display::MovieClip> tearDrop;
  std::string side;

 private:
  void slideTo(int target, double seconds, double delay = 0,
               runtime::Ref<runtime::Function> onComplete = nullptr);
};

}  // namespace clinic::patient
