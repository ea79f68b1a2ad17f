#pragma once

#include <string>
#include <vector>

#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/events/MouseEvent.h"
#include "runtime/core/Function.h"

namespace components {

// The parental gate: a sum or difference to solve and six numbered answers. The right answer
// calls `onCorrect`; a wrong one, the close button or the backdrop calls `onFailed`. The owner
// removes the gate in both cases.
class KidLock : public platform::display::Sprite {
 public:
  struct Question {
    std::string question;
    std::vector<double> answers;  // six distinct candidates, one of them `correct`
    double correct;
  };

  KidLock();

  // Stores the callbacks and deals a new question in a new order.
  void setup(runtime::Ref<runtime::Function> onCorrect, runtime::Ref<runtime::Function> onFailed);
  void center();
  // Moves every element of `array` into a new list in random order.
  static std::vector<double> randomizeArray(std::vector<double>& array);

  void onButClick(platform::events::MouseEvent* e);
  void onBadClick(platform::events::MouseEvent* e);
  void onButDown(platform::events::MouseEvent* e);
  void onButUp(platform::events::MouseEvent* e);

  std::vector<Question> questions;
  Question* question = nullptr;
  runtime::Ref<runtime::Function> onCorrect;
  runtime::Ref<runtime::Function> onFailed;

  // The artwork's named children.
  runtime::Ref<platform::display::TextField> qtext;
  std::vector<runtime::Ref<platform::display::MovieClip>> buttons;  // but1 … but6
  runtime::Ref<platform::display::Sprite> closebut;
  runtime::Ref<platform::display::MovieClip> bad;

 private:
  void drawArt();
  static runtime::Ref<platform::display::MovieClip> answerButton(uint32_t color);
};

}  // namespace components
