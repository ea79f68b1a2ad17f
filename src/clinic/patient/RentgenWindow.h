#pragma once

#include <vector>

#include "clinic/patient/BrokenBone.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/TouchEvent.h"
#include "platform/geom/Point.h"
#include "signals/Signal.h"
#include "tween/TweenTimeline.h"

namespace clinic::patient {

// The bone puzzle window of the X-ray case: a white flash opens on the X-ray picture of the
// limb with the pieces of the broken bone out of place; the child drags each piece to its place
// (within 40 units it snaps in, else it flies back). When all are in, the limb heals, and 3 s
// later a white flash closes the window, which `onReturn` announces; the window then removes
// and disposes itself. The characters' windows differ in their `Layout` and drag rule.
class RentgenWindow : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  RentgenWindow() = default;
  // Builds the window and starts its opening flash.
  void initObject() override;
  // Also stops the flashes, the pieces' tweens and a pending close.
  void dispose() override;

  runtime::Ref<signals::Signal> onReturn;

 protected:
  // A layout record in the coordinates of `all`: x, y, rotation, one scale for both axes.
  struct Record {
    double x, y, rotation, scale;
  };
  struct Piece {
    Record start, target;
    // Pieces that start in their place take no touch.
    bool placed = false;
  };
  struct Layout {
    Record limb, hand2, hand1;
    Record hand2Healed, hand1Healed;
    std::vector<Piece> pieces;
    // The limb picture takes no touch, so pieces under it stay reachable.
    bool limbUntouchable = false;
  };
  virtual const Layout& layout() const = 0;
  // Where a dragged piece is drawn toward for finger point `p` (in `all`); `localPos` is the
  // grab offset of the drag.
  virtual platform::geom::Point heldPoint(BrokenBone& bone, const platform::geom::Point& p) const;
  // Whether the pick-up already takes the piece to the held point.
  virtual bool followOnBegan() const { return false; }

  std::vector<runtime::Ref<BrokenBone>> bones;
  runtime::Ref<engine::display::Image> whiteback;
  runtime::Ref<engine::display::Sprite> all;
  runtime::Ref<engine::display::Image> hand1;
  runtime::Ref<engine::display::Image> hand2;
  runtime::Ref<platform::geom::Point> localPos;
  runtime::Ref<BrokenBone> dragObject;
  double moveState = std::numeric_limits<double>::quiet_NaN();

 private:
  void createWindow();
  void addPieces(const Layout& look);
  void onTouch(engine::events::TouchEvent* event);
  void began(BrokenBone& bone, const platform::geom::Point& p);
  void moved(BrokenBone& bone, const platform::geom::Point& p);
  void ended(BrokenBone& bone);
  void check();
  void heal();
  void returntoScene();
  void removeWhiteback();
  void removeAll();
  void close();
  runtime::Ref<tween::TweenTimeline> flash(const runtime::Ref<runtime::Function>& covered,
                                           double holdFor, double clearIn,
                                           const runtime::Ref<runtime::Function>& cleared,
                                           double coverIn);

  runtime::Ref<tween::TweenTimeline> flash_;
};

}  // namespace clinic::patient
