#pragma once

#include <string>

#include "clinic/items/DragItem.h"
#include "engine/display/Image.h"

namespace clinic::items {

// What the two spray bottles share: the bottle pops in, shows pressed with its cloud while
// spraying, and is put back small with the cloud hidden.
class Spray : public DragItem {
  RUNTIME_CLASS
 public:
  // The bottle's textures when released and when pressed.
  Spray(std::string released, std::string pressed);

  // Fades the cloud in once per spraying.
  void startUsig() override;
  void stopUsig() override;
  // Back home, small and with the cloud hidden, ready to be taken again.
  void backHome();

  bool started = false;
  runtime::Ref<engine::display::Image> spray;
  runtime::Ref<engine::display::Image> bottle;

 protected:
  // The cloud image, centred on its x.
  runtime::Ref<engine::display::Image> makeCloud() const;
  // The bottle image, pivoted at its foot (`foot` of its height).
  runtime::Ref<engine::display::Image> makeBottle(double foot) const;
  // The bottle grows in from small.
  void popIn();

 private:
  std::string released;
  std::string pressed;
};

}  // namespace clinic::items
