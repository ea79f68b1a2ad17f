/*
 * Builds a timeline of 138 frames from three parts: the face from frame 1, the ball from 60 and
 * the heart from 90. Scripts on chosen frames steer the face's own timeline by label, and the last
 * one stops this movie.
 */
#include "clinic/shell/Intro_3.h"

#include "clinic/shell/LaunchArt.h"

namespace clinic::shell {

RUNTIME_DEFINE_CLASS(Intro_3, "clinic.shell::Intro_3", c.base<platform::display::MovieClip>())

Intro_3::Intro_3() : MovieClip(138) {
  clown = runtime::make<introKlounascopy_4>();
  clown->setName("clown");
  clown->setX(LaunchArt::kWidth / 2.0);
  clown->setY(430);
  auto ball = runtime::make<introBall_18>();
  ball->setX(130);
  ball->setY(830);
  auto heart = runtime::make<introPlay2_19>();
  heart->setX(LaunchArt::kWidth / 2.0);
  heart->setY(720);
  setKeyframe(1, {clown});
  // The ball drops in while the doctor looks; the heart comes with the smile.
  setKeyframe(60, {clown, ball});
  setKeyframe(90, {clown, ball, heart});
  struct Script {
    int frame;
    void (*action)(Intro_3&);
  } scripts[] = {
      {9, [](Intro_3& i) { i.clown->gotoAndPlay("eyes"); }},
      {66, [](Intro_3& i) { i.clown->gotoAndStop("after"); }},
      {80, [](Intro_3& i) { i.clown->gotoAndStop("fall"); }},
      {90, [](Intro_3& i) { i.clown->gotoAndPlay("smile"); }},
      {138, [](Intro_3& i) { i.stop(); }},
  };
  for (const Script& s : scripts) {
    // Script indices count from 0 while the table counts frames from 1, so the entry for frame 138
    // is registered at 137.
    addFrameScript(s.frame - 1, runtime::fn([this, action = s.action] { action(*this); }));
  }
}

}  // namespace clinic::shell
