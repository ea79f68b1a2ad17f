/*
 * Shows a small sum with six possible answers and reports whether the right one was tapped. The
 * constructor draws the card and wires the buttons; setup stores the two callbacks, picks a
 * question and shuffles its answers onto the buttons. A click reads the number back from the
 * button's label and compares it with the question's correct value, while the close button and the
 * backdrop count as failure.
 */
#include "components/KidLock.h"

#include <cmath>

#include "components/PanelArt.h"
#include "components/ScreenFit.h"
#include "platform/display/StageResize.h"
#include "runtime/core/Conversions.h"
#include "runtime/core/Random.h"

namespace components {

using platform::display::MovieClip;
using platform::display::TextField;
using platform::events::MouseEvent;
using runtime::make;
using runtime::Ref;

namespace {

constexpr uint32_t kButtonColors[] = {0xF9A03F, 0x7BC950, 0x5BC0EB, 0xB07BE8, 0xF25F8E, 0x3CC4B4};

// The unchecked cast and dereference rely on answerButton having added a text field named
// "numberT" to the button.
TextField& numberOf(MovieClip& button) {
  return static_cast<TextField&>(*button.getChildByName("numberT"));
}

}  // namespace

// Each entry holds the text, six choices and the correct value. The correct value has to be among
// the choices, or the question cannot be solved, and there must be a choice for each of the six
// buttons, because setup indexes the answers by button.
KidLock::KidLock()
    : questions{{"5+3=?", {8, 6, 9, 7, 5, 10}, 8},        {"9-4=?", {5, 3, 6, 4, 7, 13}, 5},
                {"14+3=?", {17, 16, 18, 11, 15, 19}, 17}, {"12+13=?", {25, 24, 26, 23, 15, 35}, 25},
                {"11-6=?", {5, 4, 6, 7, 3, 17}, 5},       {"3+4=?", {7, 6, 8, 1, 5, 9}, 7},
                {"8-3=?", {5, 11, 4, 6, 3, 2}, 5}} {
  drawArt();
  for (const Ref<MovieClip>& button : buttons) {
    button->addEventListener(MouseEvent::CLICK, runtime::method(this, &KidLock::onButClick), false,
                             0, true);
    button->addEventListener(MouseEvent::MOUSE_DOWN, runtime::method(this, &KidLock::onButDown),
                             false, 0, true);
    button->addEventListener(MouseEvent::MOUSE_UP, runtime::method(this, &KidLock::onButUp), false,
                             0, true);
  }
  for (platform::display::Sprite* target :
       {closebut.get(), static_cast<platform::display::Sprite*>(bad.get())})
    target->addEventListener(MouseEvent::CLICK, runtime::method(this, &KidLock::onBadClick), false,
                             0, true);
  qtext->setMouseEnabled(false);
  platform::display::StageResize::follow(*this, [this] { center(); });
}

void KidLock::drawArt() {
  bad = PanelArt::backdrop();
  bad->setName("bad");
  addChild(bad);
  auto card = make<platform::display::Sprite>();
  // Small enough for a phone held either way: 360 units is the short side there.
  PanelArt::roundRect(*card, 0xFFFFFF, -174, -174, 348, 348, 26);
  PanelArt::roundRect(*card, PanelArt::PAPER, -170, -170, 340, 340, 22);
  PanelArt::roundRect(*card, PanelArt::SKY, -170, -170, 340, 90, 22);
  // The card is a sibling of the backdrop, added after it, so it covers the middle and a tap on it
  // does not bubble to the backdrop's failure handler.
  addChild(card);
  qtext = PanelArt::label(40, 0xFFFFFF, 260);
  qtext->setName("qtext");
  qtext->setY(-152);
  addChild(qtext);
  for (int i = 0; i < 6; ++i) {
    Ref<MovieClip> button = answerButton(kButtonColors[i]);
    button->setName("but" + std::to_string(i + 1));
    // Fills two rows of three, left to right. For i = 4 the column is 1 and the row is 1, which
    // gives x = -105 + 105 = 0 and y = -5 + 100 = 95.
    button->setX(-105 + (i % 3) * 105);
    button->setY(-5 + (i / 3) * 100);
    addChild(button);
    buttons.push_back(button);
  }
  closebut = PanelArt::closeButton(26);
  closebut->setName("closebut");
  closebut->setX(148);
  closebut->setY(-148);
  addChild(closebut);
}

Ref<MovieClip> KidLock::answerButton(uint32_t color) {
  auto button = make<MovieClip>();
  auto& g = *button->graphics();
  g.beginFill(0xFFFFFF);
  g.drawCircle(0, 0, 44);
  g.endFill();
  g.beginFill(color);
  g.drawCircle(0, 0, 40);
  g.endFill();
  Ref<TextField> number = PanelArt::label(36, 0xFFFFFF, 80);
  number->setName("numberT");
  number->setY(-26);
  button->addChild(number);
  return button;
}

void KidLock::setup(Ref<runtime::Function> correct, Ref<runtime::Function> failed) {
  onCorrect = std::move(correct);
  onFailed = std::move(failed);
  double n = static_cast<double>(questions.size());
  // Taking 0.01 off the count keeps the index in range even for a random value of 1: with 7
  // questions, floor(6.99) is 6. The pointer refers into questions, so that vector must not be
  // resized while a question is showing.
  question = &questions[static_cast<size_t>(std::floor(runtime::Random::next() * (n - 0.01)))];
  qtext->setText(question->question);
  question->answers = randomizeArray(question->answers);
  for (size_t k = 0; k < buttons.size(); ++k)
    numberOf(*buttons[k]).setText(runtime::numberToString(question->answers[k]));
}

void KidLock::center() {
  ScreenFit::center(*this, *bad);
}

// Moves randomly chosen elements across until none are left, so the argument ends up empty; setup
// assigns the result back to the same field to refill it. The random value has to stay below 1, or
// the index would equal the size.
std::vector<double> KidLock::randomizeArray(std::vector<double>& array) {
  std::vector<double> shuffled;
  while (!array.empty()) {
    auto at = static_cast<size_t>(
        std::floor(static_cast<double>(array.size()) * runtime::Random::next()));
    shuffled.push_back(array[at]);
    array.erase(array.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return shuffled;
}

void KidLock::onButClick(MouseEvent* e) {
  auto* button = dynamic_cast<MovieClip*>(e->currentTarget().get());
  // Text that is not a number becomes NaN, which equals nothing and so counts as a wrong answer.
  double picked = runtime::Value(numberOf(*button).text()).toNumber();
  // Before any `setup` there is no question to answer: a tap counts as a wrong answer.
  Ref<runtime::Function> callback = question && picked == question->correct ? onCorrect : onFailed;
  // Nothing here closes the lock or disables the buttons, so each further tap calls a callback
  // again until the owner acts.
  if (callback) (*callback)();
}

void KidLock::onBadClick(MouseEvent*) {
  if (onFailed) (*onFailed)();
}

void KidLock::onButDown(MouseEvent* e) {
  auto* button = dynamic_cast<MovieClip*>(e->currentTarget().get());
  button->setScaleX(0.95);
  button->setScaleY(0.95);
}

void KidLock::onButUp(MouseEvent* e) {
  auto* button = dynamic_cast<MovieClip*>(e->currentTarget().get());
  button->setScaleX(1);
  button->setScaleY(1);
}

}  // namespace components
