/*
 * Input passes through a queue: enqueue, enqueueMouseLeftStage and the Ctrl handling add samples
 * at the front, and advanceTime takes them from the back, turns them into touches in
 * currentTouches_ and hands each batch to processTouches for hit testing and dispatch. An
 * interruption bypasses the queue and calls processTouches directly. lastTaps_ outlives the
 * touches, so that tap counts can build up over separate touches, timed by elapsedTime_. The
 * constructor attaches the keyboard and application listeners, and dispose detaches them.
 */
#include "engine/core/TouchProcessor.h"

#include <algorithm>

#include "engine/core/TouchMarker.h"
#include "engine/display/Stage.h"
#include "engine/events/KeyboardEvent.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "platform/app/Application.h"
#include "platform/events/Event.h"

namespace engine::core {

using events::KeyboardEvent;
using events::Touch;
using events::TouchPhase;
using runtime::Ref;

RUNTIME_DEFINE_CLASS(TouchProcessor, "engine.core::TouchProcessor",
                     c.accessor("simulateMultitouch", &TouchProcessor::simulateMultitouch,
                                &TouchProcessor::setSimulateMultitouch)
                         .accessor("multitapTime", &TouchProcessor::multitapTime,
                                   &TouchProcessor::setMultitapTime)
                         .accessor("multitapDistance", &TouchProcessor::multitapDistance,
                                   &TouchProcessor::setMultitapDistance)
                         .accessor("root", &TouchProcessor::root, &TouchProcessor::setRoot)
                         .accessor("stage", &TouchProcessor::stage)
                         .method("advanceTime", &TouchProcessor::advanceTime)
                         .method("dispose", &TouchProcessor::dispose))

namespace {

constexpr uint32_t kCommandKey = 15;
constexpr uint32_t kShiftKey = 16;
constexpr uint32_t kCtrlKey = 17;
constexpr int kMouseID = 0;
constexpr int kMockID = 1;

}  // namespace

TouchProcessor::TouchProcessor(display::Stage* stage)
    : currentTouches_(std::make_shared<TouchList>()), stage_(stage), root_(stage) {
  // Checked before the stage is first used below, so a null stage raises a null-reference error
  // and no listener is added.
  if (!stage) runtime::throwNullReference();
  // Weak: the stage must not keep its processor alive.
  auto onKeyListener = runtime::method(this, &TouchProcessor::onKey)->weakBinding();
  stage_->addEventListener(KeyboardEvent::KEY_DOWN, onKeyListener);
  stage_->addEventListener(KeyboardEvent::KEY_UP, onKeyListener);
  monitorInterruptions(true);
}

void TouchProcessor::dispose() {
  monitorInterruptions(false);
  auto onKeyListener = runtime::method(this, &TouchProcessor::onKey);
  stage_->removeEventListener(KeyboardEvent::KEY_DOWN, onKeyListener);
  stage_->removeEventListener(KeyboardEvent::KEY_UP, onKeyListener);
  if (touchMarker_) touchMarker_->dispose();
}

void TouchProcessor::advanceTime(double passedTime) {
  // The clock advances even when nothing is queued, so taps expire on idle frames too. All samples
  // drained in one call get the same timestamp.
  elapsedTime_ += passedTime;
  dropOldTaps();
  // A BEGAN and an ENDED of the same finger that arrive between two frames take two passes, so
  // listeners see both phases instead of only the last.
  while (!queue_.empty()) {
    updatedTouches_.clear();
    // Runs before the pass's samples are applied: a touch that gets a new sample has its phase
    // overwritten below, and one that gets none is reported as stationary.
    for (const auto& touch : *currentTouches_) {
      if (touch->phase() == TouchPhase::BEGAN || touch->phase() == TouchPhase::MOVED)
        touch->setPhase(TouchPhase::STATIONARY);
    }
    // One record per ID and pass: the first repeated ID waits, and everything newer with it.
    while (!queue_.empty() && !containsTouchWithID(updatedTouches_, queue_.back().id)) {
      const TouchData data = queue_.back();
      queue_.pop_back();
      updatedTouches_.push_back(createOrUpdateTouch(data));
    }
    processTouches(updatedTouches_, shiftDown_, ctrlDown_);
    // Ended touches go only after processTouches, because the event shares this list and listeners
    // must still find them in it.
    std::erase_if(*currentTouches_,
                  [](const Ref<Touch>& touch) { return touch->phase() == TouchPhase::ENDED; });
    updatedTouches_.clear();
  }
}

void TouchProcessor::dropOldTaps() {
  // The comparison is strict: with the default of 0.3, a tap is kept at an age of exactly 0.3 and
  // dropped beyond it.
  std::erase_if(lastTaps_, [this](const Ref<Touch>& tap) {
    return elapsedTime_ - tap->timestamp() > multitapTime_;
  });
}

void TouchProcessor::processTouches(const TouchList& touches, bool shiftDown, bool ctrlDown) {
  hoveringTouchData_.clear();
  auto event = runtime::make<events::TouchEvent>(events::TouchEvent::TOUCH, currentTouches_,
                                                 shiftDown, ctrlDown);
  // By index: listeners run inside this pass and may reach the processor again.
  for (size_t i = 0; i < touches.size(); ++i) {
    const Ref<Touch> touch = touches[i];
    const bool hover = touch->phase() == TouchPhase::HOVER;
    // The old target and chain are saved before the hit test below replaces them. A hovering touch
    // without a target has nothing to leave and is skipped.
    if (hover && touch->target()) {
      hoveringTouchData_.push_back(
          {touch, Ref<display::DisplayObject>(touch->target()), touch->bubbleChain()});
    }
    // Touches in the other phases keep the target found when they began, so a drag goes on
    // reporting to its first object even after leaving it.
    if (hover || touch->phase() == TouchPhase::BEGAN) {
      helperPoint_.setTo(touch->globalX(), touch->globalY());
      touch->setTarget(root_->hitTest(helperPoint_, true));
    }
  }
  // The objects the mouse has just left hear of it through their old chain.
  for (size_t i = 0; i < hoveringTouchData_.size(); ++i) {
    // The entry is copied because a listener that re-enters this method would clear the vector
    // during the dispatch.
    const HoverData data = hoveringTouchData_[i];
    if (data.touch->target() != data.target.get()) event->dispatch(data.bubbleChain);
  }
  for (size_t i = 0; i < touches.size(); ++i) Ref<Touch>(touches[i])->dispatchEvent(*event);
}

void TouchProcessor::enqueue(int touchID, const std::string& phase, double globalX, double globalY,
                             double pressure, double width, double height) {
  queue_.push_front({touchID, phase, globalX, globalY, pressure, width, height});
  // The simulated finger does what the mouse does, at the mirrored point.
  if (ctrlDown_ && touchMarker_ && touchID == kMouseID) {
    // The marker moves first, since the mock sample reads its position. Without Shift the centre
    // stays and the two fingers move in opposite directions; with Shift the centre follows and
    // they move in parallel. Queued right behind the mouse sample, the mock sample normally shares
    // its pass.
    touchMarker_->moveMarker(globalX, globalY, shiftDown_);
    queue_.push_front(
        {kMockID, phase, touchMarker_->mockX(), touchMarker_->mockY(), 1.0, 1.0, 1.0});
  }
}

void TouchProcessor::enqueueMouseLeftStage() {
  Touch* mouse = getCurrentTouch(kMouseID);
  if (!mouse || mouse->phase() != TouchPhase::HOVER) return;
  const double width = stage_->stageWidth(), height = stage_->stageHeight();
  const double x = mouse->globalX(), y = mouse->globalY();
  const double left = x, right = width - x, top = y, bottom = height - y;
  // On a 320 by 480 stage a mouse at (300, 200) has distances 300, 20, 200 and 280, so it leaves
  // on the right at (321, 200). On a tie the first match wins, in the order left, right, top,
  // bottom.
  const double nearest = std::min({left, right, top, bottom});
  double exitX = x, exitY = y;
  if (nearest == left)
    exitX = -1;
  else if (nearest == right)
    exitX = width + 1;
  else if (nearest == top)
    exitY = -1;
  else
    exitY = height + 1;
  enqueue(kMouseID, TouchPhase::HOVER, exitX, exitY);
}

Ref<Touch> TouchProcessor::createOrUpdateTouch(const TouchData& data) {
  Ref<Touch> touch(getCurrentTouch(data.id));
  // An ID keeps its Touch object from sample to sample, so target and tap count carry over until
  // the touch ends.
  if (!touch) {
    touch = runtime::make<Touch>(data.id);
    addCurrentTouch(touch);
  }
  touch->setGlobalX(data.globalX);
  touch->setGlobalY(data.globalY);
  touch->setPhase(data.phase);
  touch->setTimestamp(elapsedTime_);
  touch->setPressure(data.pressure);
  touch->setWidth(data.width);
  touch->setHeight(data.height);
  // Comes after position and timestamp are set, because the tap count compares the position and
  // stores a clone of the touch with both.
  if (data.phase == TouchPhase::BEGAN) updateTapCount(*touch);
  return touch;
}

void TouchProcessor::updateTapCount(Touch& touch) {
  // Comparing squares avoids a square root. With the default of 25 the limit is 625, so an offset
  // of (15, 20) just counts, as 225 + 400 = 625.
  const double limit = multitapDistance_ * multitapDistance_;
  // The first tap near enough counts, not the nearest.
  auto nearby = std::find_if(lastTaps_.begin(), lastTaps_.end(), [&](const Ref<Touch>& tap) {
    const double dx = tap->globalX() - touch.globalX(), dy = tap->globalY() - touch.globalY();
    return dx * dx + dy * dy <= limit;
  });
  // The new tap takes the place of the one it continues. A third tap is therefore timed and
  // measured against the second, not the first, and gets the count 3.
  if (nearby != lastTaps_.end()) {
    touch.setTapCount((*nearby)->tapCount() + 1);
    lastTaps_.erase(nearby);
  } else {
    touch.setTapCount(1);
  }
  // A clone is stored because later samples go on changing the live touch, while the next tap must
  // be compared with where and when this one began.
  lastTaps_.push_back(touch.clone());
}

void TouchProcessor::addCurrentTouch(const Ref<Touch>& touch) {
  std::erase_if(*currentTouches_,
                [&](const Ref<Touch>& current) { return current->id() == touch->id(); });
  currentTouches_->push_back(touch);
}

// The pointer is borrowed from currentTouches_, which owns the touch; null means that no touch
// with this ID is active.
Touch* TouchProcessor::getCurrentTouch(int touchID) const {
  for (const auto& touch : *currentTouches_) {
    if (touch->id() == touchID) return touch.get();
  }
  return nullptr;
}

bool TouchProcessor::containsTouchWithID(const TouchList& touches, int touchID) {
  return std::any_of(touches.begin(), touches.end(),
                     [touchID](const Ref<Touch>& touch) { return touch->id() == touchID; });
}

bool TouchProcessor::simulateMultitouch() const {
  return touchMarker_ != nullptr;
}

void TouchProcessor::setSimulateMultitouch(bool value) {
  // The marker's existence is the flag itself, so setting the same value again neither makes a
  // second marker nor removes a missing one.
  if (value == simulateMultitouch()) return;
  if (value) {
    touchMarker_ = runtime::make<TouchMarker>();
    touchMarker_->setVisible(false);
    stage_->addChild(touchMarker_.get());
  } else {
    touchMarker_->removeFromParent(true);
    touchMarker_ = nullptr;
  }
}

void TouchProcessor::setRoot(display::DisplayObject* value) {
  root_ = Ref<display::DisplayObject>(value);
}

void TouchProcessor::onKey(KeyboardEvent* event) {
  if (!event) return;
  const bool down = event->type() == KeyboardEvent::KEY_DOWN;
  if (event->keyCode() == kCtrlKey || event->keyCode() == kCommandKey) {
    const bool wasDown = ctrlDown_;
    ctrlDown_ = down;
    // Acting only on a real change keeps repeated key-down events of a held key from queueing the
    // second finger again.
    if (touchMarker_ && wasDown != ctrlDown_) onCtrlChanged(wasDown);
  } else if (event->keyCode() == kShiftKey) {
    shiftDown_ = down;
  }
}

void TouchProcessor::onCtrlChanged(bool wasDown) {
  touchMarker_->setVisible(ctrlDown_);
  // The centre is set before the marker is moved, as the mock position depends on both. On a 320
  // by 480 stage the centre is (160, 240), so a mouse at (100, 200) puts the mock at (220, 280).
  touchMarker_->moveCenter(stage_->stageWidth() / 2.0, stage_->stageHeight() / 2.0);
  Touch* mouse = getCurrentTouch(kMouseID);
  Touch* mock = getCurrentTouch(kMockID);
  if (mouse) touchMarker_->moveMarker(mouse->globalX(), mouse->globalY());
  // Releasing the key ends the mock touch where it last was, even if it was only hovering. It is
  // queued like other input and delivered by the next advanceTime.
  if (wasDown && mock && mock->phase() != TouchPhase::ENDED) {
    queue_.push_front(
        {kMockID, TouchPhase::ENDED, mock->globalX(), mock->globalY(), 1.0, 1.0, 1.0});
  } else if (ctrlDown_ && mouse) {
    // Pressing Ctrl while the button is down puts the second finger down at once.
    const bool up = mouse->phase() == TouchPhase::HOVER || mouse->phase() == TouchPhase::ENDED;
    queue_.push_front({kMockID, up ? TouchPhase::HOVER : TouchPhase::BEGAN, touchMarker_->mockX(),
                       touchMarker_->mockY(), 1.0, 1.0, 1.0});
  }
}

void TouchProcessor::monitorInterruptions(bool enable) {
  auto& application = platform::app::Application::instance();
  auto listener = runtime::method(this, &TouchProcessor::onInterruption);
  if (enable)
    application.addEventListener(platform::events::Event::DEACTIVATE, listener->weakBinding(),
                                 false, 0, true);
  else
    application.removeEventListener(platform::events::Event::DEACTIVATE, listener);
}

void TouchProcessor::onInterruption(const Ref<platform::events::Event>&) {
  // Touches that are down end at once, without waiting for advanceTime. Hovering ones keep their
  // phase but are delivered in the same pass.
  if (!currentTouches_->empty()) {
    for (const auto& touch : *currentTouches_) {
      const std::string& phase = touch->phase();
      if (phase == TouchPhase::BEGAN || phase == TouchPhase::MOVED ||
          phase == TouchPhase::STATIONARY)
        touch->setPhase(TouchPhase::ENDED);
    }
    processTouches(*currentTouches_, shiftDown_, ctrlDown_);
  }
  // This drops the hovering touches as well, so the next sample of any ID starts with a new Touch.
  currentTouches_->clear();
}

}  // namespace engine::core
