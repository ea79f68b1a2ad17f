/*
 * Builds the pause overlay from a backdrop and a play button, refits it when the stage changes
 * size and passes clicks on to the callback.
 */
#include "components/Pause.h"

#include "components/PanelArt.h"
#include "components/ScreenFit.h"
#include "platform/display/StageResize.h"

namespace components {

Pause::Pause(runtime::Ref<runtime::Function> resumeWith) : resume(std::move(resumeWith)) {
  // The artwork: the darkened screen and a big round play button in the middle.
  bad = PanelArt::backdrop();
  bad->setName("bad");
  addChild(bad);
  auto play = runtime::make<platform::display::Sprite>();
  auto& g = *play->graphics();
  g.beginFill(0xFFFFFF);
  g.drawCircle(0, 0, 100);
  g.endFill();
  g.beginFill(0x7BC950);
  g.drawCircle(0, 0, 90);
  g.endFill();
  g.beginFill(0xFFFFFF);
  // The triangle reaches 52 to the right but 28 to the left, which puts its centroid at (-28 + 52
  // - 28) / 3, about -1, close to the disc's centre.
  g.moveTo(-28, -48);
  g.lineTo(52, 0);
  g.lineTo(-28, 48);
  g.lineTo(-28, -48);
  g.endFill();
  addChild(play);
  // Listening on the overlay itself catches clicks that bubble up from the backdrop and the
  // button; the weak reference keeps the overlay from holding itself alive.
  addEventListener(platform::events::MouseEvent::CLICK, runtime::method(this, &Pause::onClick),
                   false, 0, true);
  platform::display::StageResize::follow(*this, [this] { center(); });
}

void Pause::center() {
  ScreenFit::center(*this, *bad);
}

void Pause::onClick(platform::events::MouseEvent*) {
  if (resume) (*resume)();
}

}  // namespace components
