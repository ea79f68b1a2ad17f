/*
 * Builds a patient's head from separate display parts, moves them with the gaze and switches them
 * between named expressions. The gaze reaches update, which recomputes positions from the gaze
 * point plus the offsets mouthPosY, hairAddPos and noseAddPos; tweens change those offsets and the
 * next update shows the result. An expression goes through newEmotion, which filters locked and
 * repeated labels, passes the label to mouth, lids and brows, and may schedule a return to the
 * neutral one. The cases fill optional fields, which update starts to place once they are set.
 */
#include "clinic/patient/Face.h"

#include <cmath>

#include "clinic/patient/BigMouth.h"
#include "clinic/patient/Child.h"
#include "clinic/patient/CursorMovement.h"
#include "clinic/patient/EarSick.h"
#include "clinic/patient/Foam.h"
#include "clinic/patient/HitBitmap.h"
#include "clinic/patient/Pictures.h"
#include "clinic/patient/PlasterSlots.h"
#include "clinic/patient/Stick.h"
#include "clinic/patient/props/Pain.h"
#include "clinic/scene/ChildScene.h"
#include "clinic/scene/Emotions.h"
#include "clinic/scene/Scene.h"
#include "clinic/shell/EmbeddedAssets.h"
#include "clinic/shell/Game.h"
#include "clinic/shell/Setup.h"
#include "clinic/table/DentistTable.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "engine/textures/Texture.h"
#include "runtime/core/Trace.h"
#include "runtime/core/WeakMethod.h"
#include "tools/utils/DragUtil.h"
#include "tools/utils/SoundManager.h"
#include "tools/utils/Time.h"
#include "tools/utils/TouchUtil.h"
#include "tween/BasicTween.h"
#include "tween/easing/Back.h"

namespace clinic::patient {

using engine::display::DisplayObject;
using runtime::Ref;
using scene::Emotions;
using tools::display::HitArea;
using tools::utils::Time;

// Tweens further down name these three by string, in the dentist case as well as the cold case, so
// renaming an entry means renaming it in those vars too. The mouthPosY accessors just read or
// store the number; the parts move at the next update.
RUNTIME_DEFINE_CLASS(Face, "clinic.patient::Face",
                     c.base<engine::display::Sprite>()
                         .implements<scene::ICursorMoveable>()
                         // Tweened by the cold case's throat close-up.
                         .accessor("mouthPosY", &Face::mouthPosY, &Face::setMouthPosY)
                         .variable("hairAddPos", &Face::hairAddPos)
                         .variable("noseAddPos", &Face::noseAddPos))

const char* const Face::SeawaterParticleConfig = "seawaterParticle_pex";

namespace {

void place(DisplayObject& target, double x, double y) {
  target.setX(x);
  target.setY(y);
}

// Children draw in the order they are added, so the order of these calls in the constructor
// decides which part covers which.
template <class T, class... A>
Ref<T> added(engine::display::Sprite& parent, A&&... args) {
  auto child = runtime::make<T>(std::forward<A>(args)...);
  parent.addChild(child.get());
  return child;
}

}  // namespace

Face::Face() {
  const double s = scale;
  faceItemsHolder = added<engine::display::Sprite>(*this);
  ear_left = added<Ear>(*this, -1);
  ear_right = added<Ear>(*this, 1);
  face = Pictures::centred("face2", 2.0 / 3);
  addChild(face.get());
  face->setTouchable(false);
  eyeball_left = added<EyeBall>(*this, true);
  // Positions given here to parts that update also places last until the update call at the end of
  // the constructor. Scales, pivots and mirroring stay, since update sets none of them.
  place(*eyeball_left, -45 * s, 0);
  eyeball_left->side = "left";
  eyeball_right = added<EyeBall>(*this, false);
  place(*eyeball_right, 45 * s, 0);
  eyeball_right->side = "right";
  CursorMovement::registerEyes(*eyeball_left, *eyeball_right);
  eyeCover = added<EyeCovers>(*this, "left");
  place(*eyeCover, -70 * s, -45 * s);
  Pictures::scale(*eyeCover, 0.65 * s);
  eyeCover2 = added<EyeCovers>(*this, "right");
  place(*eyeCover2, 70 * s, -45 * s);
  eyeball_left->eyeCover = eyeCover;
  eyeball_right->eyeCover = eyeCover2;
  // A negative x scale mirrors the lid for the other eye, which is why the two axes are set apart
  // here instead of through Pictures::scale.
  eyeCover2->setScaleX(-0.65 * s);
  eyeCover2->setScaleY(0.65 * s);
  eyeBrow = added<EyeBrows>(*this);
  eyeBrow->setY(-51);
  nose = added<Nose>(*this);
  place(*nose, 0, 23);
  cheek_left = Pictures::image("cheek");
  addChild(cheek_left.get());
  cheek_left->setScaleX(-0.7);
  cheek_left->setScaleY(0.7);
  place(*cheek_left, -100, -10);
  cheek_right = Pictures::image("cheek");
  addChild(cheek_right.get());
  Pictures::scale(*cheek_right, 0.7);
  place(*cheek_right, 100, -10);
  mouth = added<Mouth>(*this);
  place(*mouth, 0, 51);
  Pictures::scale(*mouth, 0.6 * s);
  plaukaiTop = runtime::make<engine::display::Sprite>();
  plaukaiTop->addChild(Pictures::image("hair_top2").get());
  // The pivot is in the sprite's own units, so the size is read before the 0.625 scale is applied;
  // read afterwards, it would be too small and the fringe would sit off centre.
  plaukaiTop->setPivotX(plaukaiTop->width() / 2);
  plaukaiTop->setPivotY(plaukaiTop->height() / 2);
  Pictures::scale(*plaukaiTop, 0.625);
  addChild(plaukaiTop.get());
  plaukaiTop->setTouchable(false);
  Pictures::scale(*nose, 0.5 * s);
  Pictures::scale(*eyeball_left, 0.53 * s);
  Pictures::scale(*eyeball_right, 0.53 * s);
  CursorMovement::registerObject(*this);
  newEmotion(neutralPosition(), false, 1);
  // Must follow the creation of ears, eyes, lids, brows, nose, cheeks, mouth and fringe, because
  // update dereferences them without a check. It also gives eyx and eyy their first values; they
  // are NaN until then.
  update(platform::geom::Point(0, 0));
  addHitAreas();
  hairAddPos = 0;
}

Ref<HitArea> Face::hitArea(const char* name, double areaScale, double x, double y) {
  auto area = added<HitArea>(*this, name);
  Pictures::scale(*area, areaScale);
  place(*area, x, y);
  return area;
}

void Face::addHitAreas() {
  hitArea1 = hitArea("Mouth", 0.6, 10, 60);
  hitArea2 = hitArea("All face", 2.2, 0, 0);
  hit_right_eye = hitArea("Right eye", 0.8, 50, -20);
  hit_left_eye = hitArea("Left eye", 0.8, -50, -20);
  hit_left_cheek = hitArea("Left cheek", 0.7, -50, 30);
  hit_right_cheek = hitArea("Right cheek", 0.7, 50, 30);
  hit_nose = hitArea("Nose", 0.8, 0, shell::Setup::values().isGirl ? 35 : 55);
  // Moves the nose area from the face into the holder, which update shifts by the gaze. The areas
  // left directly on the face are not moved by update, so they stay put while the picture sways
  // slightly.
  faceItemsHolder->addChild(hit_nose.get());
  addChild(faceItemsHolder.get());
  hit_nose_drops = hitArea("Nose Drops", 0.4, 0, 5);
}

// Each part moves by the gaze divided by its own number, and a smaller divisor means a larger
// sway: for a local gaze of (60, 90) the eyes shift by (2, 3) and the face picture by (0.75,
// 1.125). Parts that follow another part read its position after it has been placed, so the order
// of these lines matters.
void Face::update(const platform::geom::Point& newPosition) {
  const platform::geom::Point& local = CursorMovement::localGaze(*this, newPosition);
  const double a = std::atan2(local.x, local.y);
  const double d = std::hypot(local.x, local.y);
  // Since the angle is taken as atan2(x, y), sine gives back x and cosine gives back y: h and v
  // are simply the local gaze's two components, and a gaze of (0, 0) yields zeros.
  const double h = std::sin(a) * d, v = std::cos(a) * d;
  eyy = v / 30;
  eyx = h / 30;
  const double s = scale, n = _nosePosY, m = _mouthPosY;
  const auto& setup = shell::Setup::values();
  place(*ear_left, h / 120 - 85 * s, v / 80 + setup.earYPos + 0.4 * n);
  place(*ear_right, h / 120 + 85 * s, v / 80 + setup.earYPos + 0.4 * n);
  const double eyeY = eyy - 7 * s + 0.5 * n + 0.7 * m;
  place(*eyeball_right, eyx + 51 * s, eyeY);
  place(*eyeball_left, eyx - 51 * s, eyeY);
  const double lidY = eyy - 48 * s + 0.5 * n + 0.7 * m;
  place(*eyeCover, eyx - 96 * s, lidY);
  place(*eyeCover2, eyx + 96 * s, lidY);
  place(*face, h / 80, v / 80 + 30 + 0.4 * n);
  if (redface) place(*redface, face->x(), face->y());
  if (perspiration) place(*perspiration, face->x(), face->y() - 43 + 0.4 * n);
  place(*plaukaiTop, h / 50, v / 50 + 30 + 0.4 * n + 5 + 0.3 * m + hairAddPos);
  if (ausis_sick_left) {
    // With the sick ears on, this replaces the fringe position set just above: half the sway, and
    // no share from the mouth offset or hairAddPos. Both sick ears must be set together, as the
    // left one alone is tested.
    place(*plaukaiTop, h / 100, v / 100 + 30 + 0.4 * n + 5);
    place(*ausis_sick_left, h / 40 - 170, v / 40 - 55 + 0.5 * n);
    place(*ausis_sick_right, h / 40 + 170, v / 40 - 55 + 0.5 * n);
  }
  if (big_cheek) {
    place(*big_cheek, face->x() - 135, face->y() - 83);
    // The pain mark hangs on the swollen cheek and is dereferenced whenever big_cheek is set, so
    // the two fields have to be filled without an update between them.
    place(*pain, big_cheek->x() + 35, big_cheek->y() + 105);
  }
  if (helmet) place(*helmet, face->x(), face->y() - 266);
  if (faceItemsHolder) place(*faceItemsHolder, eyx, eyy);
  if (coldMouth) place(*coldMouth, eyx, eyy + 50);
  if (tears_left) {
    const double tearY = eyy - 3 * s + 0.5 * n + (setup.isBoy ? 6 : 0);
    place(*tears_left, eyx - 33 * s, tearY);
    place(*tears_right, eyx + 33 * s, tearY);
  }
  place(*eyeBrow, eyx, eyy - 44 * s + 0.4 * n + m * setup.dentist_mouthPos_eyebrowKof);
  place(*cheek_left, eyx - 10 * s, 0.6 * eyy + 7 * s + 0.4 * n);
  place(*cheek_right, eyx + 10 * s, 0.6 * eyy + 7 * s + 0.4 * n);
  place(*nose, eyx, eyy + 16 + 0.9 * m + 0.5 * n + noseAddPos);
  if (noseMicrobes2 && noseMicrobes1) {
    place(*noseMicrobes2, nose->x() - 10, nose->y() + 4);
    place(*noseMicrobes1, nose->x() + 10, nose->y() + 4);
  }
  place(*mouth, eyx, eyy + 47 + 0.5 * n);
  if (newMouth) place(*newMouth, eyx, eyy + 33);
  if (sneezeParticle) place(*sneezeParticle, mouth->x(), mouth->y() + 3);
  if (img) place(*img, face->x() - img->width() / 2, face->y() - 190);
}

// Checks run in a fixed order: a thank-you in progress, then a repeat of the current label, then
// the lock. A label that passes them all cancels any pending return to neutral before it is shown,
// so an older timer cannot cut it short.
void Face::newEmotion(const std::string& emotion, bool returnToNeutral, double time,
                      const std::string&) {
  if (emotion == THANK_YOU) {
    isThankyou = true;
    // The guard ends 0.1 before the expression's own return to neutral. With time 1 it drops at
    // 0.9 and toNeutral fires at 1; without the gap, that return could still be refused by the
    // guard.
    Time::delay(runtime::method(this, &Face::endThakyou), time - 0.1);
    runtime::trace("thk--------", time);
  } else if (isThankyou) {
    // Leaves before any clearDelay, so a refused label does not cancel the thank-you's own return
    // to neutral.
    return;
  }
  const auto neutral = runtime::method(this, &Face::toNeutral);
  if (emotion == currentEmotion) {
    // A repeat does not restart the pictures; it replaces the timer. Asked again without
    // returnToNeutral, the expression stays on.
    Time::clearDelay(neutral);
    if (returnToNeutral) Time::delay(neutral, time);
    return;
  }
  if (lockedEmotion) return;
  Time::clearDelay(neutral);
  currentEmotion = emotion;
  mouth->newEmotion(emotion, 1);
  eyeCover->newEmotion(emotion);
  eyeCover2->newEmotion(emotion);
  eyeBrow->newEmotion(emotion);
  if (returnToNeutral) Time::delay(neutral, time);
}

std::optional<EyeCovers::HealStep> Face::heallEye(const std::string& side) {
  if (side == "left") return eyeCover->heal();
  if (side == "right") return eyeCover2->heal();
  return std::nullopt;
}

void Face::toNeutral() {
  newEmotion(neutralPosition(), false, 1);
}

void Face::returnToNeutral() {
  runtime::trace("returnToNeutral", neutralPosition());
  toNeutral();
}

// The label is stored first, so even if newEmotion refuses it because of a lock or a thank-you,
// the next toNeutral will use it.
void Face::setNeutralPosition(const std::string& value) {
  _neutralPosition = value;
  newEmotion(value, false, 1);
}

void Face::completeFinalEmotion() {
  // The lock has to go first, since newEmotion returns early while it is set and the neutral look
  // would never appear.
  lockedEmotion = false;
  toNeutral();
}

// Changes nothing at once; it books a return to the neutral label after a delay of 1.
void Face::moveMouth() {
  Time::delay(runtime::method(this, &Face::toNeutral), 1);
}

void Face::chageCovers(const std::string& covers) {
  eyeCover->newCovers(covers);
  eyeCover2->newCovers(covers);
}

void Face::blink() {
  runtime::trace("BLIMK");
  eyeCover->blink();
  eyeCover2->blink();
}

void Face::makeRedEars() {
  auto left = runtime::make<EarSick>("left");
  auto right = runtime::make<EarSick>("right");
  right->setScaleX(-1);
  addChild(left.get());
  addChild(right.get());
  // The ordinary ears are hidden and not removed, because update goes on placing them.
  ear_left->setVisible(false);
  ear_right->setVisible(false);
  left->side = "left";
  right->side = "right";
  // Where the gaze's update keeps them when the patient looks straight ahead, so they sit
  // beside the head before the first update.
  left->setX(-170);
  right->setX(170);
  left->setY(-55);
  right->setY(-55);
  ausis_sick_left = left;
  ausis_sick_right = right;
}

bool Face::sick_ears() const {
  if (!ausis_sick_left) return false;
  return EarSick::of(ausis_sick_left).rednessOn || EarSick::of(ausis_sick_right).rednessOn;
}

void Face::sneeze() {
  // The sneeze drives mouth and lids directly, past newEmotion and its guards, so the label is
  // recorded by hand. Were it still the neutral one, a later request for neutral would count as a
  // repeat and leave the sneeze on the face.
  currentEmotion = "sneeze";
  mouth->newEmotion("ciaudi_issizioja", 1);
  // The delayed calls capture the mouth and the lids themselves, not the face, so they do not
  // depend on this object when they run.
  Time::delay(runtime::fn([m = mouth] { m->newEmotion("ciaudi", 1); }), 0.5);
  for (const auto& lid : {eyeCover, eyeCover2})
    Time::delay(runtime::fn([lid] { lid->newEmotion("eNoUzsimerkusi"); }), 0.5);
  CursorMovement::sneeze();
  startSneezeSpray();
}

// The emitter is built on the first sneeze and reused afterwards. Droplets grow from 2 to 12 while
// their alpha falls from 1 to 0, and update keeps the emitter 3 below the mouth's position.
void Face::startSneezeSpray() {
  if (!sneezeParticle) {
    sneezeParticle = runtime::make<engine::extensions::PexParticleSystem>(
        shell::EmbeddedAssets::xml(SeawaterParticleConfig),
        shell::Game::assets()->getTexture("creamTexture"));
    if (auto* juggler = engine::core::Engine::juggler()) juggler->add(sneezeParticle);
    auto& p = *sneezeParticle;
    p.setSpeed(200);
    p.setGravityY(10);
    p.setLifespan(0.3);
    p.setEmitAngleVariance(1.0);
    p.setLifespanVariance(0.3);
    p.setMaxNumParticles(40);
    p.setStartSize(2.0);
    p.setEndSize(12.0);
    p.startColor()->alpha = 1;
    p.endColor()->alpha = 0;
    p.setRotation(3.14);
    p.setY(75);
    p.setEmitterXVariance(8);
    p.setEmitterYVariance(8);
    p.setBlendFactorDestination("destinationAlpha");
    p.setBlendFactorSource("one");
  }
  addChild(sneezeParticle.get());
  // Emission runs from 0.7 to 0.8, a short burst that begins 0.2 after the mouth changes to its
  // second sneeze label at 0.5.
  Time::delay(runtime::fn([p = sneezeParticle] { p->start(); }), 0.7);
  Time::delay(runtime::fn([p = sneezeParticle] { p->stop(); }), 0.8);
}

void Face::dispose() {
  Time::clearDelay(runtime::method(this, &Face::toNeutral));
  Time::clearDelay(runtime::method(this, &Face::putMouthBack));
  // The throat close-up may be out of the tree; its bacteria are on the world clock.
  if (coldMouth) coldMouth->dispose();
  CursorMovement::unregister(*this);
  // The tap registry is class-wide: the cheek's registration would keep the face alive.
  if (big_cheek) tools::utils::TouchUtil::removeTap(*big_cheek);
  // The emitter was added to the juggler separately from the display tree, so it has to be taken
  // off there separately too.
  if (sneezeParticle)
    if (auto* juggler = engine::core::Engine::juggler()) juggler->remove(sneezeParticle.get());
  releaseSplinterParts();
  Sprite::dispose();
  // Comes last: the mask's texture, made from this bitmap, has already been disposed in
  // releaseSplinterParts.
  if (bdata) bdata->dispose();
}

// The splinters case.

namespace {

struct StickRow {
  double x, y, rotation;
};
constexpr StickRow kSticks[] = {{-154.5, 185.24, 0.02},
                                {-134.31, 207.78, -0.76},
                                {145.57, 223.45, -2.42},
                                {149.72, 23.35, 2.46}};
constexpr Galls::Place kHeadGalls[] = {{30.48, 92.35, 0, 0.57}};
constexpr PlasterSlots::Slot kHeadSlots[] = {{1.21, 80.47, 1.55, 0.37}};

}  // namespace

void Face::addHelmet() {
  auto holder = runtime::make<engine::display::Sprite>();
  for (const StickRow& row : kSticks) {
    auto stick = runtime::make<Stick>();
    stick->setX(row.x);
    stick->setY(row.y);
    stick->setRotation(row.rotation);
    holder->addChild(stick.get());
  }
  // Alpha 0 hides the fringe under the helmet while leaving it in the tree, where update still
  // places it.
  plaukaiTop->setAlpha(0);
  auto picture = Pictures::image("helmet");
  picture->setPivotX(picture->width() / 2 - 5);
  Pictures::scale(*picture, 0.95);
  picture->setY(-14);
  // The helmet picture is added after the sticks and so covers part of them; being untouchable, it
  // lets touches through to them.
  picture->setTouchable(false);
  holder->addChild(picture.get());
  holder->setY(-263);
  addChild(holder.get());
  helmet = holder;
}

void Face::initGals() {
  if (!faceItemsHolder) faceItemsHolder = runtime::make<engine::display::Sprite>();
  addChild(faceItemsHolder.get());
  gallArr = Galls::place(*faceItemsHolder, "head_", kHeadGalls);
  for (size_t i = 0; i < gallArr.size(); ++i) {
    Gall& gall = *gallArr[i].image;
    // Centres the pivot on the gall's own picture, so that rotation and scale work about its
    // middle.
    gall.setPivotX(gall.image_gall->width() / 2);
    gall.setPivotY(gall.image_gall->height() / 2);
    gall.setName("head_" + std::to_string(i + 1));
    tools::utils::DragUtil::initDrag(gall, true);
  }
  prt = Foam::create();
  addChild(prt.get());
  bdata = HitBitmap::load("face_png");
  auto picture = runtime::make<engine::display::Image>(
      engine::textures::Texture::fromBitmapData(bdata, true, false, 1, "bgra"));
  Pictures::scale(*picture, 0.5);
  // The picture is not added to the tree. It is kept for its position, which update sets and hit
  // reads, so an update must run after this set-up before hits line up with the face.
  img = picture;
  for (const auto& slot : PlasterSlots::place(*faceItemsHolder, kHeadSlots)) {
    tools::utils::DragUtil::initDrag(*slot, false);
  }
  // Added again so that the mouth lies above the foam and the holder's contents.
  addChild(mouth.get());
}

bool Face::hit(const platform::geom::Point& point) {
  if (!bdata || !prt) return false;
  // The mask is drawn at half size, so one face unit covers two of its pixels: a point 10 right of
  // and 20 below the picture's corner tests pixel (20, 40).
  const bool onFace = HitBitmap::hit(*bdata, (point.x - img->x()) * 2, (point.y - img->y()) * 2);
  // The result tells whether the point is on the face, whether or not this call also leaves foam
  // there.
  if (Foam::spray(*prt, *this, point, onFace)) drawFoam(point);
  return onFace;
}

void Face::stop() {
  if (prt) prt->stop();
}

void Face::drawFoam(const platform::geom::Point& point) {
  Galls::foam(gallArr, *this, point, true);
}

// Nothing makes the cheeks white, so this normally changes nothing.
bool Face::addRedCheeks() {
  if (!cheekswhite) return false;
  // Cleared at once, so a second call returns false and starts no further fade.
  cheekswhite = false;
  for (const auto& cheek : {cheek_right, cheek_left}) {
    tween::BasicTween::to(cheek, 1, runtime::vars({{"alpha", 1}, {"delay", 0.5}}));
  }
  return true;
}

// The mask's texture, the foam on the juggler and the developer drags of the face's dirt spot
// and plaster place go with the face.
void Face::releaseSplinterParts() {
  Foam::release(prt.get());
  // The picture is outside the display tree, so Sprite::dispose would not reach its texture.
  if (auto* picture = dynamic_cast<engine::display::Image*>(img.get())) {
    if (picture->texture()) picture->texture()->dispose();
  }
  // The holder exists in the other cases too, with the nose area in it; an empty gallArr shows
  // that initGals placed nothing draggable.
  if (!faceItemsHolder || gallArr.empty()) return;
  auto& drags = tools::utils::DragUtil::state().dragObjects;
  if (!drags) return;
  for (int i = 0; i < faceItemsHolder->numChildren(); ++i) {
    tools::utils::DragUtil::stopDrag(*faceItemsHolder->getChildAt(i));
  }
}

// Cold case.

void Face::createRedface() {
  redface = Pictures::centred("redface");
  redface->setAlpha(0.6);
  redface->setTouchable(false);
  addChild(redface.get());
}

// The field stays set during the fade, so update keeps the flush aligned with the face until it is
// gone. The callback holds a reference to the face, which keeps it alive until the tween ends.
void Face::removeRedface() {
  if (!redface) return;
  tween::BasicTween::to(
      redface, 1, runtime::vars({{"alpha", 0}, {"onComplete", runtime::fn([self = Ref<Face>(this)] {
                                                  // Checked again here because a second call during
                                                  // the fade can start another tween, whose end would
                                                  // find the field already null.
                                                  if (self->redface)
                                                    self->redface->removeFromParent(true);
                                                  self->redface = nullptr;
                                                })}}));
}

void Face::removeFaceRednes() {
  if (!has_temperature) return;
  // Clearing the flag makes this a single fade. The flush stays in the tree at alpha 0, and
  // removeRedface can still take it out later.
  has_temperature = false;
  if (redface) tween::BasicTween::to(redface, 3, runtime::vars({{"alpha", 0}}));
}

void Face::createPerspiration() {
  perspiration = runtime::make<Perspiration>();
  addChild(perspiration.get());
  perspiration->start();
  // Brings the fringe back above the sweat that was just added.
  addChild(plaukaiTop.get());
}

ColdMouth* Face::coldMouthClose() const {
  return dynamic_cast<ColdMouth*>(coldMouth.get());
}

// Swaps the ordinary mouth for the throat close-up. The mouth leaves the tree but stays
// referenced, so newEmotion can still reach it and putMouthBack can return it.
void Face::openMouth() {
  if (!coldMouth) {
    auto close = runtime::make<ColdMouth>();
    Pictures::scale(*close, 0.4);
    coldMouth = close;
  }
  // Picked up again before the last close finished: the mouth stays open.
  Time::clearDelay(runtime::method(this, &Face::putMouthBack));
  newEmotion(Emotions::PURSKIA_I_BURNA, false, 1);
  tween::BasicTween::to(Ref<Face>(this), 0.4,
                        runtime::vars({{"mouthPosY", shell::Setup::values().cold_mouthPos}}));
  addChild(coldMouth.get());
  // Added after the close-up so that the nose is drawn over it.
  addChild(nose.get());
  removeChild(mouth.get());
  coldMouthClose()->open();
}

void Face::closeMouth() {
  ColdMouth* close = coldMouthClose();
  if (!close) return;
  close->close();
  // The swap back waits 0.3 so the closing can show first; openMouth cancels this timer if the
  // mouth is reopened in the meantime, say at 0.2.
  Time::delay(runtime::method(this, &Face::putMouthBack), 0.3);
  newEmotion(Emotions::NEAUTRAL, false, 1);
  tween::BasicTween::to(Ref<Face>(this), 0.2, runtime::vars({{"mouthPosY", 0}}));
  tween::BasicTween::to(Ref<Face>(this), 0.4, runtime::vars({{"hairAddPos", 0}}));
  tween::BasicTween::to(Ref<Face>(this), 0.4, runtime::vars({{"noseAddPos", 0}}));
}

void Face::putMouthBack() {
  addChild(mouth.get());
  newEmotion(Emotions::NEAUTRAL, false, 1);
  // Removed without being disposed, because the next openMouth reuses the same close-up.
  if (coldMouth) removeChild(coldMouth.get());
}

// X-ray case.
void Face::addTears() {
  // Each emitter is tied to its own lid. Neither gets a position here; update sets both, and it
  // tests the left one alone.
  tears_left = runtime::make<Tears>(eyeCover);
  tears_left->setScaleX(-1);
  addChild(tears_left.get());
  tears_right = runtime::make<Tears>(eyeCover2);
  addChild(tears_right.get());
}

void Face::createBites() {
  if (!faceItemsHolder) {
    faceItemsHolder = runtime::make<engine::display::Sprite>();
    addChild(faceItemsHolder.get());
  }
  // x, y, rotation, scale.
  constexpr double kBumps[][4] = {{-64.11, 80.86, 1.9, 1.06}, {5.41, -66.69, -1.34, 1.27}};
  for (const auto& at : kBumps) {
    // The field ends up holding the second bump; the holder has both as children, so both follow
    // the gaze.
    bump = BiteBump::addTo(*faceItemsHolder, at[0], at[1], at[2], at[3]);
  }
  moustache = runtime::make<Moustache>();
  faceItemsHolder->addChild(moustache.get());
  moustache->setX(-35);
  moustache->setY(18);
}

// The dentist case.

void Face::makeToothache() {
  big_cheek = Pictures::image("big_cheek");
  Pictures::scale(*big_cheek, 0.55);
  place(*big_cheek, -142, -40);
  addChild(big_cheek.get());
  // The ordinary cheeks leave the tree but stay referenced, as update still places them.
  removeChild(cheek_left.get());
  removeChild(cheek_right.get());
  addChild(plaukaiTop.get());
  tools::utils::TouchUtil::addTap(*big_cheek, runtime::method(this, &Face::onCheekTap));
  pain = added<props::Pain>(*this);
  place(*pain, -114, 50);
  pain->setRotation(1.03);
}

void Face::onCheekTap() {
  // Taking the tap off first makes the reaction happen once.
  tools::utils::TouchUtil::removeTap(*big_cheek);
  scene::Scene::dentistTable->setState(1);
  dynamic_cast<props::Pain&>(*pain).stop();
  scene::Scene::child->toothClicked = true;
  tools::utils::SoundManager::playSound("D_zandukas_paspaudimas", 1);
  CursorMovement::state().showBlinks = false;
}

void Face::makeBigMouth() {
  auto bigMouth = added<BigMouth>(*this);
  newMouth = bigMouth;
  bigMouth->setY(23);
  Pictures::scale(*bigMouth, 0.59);
  removeChild(mouth.get());
  bigMouth->open();
  runtime::trace("mouthPosY", _mouthPosY);
  runtime::trace("hairAddPos", hairAddPos);
  runtime::trace("noseAddPos", noseAddPos);
  const auto& setup = shell::Setup::values();
  const Ref<Face> self(this);
  tween::BasicTween::to(self, 0.4, runtime::vars({{"mouthPosY", setup.dentist_mouthPos}}));
  tween::BasicTween::to(self, 0.4, runtime::vars({{"hairAddPos", setup.dentist_mohairPos}}));
  tween::BasicTween::to(self, 0.4, runtime::vars({{"noseAddPos", setup.dentist_nosePos}}));
  // The big mouth owns this signal and the face owns the big mouth, so a strong handler would form
  // a cycle that keeps both alive.
  bigMouth->onToothRemove->addOnce(runtime::weakMethod(this, &Face::removeBigScheek));
  setNeutralPosition(Emotions::D_NEUTRALI);
  newEmotion(Emotions::D_NEUTRALI, false, 1);
  // update does not move these areas, so they are shifted by hand: the left eye's goes from (-50,
  // -20) to (-42, -65) and the right eye's to (42, -65). The shift is relative, so a second call
  // would move them again.
  for (auto [area, dx] :
       {std::pair{hit_left_eye.get(), 8.0}, std::pair{hit_right_eye.get(), -8.0}}) {
    area->setY(area->y() - 45);
    area->setX(area->x() + dx);
    area->setRadius(35);
  }
}

// Plays the end of the case on overlapping timers: the cheek fades from 0 to 0.5, the big mouth
// shrinks from 0.5 to 1, the offsets return to 0 from 0.87 to 1.27, and closeBigMouth runs at 1,
// once the shrinking is due to be over.
void Face::removeBigScheek() {
  big_cheek->setAlpha(0.99);
  tween::BasicTween::to(big_cheek, 0.5, runtime::vars({{"alpha", 0}}));
  tween::BasicTween::to(newMouth, 0.5,
                        runtime::vars({{"scaleX", 0.2},
                                       {"scaleY", 0.2},
                                       {"delay", 0.5},
                                       {"ease", tween::easing::Back::easeIn()}}));
  setNeutralPosition(Emotions::NEAUTRAL);
  Time::delay(runtime::method(this, &Face::closeBigMouth), 1);
  const Ref<Face> self(this);
  for (const char* offset : {"mouthPosY", "hairAddPos", "noseAddPos"}) {
    tween::BasicTween::to(self, 0.4, runtime::vars({{offset, 0}, {"delay", 0.87}}));
  }
}

void Face::closeBigMouth() {
  scene::ChildScene::childScene->showFinal();
  addChild(mouth.get());
  newEmotion(Emotions::E_SYPSENA, false, 1);
  // Its emitters and texture go with it.
  if (newMouth) removeChild(newMouth.get(), true);
  // With the field null, update stops placing the disposed mouth.
  newMouth = nullptr;
  _mouthPosY = 0;
}

}  // namespace clinic::patient
