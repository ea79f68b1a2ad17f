#pragma once

#include "clinic/shell/introBall_18.h"
#include "clinic/shell/introKlounascopy_4.h"
#include "clinic/shell/introPlay2_19.h"

namespace clinic::shell {

// The intro: the doctor's face blinks, looks surprised by a bouncing ball and smiles; it holds
// its last picture from frame 138 on.
class Intro_3 : public platform::display::MovieClip {
  RUNTIME_CLASS
 public:
  Intro_3();

  runtime::Ref<introKlounascopy_4> clown;
};

}  // namespace clinic::shell
