#pragma once

#include "clinic/patient/props/ITooth.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace clinic::patient::props {

// One tooth of the open mouth: a picture, a dirt overlay that fades while a cleaner rests on it,
// and on some teeth a caries spot that shrinks under the whitening drill. It takes no touches;
// the rules hit-test its pictures.
class Tooth : public engine::display::Sprite, public ITooth {
  RUNTIME_CLASS
 public:
  Tooth(bool bottom, int id);
  // Also ends a running fade or shrink, whose completion refers to the tooth.
  void dispose() override;

  void clean2() override;
  void clean() override;
  // Adds the dirt overlay, above the caries spot.
  void init();
  void makeSick();
  void stopCleaning() override;
  void stopCleaning2() override;
  bool isClean() const override { return _isClean; }
  void setIsClean(bool value) override { _isClean = value; }

  bool bottom;
  int id;
  bool _isClean = false;
  bool carFree = true;
  runtime::Ref<engine::display::Image> carr;
  runtime::Ref<engine::display::Image> yelow;
  double toothTime = 2;
};

}  // namespace clinic::patient::props
