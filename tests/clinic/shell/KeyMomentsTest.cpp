#include <cmath>
#include <string>

#include "clinic/items/RentgenDrag.h"
#include "clinic/scene/Scene.h"
#include "clinic/shell/FristScene.h"
#include "clinic/shell/HomeScene.h"
#include "clinic/shell/Services.h"
#include "testkit/VisitKit.h"

namespace {

using clinic::shell::FristScene;
using clinic::shell::HomeScene;

// Key moments of a run on the fixed step with the kit's seed, held against the pictures kept in
// tests/references/ (README.md, "Reference pictures", says when and how they are renewed).
class KeyMoments : public testkit::VisitTest {
 protected:
  void expectLikeReference(const std::string& name) { screenshot("key-" + name); }
};

TEST_F(KeyMoments, TitleMenuAndFolder) {
  startToTitle();
  runFor(2.5);  // the title has dropped in; Play pulses from then on
  auto& play = *scene<FristScene>()->play;
  runUntil([&] { return std::abs(play.scaleX() - 1) < 1e-4; }, 1.5, "Play at its rest size");
  expectLikeReference("title");
  tap(*scene<FristScene>()->play);
  runUntil([this] { return atMenu(); }, 3, "the menu");
  runFor(1.5);  // the patients have slid in
  expectLikeReference("menu");
  tap(*scene<HomeScene>()->mainButton2);  // the girl
  runFor(2);                              // the folder has slid in
  expectLikeReference("folder");
}

// The finale of the cold case once its tools are on the table: the hands have slid in and clap,
// the stars sparkle.
TEST_F(KeyMoments, Finale) {
  Scene& cold = enterByHook("girl", 3);
  openSuitcase();
  cold.showFinal();
  wait(1.55);
  expectLikeReference("finale");
}

// The parents' gate over the still title: its card, sum and answers are drawn by the window's
// native layer over the game's picture.
TEST_F(KeyMoments, ParentsGate) {
  clinic::shell::Services::install(nullptr);  // the real gate, not the kit's stand-in
  startToTitle();
  runFor(2.5);
  tap(*scene<FristScene>()->forParentsBut);
  runFor(0.5);
  expectLikeReference("gate");
}

// The X-ray screen taken and held over the girl's body: first its switch-on clip, then the
// skeletons drawn through its round window.
TEST_F(KeyMoments, XrayScreenOverTheBody) {
  enterByHook("girl", 2);
  wait(14);  // the screen has come to the table
  dragTip(*testkit::findIn<clinic::items::RentgenDrag>(tablo()),
          C(*clinic::scene::Scene::child->body));
  wait(0.45);  // the switch-on clip plays and is fading out
  expectLikeReference("girl-xray-switching-on");
  wait(1);
  jiggle(1);  // the window follows a move of the finger
  expectLikeReference("girl-xray-over-the-body");
  lift();
}

// The cold case's suitcase as it has opened: its lid and front slanted, the star in its clip.
TEST_F(KeyMoments, SuitcaseOpened) {
  enterByHook("girl", 3);
  openSuitcase();
  expectLikeReference("girl-cold-suitcase");
}

struct CaseMoment {
  int stage;  // in the stage list
  const char* name;
  double seconds;  // after the entry
};

// Each case's first moment after its entry when what the case brings has arrived and the picture
// changes little over a quarter of a second: the patient rests between two idle moves.
constexpr CaseMoment kCaseMoments[] = {{0, "ears", 1.75}, {1, "splinters", 2},  {2, "xray", 3.75},
                                       {3, "cold", 4.5},  {4, "dentist", 0.75}, {5, "honey", 0.5}};

class KeyMomentsOfACase : public KeyMoments, public ::testing::WithParamInterface<CaseMoment> {};

TEST_P(KeyMomentsOfACase, FirstStillMoment) {
  enterByHook("girl", GetParam().stage);
  wait(GetParam().seconds);
  expectLikeReference(std::string("girl-") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Girl, KeyMomentsOfACase, ::testing::ValuesIn(kCaseMoments),
                         [](const ::testing::TestParamInfo<CaseMoment>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
