#pragma once

#include "tween/easing/EaseFamily.h"
#include "tween/easing/ElasticIn.h"
#include "tween/easing/ElasticInOut.h"
#include "tween/easing/ElasticOut.h"

namespace tween::easing {

// Shared Elastic eases with the default settings (separate objects from ElasticOut::ease() and
// kin).
class Elastic : public EaseFamily<ElasticOut, ElasticIn, ElasticInOut> {};

}  // namespace tween::easing
