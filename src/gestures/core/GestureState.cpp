/*
 * Builds the fixed graph of gesture states and answers whether one state may follow another. Each
 * public accessor reads one shared table, built on the first call and kept until the program ends.
 * Every state holds a list of its permitted successors, and canTransitionTo searches that list by
 * address. A gesture thus moves from IDLE to POSSIBLE, then through recognition or failure, and
 * every end state leads back to IDLE.
 */
#include "gestures/core/GestureState.h"

#include <algorithm>
#include <cctype>

namespace gestures::core {

struct GestureState::Table {
  runtime::Ref<GestureState> idle, possible, recognized, began, changed, ended, cancelled, failed;
};

const GestureState::Table& GestureState::table() {
  // All eight states must exist before they are linked, because the links form cycles. The
  // function-local static makes this run once, even if threads race for the first call.
  static const Table t = [] {
    auto state = [](const char* name, bool end) {
      return runtime::adopt(new GestureState(name, end));
    };
    Table s{state("IDLE", false),     state("POSSIBLE", false), state("RECOGNIZED", true),
            state("BEGAN", false),    state("CHANGED", false),  state("ENDED", true),
            state("CANCELLED", true), state("FAILED", true)};
    s.idle->setValidNextStates({s.possible.get()});
    s.possible->setValidNextStates({s.recognized.get(), s.began.get(), s.failed.get()});
    s.recognized->setValidNextStates({s.idle.get()});
    s.began->setValidNextStates({s.changed.get(), s.ended.get(), s.cancelled.get()});
    // CHANGED is the one state that may follow itself, so a continuing gesture can report many
    // changes in a row.
    s.changed->setValidNextStates({s.changed.get(), s.ended.get(), s.cancelled.get()});
    s.ended->setValidNextStates({s.idle.get()});
    s.cancelled->setValidNextStates({s.idle.get()});
    s.failed->setValidNextStates({s.idle.get()});
    return s;
  }();
  return t;
}

GestureState* GestureState::IDLE() {
  return table().idle.get();
}
GestureState* GestureState::POSSIBLE() {
  return table().possible.get();
}
GestureState* GestureState::RECOGNIZED() {
  return table().recognized.get();
}
GestureState* GestureState::BEGAN() {
  return table().began.get();
}
GestureState* GestureState::CHANGED() {
  return table().changed.get();
}
GestureState* GestureState::ENDED() {
  return table().ended.get();
}
GestureState* GestureState::CANCELLED() {
  return table().cancelled.get();
}
GestureState* GestureState::FAILED() {
  return table().failed.get();
}

GestureState::GestureState(const std::string& constantName, bool isEndState)
    : name_("GestureState." + constantName), isEndState_(isEndState) {
  // For "POSSIBLE" this leaves "OSSIBLE", which becomes "ossible" and gives "gesturePossible". An
  // empty name would throw here.
  std::string lower = constantName.substr(1);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  eventType_ = "gesture" + constantName.substr(0, 1) + lower;
}

// Appends to the list and does not replace it.
void GestureState::setValidNextStates(std::initializer_list<const GestureState*> states) {
  validTransitionStateMap_.insert(validTransitionStateMap_.end(), states);
}

bool GestureState::canTransitionTo(const GestureState* state) const {
  return std::find(validTransitionStateMap_.begin(), validTransitionStateMap_.end(), state) !=
         validTransitionStateMap_.end();
}

RUNTIME_DEFINE_CLASS(GestureState, "gestures.core::GestureState", c.base<runtime::Object>())

}  // namespace gestures::core
