#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "testkit/VisitKit.h"

namespace testkit {

// Plays a whole case as the girl's player would: each treatment step in turn by touches, until
// the visit ends by itself and the menu shows. Positions come from the objects, as in the kit.
class CaseTest : public VisitTest {
 protected:
  // Plays the case on show, `index` of the stage list, to its end.
  void playToTheEnd(int index);

  // What the visits played to their end made, by what it is: each scene, its table and patient
  // and every tool its table handed out.
  std::vector<std::pair<std::string, runtime::WeakRef<runtime::Object>>> visits;

  // Stage indices: the dentist's case, and the honey case, which has no tile in the folder.
  static constexpr int kDentist = 4, kHoney = 5;

 private:
  void ear();
  void splinters();
  void rentgen();
  void cold();
  void dentist();
  void honey();

  // Opens the suitcase and remembers the tools on the table.
  void handOut();
  // Adds `object` to `visits` once, named by its class and the case.
  void remember(runtime::Object& object);
  void rememberTools();
  int case_ = -1;

  // With the finger down on `tool`, one move that puts its tip on `target`.
  void tipTo(Tool& tool, const XY& target);
  // A point of `object` inside the visible screen where `hits` holds.
  XY onScreen(Object& object, const std::function<bool(const Point&)>& hits);
  bool visible(const XY& p);
};

}  // namespace testkit
