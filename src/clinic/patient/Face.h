#pragma once

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "clinic/patient/BiteBump.h"
#include "clinic/patient/ColdMouth.h"
#include "clinic/patient/Ear.h"
#include "clinic/patient/EyeBall.h"
#include "clinic/patient/EyeBrows.h"
#include "clinic/patient/EyeCovers.h"
#include "clinic/patient/Galls.h"
#include "clinic/patient/Moustache.h"
#include "clinic/patient/Mouth.h"
#include "clinic/patient/Nose.h"
#include "clinic/patient/Perspiration.h"
#include "clinic/patient/Tears.h"
#include "clinic/patient/props/Kerchief.h"
#include "clinic/scene/ICursorMoveable.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/extensions/PexParticleSystem.h"
#include "tools/display/HitArea.h"
#include "tools/display/ParticleSystem.h"

namespace clinic::patient {

// The patient's head: ears, face, eyes, lids, brows, nose, cheeks, mouth and fringe, with the
// hit areas the tools are tested against. It shows one expression at a time and follows the
// gaze with a little parallax.
class Face : public engine::display::Sprite, public scene::ICursorMoveable {
  RUNTIME_CLASS
 public:
  // The compiled-in particle document of the sneeze's spray.
  static const char* const SeawaterParticleConfig;
  static constexpr const char* THANK_YOU = "eSypsosiPoVeiksmo";

  Face();
  // Leaves the idle behaviour and cancels a pending return to neutral.
  void dispose() override;

  // The ear case's two sick-ear close-ups in place of the ordinary ears.
  void makeRedEars();
  // Whether a sick ear is still red; false outside the ear case.
  bool sick_ears() const;
  void makeSad() {}
  void sneeze();
  void cough() {}
  void update(const platform::geom::Point& newPosition) override;
  // Every label reaches the mouth, lids and brows; a label none of them knows shows their
  // neutral look.
  void newEmotion(const std::string& emotion, bool returnToNeutral = false, double time = 1,
                  const std::string& sound = "");
  void endThakyou() { isThankyou = false; }
  void returnToNeutral();
  void chageCovers(const std::string& covers);
  // One healing step of the red eyelid on `side` ("left" or "right"); nothing for another side.
  std::optional<EyeCovers::HealStep> heallEye(const std::string& side);
  void moveMouth();
  void blink();
  void completeFinalEmotion();
  void toNeutral();
  bool redEyeballs() const { return eyeball_left->rednessOn || eyeball_right->rednessOn; }
  bool redeyes() const { return eyeCover->redEyes || eyeCover2->redEyes; }
  bool tears() const { return eyeCover->tearsOn || eyeCover2->tearsOn; }
  double nosePosY() const { return _nosePosY; }
  void setNosePosY(double value) { _nosePosY = value; }
  double mouthPosY() const { return _mouthPosY; }
  void setMouthPosY(double value) { _mouthPosY = value; }
  const std::string& neutralPosition() const { return _neutralPosition; }
  // Shows the new neutral label at once.
  void setNeutralPosition(const std::string& value);
  // The spray's pixel test, `point` in the face's coordinates. Only the splinter set-up gives
  // the face a picture to test and foam to spray; without it no point hits and there is nothing
  // to stop.
  bool hit(const platform::geom::Point& point);
  void stop();

  // X-ray case: tear emitters under both eyes, kept in place by `update`.
  void addTears();

  bool lockedEmotion = false;
  bool isThankyou = false;
  runtime::Ref<EyeBall> eyeball_left;
  runtime::Ref<EyeBall> eyeball_right;
  runtime::Ref<engine::display::Image> face;
  runtime::Ref<Nose> nose;
  runtime::Ref<Mouth> mouth;
  runtime::Ref<EyeCovers> eyeCover;
  runtime::Ref<EyeCovers> eyeCover2;
  std::string _neutralPosition = "EmotionNeutral";
  runtime::Ref<EyeBrows> eyeBrow;
  runtime::Ref<engine::display::Image> cheek_left;
  runtime::Ref<engine::display::Image> cheek_right;
  runtime::Ref<engine::display::Sprite> plaukaiTop;
  runtime::Ref<Tears> tears_left;
  runtime::Ref<Tears> tears_right;
  runtime::Ref<tools::display::HitArea> hit_left_cheek, hit_right_cheek, hit_right_eye,
      hit_left_eye, hitArea2, hitArea1, hit_nose, hit_nose_drops;
  std::string currentEmotion;
  runtime::Ref<engine::extensions::PexParticleSystem> sneezeParticle;
  runtime::Ref<Ear> ear_left;
  runtime::Ref<Ear> ear_right;
  runtime::Ref<engine::display::Sprite> faceItemsHolder;
  runtime::Ref<Perspiration> perspiration;
  // Marks and close-ups the cases add; the face keeps them in place as the gaze moves.
  runtime::Ref<engine::display::DisplayObject> redface, big_cheek, pain, helmet, coldMouth,
      newMouth, ausis_sick_left, ausis_sick_right, noseMicrobes1, noseMicrobes2, img;
  double scale = 1.1;
  double _nosePosY = 0;
  double _mouthPosY = 0;
  double eyy = std::numeric_limits<double>::quiet_NaN();
  double eyx = std::numeric_limits<double>::quiet_NaN();
  double hairAddPos = 0;
  double noseAddPos = 0;

  // The splinters case: the helmet with its sticks, the dirt spot and plaster place on the face,
  // and the spray's foam with the face's mask.
  void addHelmet();
  void initGals();
  void drawFoam(const platform::geom::Point& point);
  bool addRedCheeks();
  std::vector<Galls::Record> gallArr;
  runtime::Ref<tools::display::ParticleSystem> prt;
  runtime::Ref<platform::display::BitmapData> bdata;
  bool cheekswhite = false;
  // The bee-sting case: two bite bumps and the honey moustache on the face.
  void createBites();
  runtime::Ref<BiteBump> bump;
  runtime::Ref<Moustache> moustache;
  // A kerchief the dentist table's first step waits for; no case puts one on.
  runtime::Ref<props::Kerchief> kerchief;

  // Cold case: the fever flush, the sweat and the open-throat close-up.
  void createRedface();
  // Fades the flush out; a second call finds none and does nothing.
  void removeRedface();
  // A slower fade of the flush, only while the patient `has_temperature`.
  void removeFaceRednes();
  bool has_temperature = false;
  void createPerspiration();
  // Shows the throat close-up with its bacteria in place of the mouth; built on first use.
  void openMouth();
  void closeMouth();
  // The throat close-up once it has been opened; null before.
  ColdMouth* coldMouthClose() const;

  // The dentist case: the swollen cheek with its pain flashes and its tap, the open mouth, and
  // the end of the case once the bad tooth is out.
  void makeToothache();
  void makeBigMouth();
  void removeBigScheek();

 private:
  void putMouthBack();
  void onCheekTap();
  void closeBigMouth();

  runtime::Ref<tools::display::HitArea> hitArea(const char* name, double scale, double x, double y);
  void addHitAreas();
  void placeMarks();
  void startSneezeSpray();
  void releaseSplinterParts();
};

}  // namespace clinic::patient
