#pragma once

#include "tween/easing/BackIn.h"
#include "tween/easing/BackInOut.h"
#include "tween/easing/BackOut.h"
#include "tween/easing/EaseFamily.h"

namespace tween::easing {

// Shared Back eases with the default settings (separate objects from BackOut::ease() and kin).
class Back : public EaseFamily<BackOut, BackIn, BackInOut> {};

}  // namespace tween::easing
