/*
 * Maps an expression label to a pose for each brow and glides both brows there together. The poses
 * sit in a constant table that rowOf searches from the top, and newEmotion applies the row it
 * finds. Coordinates in the table are in this sprite's own space, before its scale of 0.6: an x of
 * 94 lies 56.4 from the sprite's origin in the parent.
 */
#include "clinic/patient/EyeBrows.h"

#include <initializer_list>

#include "clinic/patient/Pictures.h"
#include "tween/BasicTween.h"

namespace clinic::patient {

using engine::display::MovieClip;
using runtime::Ref;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(EyeBrows, "clinic.patient::EyeBrows", c.base<engine::display::Sprite>())

namespace {

struct Pose {
  double rotation, x, y, frame;
};
struct Row {
  // The list does not own its strings' array, so a row must be built in place with static
  // lifetime, as the table and the fallback row are.
  std::initializer_list<const char*> labels;
  Pose left, right;
  bool moves = true;
};

constexpr Pose kNeutralLeft{-0.15, -94, -5, 0}, kNeutralRight{0.15, 94, -5, 0};

const Row kRows[] = {
    {{"liudna", "adsidusta", "eGeria"}, {-0.43, -74, 5, 12}, {0.43, 74, 5, 12}},
    {{"EmotionNeutral"}, kNeutralLeft, kNeutralRight},
    {{"D_LINKSMA", "syosena_nustebusi"}, {-0.53, -94, -5, 14}, {0.55, 89, -17, 0}},
    {{"eKrapstoAusiK"}, {-0.23, -74, 5, 12}, {0.55, 89, -17, 0}},
    {{"N_Pradine_dantys", "eKrapstoAusiD"}, {-0.55, -89, -17, 0}, {0.23, 74, 5, 12}},
    {{"DEmotionNeutral", "suglumus"}, {-0.41, -92, -7, 0}, {0.41, 92, -7, 0}},
    {{"eSypsena"}, {-0.33, -101, 16.84, 0}, {0.33, 101, 16.84, 0}},
    {{"eLiudnaAusys", "eValoAusis", "eSypsosi2", "eSypsosi", "eSypsosiPoVeiksmo", "eNustebusi",
      "eNustebusiTeigiamai"},
     {-0.34, -88, -17, 0},
     {0.34, 88, -17, 0}},
    {{"eJaustukasEue"}, {-0.39, -90, -7.4, 14}, {0.31, 86, -4.93, 0}},
    {{"eJaustukasOi"}, {-0.39, -90, 3.56, 14}, {0.06, 88, 4.93, 0}},
    {{"eJaustukasUps"}, {-0.48, -89, 0, 0}, {0.7, 92, 2.19, 14}},
    {{"eJaustukasAuch"}, {-0.34, -88, -17, 0}, {0.34, 88, -17, 0}},
    {{"eLiudnaCry", " N_Pradine_liudna_brown"}, {-0.3, -90, -10, 3}, {0.3, 90, -10, 3}},
    {{"eLiudnaCry2", "N_Pradine_liudna"}, {-0.3, -85, 20, 12}, {0.3, 85, 20, 12}},
    {{"eGreziaDanti"}, {}, {}, false},
    {{"eNoUzsimerkusi", "eUzsimerkusi", "N_Purskia_i_nosi", "N_Grezia_danti", "eNo"},
     {-0.3, -85, 20, 14},
     {0.3, 85, 20, 14}},
};

const Row& rowOf(const std::string& type) {
  for (const Row& row : kRows)
    for (const char* label : row.labels)
      if (type == label) return row;
  // A label without a row gets the same pose as EmotionNeutral. The row is static because a
  // reference to it is returned.
  static const Row other{{}, kNeutralLeft, kNeutralRight};
  return other;
}

void glide(const Ref<MovieClip>& brow, const Pose& pose) {
  // The frame is tweened with the position, so the brow passes through the shapes in between: from
  // frame 0 to 12 it shows frame 6 when half of the change is done.
  BasicTween::to(brow, 0.3,
                 runtime::vars({{"rotation", pose.rotation},
                                {"x", pose.x},
                                {"y", pose.y},
                                {"currentFrame", pose.frame}}));
}

}  // namespace

EyeBrows::EyeBrows() {
  ani = brow(1.1, -94);
  anir = brow(-1.1, 94);
  Pictures::scale(*this, 0.6);
}

Ref<MovieClip> EyeBrows::brow(double scaleX, double x) {
  auto clip = Pictures::clip("eyebrow", 12);
  addChild(clip.get());
  // The scale has to come before the pivot: width() and height() then include the 1.1, so a brow
  // drawn 100 wide gets its pivot at 55 instead of 50. The x and y of the poses are measured to
  // that point.
  clip->setScaleX(scaleX);
  clip->setScaleY(1.1);
  // The pivot is read after the scale, as the brows were laid out that way.
  clip->setPivotX(clip->width() / 2);
  clip->setPivotY(clip->height() / 2);
  clip->setX(x);
  return clip;
}

void EyeBrows::newEmotion(const std::string& type) {
  BasicTween::killTweensOf(ani);
  const Row& row = rowOf(type);
  // A row that does not move keeps the brows where they are, and its empty poses are never used.
  if (!row.moves) return;
  glide(ani, row.left);
  glide(anir, row.right);
}

}  // namespace clinic::patient
