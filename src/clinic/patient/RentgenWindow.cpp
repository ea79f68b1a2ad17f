/*
 * Runs a drag puzzle between two flashes of one white cover. `initObject` starts the first flash,
 * and `createWindow` builds the scene at the moment the cover is opaque. Touches then pass from
 * `onTouch` to `began`, `moved` and `ended`, which share `localPos` and `moveState`. A piece that
 * snaps in triggers `check`; once no piece is left out, `heal` plays and a delayed `returntoScene`
 * starts the second flash, under which `removeAll` clears the content before `close` disposes the
 * window.
 */
#include "clinic/patient/RentgenWindow.h"

#include <cmath>

#include "clinic/patient/Pictures.h"
#include "clinic/shell/Setup.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchPhase.h"
#include "tools/utils/SoundManager.h"
#include "tools/utils/Time.h"
#include "tween/BasicTween.h"

namespace clinic::patient {

using engine::events::TouchEvent;
using engine::events::TouchPhase;
using platform::geom::Point;
using runtime::Ref;
using runtime::vars;
using tools::utils::SoundManager;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(RentgenWindow, "clinic.patient::RentgenWindow",
                     c.base<engine::display::Sprite>())

namespace {

constexpr const char* kMusic = "R_kauliuku_muzika";
// A piece released closer than this to its place snaps in.
constexpr double kSnapDistance = 40;

Ref<runtime::DynamicObject> record(const auto& r) {
  return vars(
      {{"x", r.x}, {"y", r.y}, {"rotation", r.rotation}, {"scaleX", r.scale}, {"scaleY", r.scale}});
}

void place(engine::display::DisplayObject& target, const auto& r) {
  target.setScaleX(r.scale);
  target.setScaleY(r.scale);
  target.setRotation(r.rotation);
  target.setX(r.x);
  target.setY(r.y);
}

// A full-window picture: the dark backdrop or the white flash cover.
Ref<engine::display::Image> cover(const char* texture) {
  auto image = Pictures::image(texture);
  image->setWidth(384);
  image->setHeight(612);
  image->setY(-50);
  return image;
}

double num(runtime::DynamicObject& o, const char* name) {
  return o.getProperty(name).toNumber();
}

}  // namespace

void RentgenWindow::initObject() {
  Sprite::initObject();
  onReturn = runtime::make<signals::Signal>();
  SoundManager::fadeVolume("P_fonas", shell::Setup::values().fonasSoundLevel, 0, 1);
  whiteback = cover("whiteback");
  addChild(whiteback.get());
  whiteback->setAlpha(0);
  // The cover takes 0.1 s to fade in, holds for 0.2 s and fades out in 0.1 s, so `createWindow`
  // runs about 0.1 s after the start and `removeWhiteback` at about 0.4 s.
  flash_ = flash(runtime::method(this, &RentgenWindow::createWindow), 0.2, 0.1,
                 runtime::method(this, &RentgenWindow::removeWhiteback), 0.1);
}

// The white cover fades in, `covered` runs, the cover holds, fades out, and `cleared` runs.
Ref<tween::TweenTimeline> RentgenWindow::flash(const Ref<runtime::Function>& covered,
                                               double holdFor, double clearIn,
                                               const Ref<runtime::Function>& cleared,
                                               double coverIn) {
  auto line = runtime::make<tween::TweenTimeline>();
  line->append(BasicTween::to(whiteback, coverIn, vars({{"alpha", 1}, {"onComplete", covered}})));
  line->append(BasicTween::to(whiteback, clearIn,
                              vars({{"alpha", 0}, {"delay", holdFor}, {"onComplete", cleared}})));
  return line;
}

// Only takes the cover off the display; the member keeps it for the closing flash in
// `returntoScene`.
void RentgenWindow::removeWhiteback() {
  removeChild(whiteback.get());
}

void RentgenWindow::createWindow() {
  const Layout& look = layout();
  SoundManager::playSound("R_nuotrauka", 1);
  SoundManager::startLoop(kMusic, 1, "sound");
  SoundManager::fadeVolume(kMusic, 0, 1, 2);
  all = runtime::make<engine::display::Sprite>();
  addChild(all.get());
  all->addChild(cover("blackback").get());
  auto limb = Pictures::image("bigblackhand");
  hand1 = Pictures::image("bigblackhand1");
  hand2 = Pictures::image("bigblackhand2");
  // The order of adding is the drawing order: backdrop, `hand1`, `hand2`, limb, then the pieces
  // from `addPieces` on top.
  all->addChild(hand1.get());
  all->addChild(hand2.get());
  all->addChild(limb.get());
  place(*limb, look.limb);
  place(*hand2, look.hand2);
  place(*hand1, look.hand1);
  if (look.limbUntouchable) limb->setTouchable(false);
  addPieces(look);
  // Adding the cover again lifts it above `all`, so the new content stays hidden until the cover
  // fades out.
  addChild(whiteback.get());
}

void RentgenWindow::addPieces(const Layout& look) {
  for (size_t i = 0; i < look.pieces.size(); ++i) {
    const Piece& piece = look.pieces[i];
    auto bone = runtime::make<BrokenBone>("bn" + std::to_string(i + 1));
    all->addChild(bone.get());
    place(*bone, piece.start);
    bone->endPosition(record(piece.target));
    bone->startPosition(record(piece.start));
    bone->isPlased = piece.placed;
    // A piece already in place gets no listener, and its `isPlased` lets `check` pass without it.
    if (!piece.placed) {
      bone->addEventListener(TouchEvent::TOUCH, runtime::method(this, &RentgenWindow::onTouch));
    }
    bones.push_back(bone);
  }
}

// Keeps the grab offset and lifts the piece 30 units clear of the finger. A piece at (100, 200)
// taken at (110, 215) has the offset (10, 15); with the finger at (150, 250) it is drawn toward
// (140, 205).
Point RentgenWindow::heldPoint(BrokenBone&, const Point& p) const {
  return Point(p.x - localPos->x, p.y - localPos->y - 30);
}

void RentgenWindow::onTouch(TouchEvent* event) {
  dragObject = Ref<BrokenBone>(dynamic_cast<BrokenBone*>(event->currentTarget()));
  if (!dragObject) return;
  const auto touches = event->getTouches(dragObject.get());
  if (touches.empty()) return;
  engine::events::Touch& touch = *touches.front();
  const Ref<Point> p = touch.getLocation(dragObject->parent());
  Ref<BrokenBone> bone = dragObject;
  const std::string& phase = touch.phase();
  if (phase == TouchPhase::BEGAN) began(*bone, *p);
  // `moveState` starts as NaN, which equals nothing, and goes to 0 on release, so moves count only
  // between a BEGAN and its ENDED.
  if (phase == TouchPhase::MOVED && moveState == 1) moved(*bone, *p);
  if (phase == TouchPhase::ENDED) ended(*bone);
}

// Picking a piece up turns it to its final rotation within 0.2 s, so the child has only the
// position to solve.
void RentgenWindow::began(BrokenBone& bone, const Point& p) {
  moveState = 1;
  localPos = runtime::make<Point>(p.x - bone.x(), p.y - bone.y());
  auto turn = vars({{"rotation", num(*bone.endPos, "rotation")}});
  if (followOnBegan()) {
    const Point held = heldPoint(bone, p);
    turn->setProperty("x", held.x);
    turn->setProperty("y", held.y);
  }
  BasicTween::to(Ref<BrokenBone>(&bone), 0.2, turn);
  SoundManager::playSound("Kauliuko_paemimas", 1);
}

// The piece trails the finger: each move closes a fifth of the gap to the held point.
void RentgenWindow::moved(BrokenBone& bone, const Point& p) {
  const Ref<BrokenBone> piece(&bone);
  // A running pick-up or fly-back tween would fight the direct position changes below. Killing it
  // also stops the turn, which is why the rotation tween is started again.
  BasicTween::killTweensOf(piece);
  BasicTween::to(piece, 0.2, vars({{"rotation", num(*bone.endPos, "rotation")}}));
  const Point held = heldPoint(bone, p);
  // From x 100 with the held point at 150, the first move gives 110 and the next 118.
  bone.setX(bone.x() + (held.x - bone.x()) * 0.2);
  bone.setY(bone.y() + (held.y - bone.y()) * 0.2);
}

// The distance is measured from the piece's own position, not from the finger. With the target
// (170.01, 222.5), a release at (180, 200) is about 24.6 away and snaps in; one at (190.16,
// 180.31) is about 46.8 away and flies back to the start. Exactly 40 does not snap.
void RentgenWindow::ended(BrokenBone& bone) {
  moveState = 0;
  const Ref<BrokenBone> piece(&bone);
  runtime::DynamicObject& target = *bone.endPos;
  const double d = std::hypot(bone.x() - num(target, "x"), bone.y() - num(target, "y"));
  runtime::DynamicObject& to = d < kSnapDistance ? target : *bone.startPos;
  if (d < kSnapDistance) {
    // Without its listener a placed piece can't be dragged out again.
    bone.removeEventListener(TouchEvent::TOUCH, runtime::method(this, &RentgenWindow::onTouch));
    // Must be set before `check`, or the last piece would not count itself and the window would
    // never finish.
    bone.isPlased = true;
    check();
    SoundManager::playSound("Kauliuko_istatymas", 1);
  }
  BasicTween::to(
      piece, 0.3,
      vars({{"rotation", num(to, "rotation")}, {"x", num(to, "x")}, {"y", num(to, "y")}}));
}

void RentgenWindow::check() {
  for (const Ref<BrokenBone>& bone : bones) {
    if (!bone->isPlased) return;
  }
  heal();
  // The healing tweens take 2 s, which leaves about 1 s to see the healed limb before the closing
  // flash.
  tools::utils::Time::delay(runtime::method(this, &RentgenWindow::returntoScene), 3);
}

void RentgenWindow::heal() {
  const Layout& look = layout();
  SoundManager::playSound("Rankos_atitinimas", 1);
  BasicTween::to(hand1, 2, record(look.hand1Healed));
  BasicTween::to(hand2, 2, record(look.hand2Healed));
}

void RentgenWindow::returntoScene() {
  SoundManager::fadeVolume(kMusic, 1, 0, 1);
  // The cover left the display after the opening flash, so it is put back here, above everything
  // else.
  addChild(whiteback.get());
  if (flash_) flash_->kill();
  flash_ = flash(runtime::method(this, &RentgenWindow::removeAll), 0.2, 0.5,
                 runtime::method(this, &RentgenWindow::close), 0.2);
  // Listeners are told as the flash begins, while the window is still on display; `close` follows
  // about 0.9 s later (0.2 in, 0.2 hold, 0.5 out).
  onReturn->dispatch();
}

void RentgenWindow::removeAll() {
  if (all) all->removeFromParent(true);
}

void RentgenWindow::close() {
  // Leaving the parent may drop the last other reference, so this one keeps the window alive until
  // the call returns.
  const Ref<RentgenWindow> keep(this);
  removeFromParent(true);
}

void RentgenWindow::dispose() {
  // The pending close and the tweens are stopped first, so that none of them calls into or moves a
  // disposed window.
  tools::utils::Time::clearDelay(runtime::method(this, &RentgenWindow::returntoScene));
  if (flash_) flash_->kill();
  flash_.reset();
  if (whiteback) BasicTween::killTweensOf(whiteback);
  for (const Ref<BrokenBone>& bone : bones) BasicTween::killTweensOf(bone);
  for (const auto& part : {hand1, hand2}) {
    if (part) BasicTween::killTweensOf(part);
  }
  bones.clear();
  dragObject.reset();
  // The cover may be off the display at this point, where disposing the window's children would
  // not reach it.
  if (whiteback) whiteback->dispose();
  Sprite::dispose();
}

}  // namespace clinic::patient
