#pragma once

#include <string>

#include "clinic/patient/EyeCovers.h"
#include "clinic/scene/ICursorMoveable.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace clinic::patient {

// Stand-in head until the patient's face is built: one picture, and the expression it was last
// asked for.
class Face : public engine::display::Sprite, public scene::ICursorMoveable {
  RUNTIME_CLASS
 public:
  Face();
  void newEmotion(const std::string& emotion, bool returnToNeutral = false, double time = 1,
                  const runtime::Value& sound = runtime::Value());
  void returnToNeutral() { newEmotion(neutralPosition); }
  void update(const platform::geom::Point&) override {}

  runtime::Ref<EyeCovers> eyeCover;
  runtime::Ref<EyeCovers> eyeCover2;
  std::string neutralPosition = "EmotionNeutral";
  std::string emotion;
};

}  // namespace clinic::patient
