#pragma once

#include <string>
#include <string_view>

#include "engine/display/Sprite.h"
#include "platform/geom/Point.h"
#include "tween/TweenTimeline.h"

namespace clinic::patient {

// The patient's mouth: one picture per expression label that grows and glides in from where the
// previous one was, the label's voice, and for a few labels a mouth sequence.
class Mouth : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  Mouth();
  void dispose() override;

  // `speed` is accepted for the callers' sake and has no effect.
  void newEmotion(std::string_view emotionType, double speed = 1);
  void makeEyecoversSad();
  void restartMouth();
  // Null, and nothing added, when the atlas has no such texture.
  runtime::Ref<engine::display::DisplayObject> createNewMouth(const std::string& texture);
  void stopAllAniomations() {}
  void startParticle() {}

  int ausu_lasai = 0;
  std::string currentEmotion;
  runtime::Ref<engine::display::DisplayObject> currMouth;
  runtime::Ref<platform::geom::Point> lastP;
  runtime::Ref<tween::TweenTimeline> mouthTimeLine;

 private:
  struct Pose {
    double x, y, rotation;
  };
  void show(const std::string& texture, const Pose& pose);
  void glide(const Pose& pose);
  void sequence(int which);
  void shiver();
  void greet();
  void sob();
  void earDrops();
  void spray();
  static void browsOfPatient(const std::string& label);
};

}  // namespace clinic::patient
