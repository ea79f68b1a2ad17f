#pragma once

#include <string>

#include "clinic/patient/Body.h"
#include "clinic/patient/Face.h"
#include "clinic/patient/HandZoom.h"
#include "clinic/scene/ICursorMoveable.h"
#include "clinic/shell/Background.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "tween/TweenTimeline.h"

namespace clinic::patient {

// The patient behind the case table: the room, the back hair, the case's body and the face. The
// back hair shifts a little against the gaze, and a looping head move greets or complains until
// the treatment begins.
class Child : public engine::display::Sprite, public scene::ICursorMoveable {
  RUNTIME_CLASS
 public:
  // `id` is the case: "splinters", "honey", "mushroom", "dentist", "rentgen" or "cold".
  explicit Child(const std::string& id);
  // Also stops the head move and leaves the idle behaviour.
  void dispose() override;

  void createHeadMove();
  void createHeadMoveDantys();
  void createHeadMoveRakstys();
  void createHeadMoveBendra();
  void createHeadMoveAusys();
  void createHeadMoveCry();
  void resset2();
  void onstartHeadMove();
  void stopHeadMove();
  void resset();
  void update(const platform::geom::Point& newPosition) override;

  runtime::Ref<tween::TweenTimeline> timeline;
  double headYOfset = -85;
  runtime::Ref<engine::display::Image> plaukaiBack;
  bool toothClicked = false;
  runtime::Ref<shell::Background> background;
  runtime::Ref<Face> face;
  runtime::Ref<Body> body;
  // The hand close-up of the splinters case.
  runtime::Ref<HandZoom> handZoom;

 private:
  // The case's own parts: the body variant, the face's marks and the close-ups.
  void buildSplinters();
  void buildHoney();
  void buildMushroom();
  void buildDentist();
  void buildRentgen();
  void buildCold();
  // Appends and places the body, then makes the face, which `addFace` appends once set up.
  void addBody(const runtime::Ref<Body>& caseBody);
  void addFace();

  // One half of a head move: a tween of the face, possibly moving nothing.
  struct Half {
    double duration, delay;
    bool moves = false;
    double x = 0, y = 0, rotation = 0;
    runtime::Ref<runtime::Function> onStart = nullptr;
  };
  void headMove(const Half& first, const Half& second, runtime::Ref<runtime::Function> done);
  runtime::Ref<runtime::Function> emotion(const char* label, double seconds);
  static runtime::Ref<runtime::Function> sound(const char* name);
  void restartLater();

  // One function for the pending restart, so that stopping can cancel it.
  runtime::Ref<runtime::Function> restartTimeline_;
};

}  // namespace clinic::patient
