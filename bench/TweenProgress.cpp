/*
 * Records x of three targets for the next frame to beat.
 */
#include "TweenProgress.h"

namespace bench {

// Holds the list by reference, so it must outlive this object, and reads its first and last
// entries, so it must not be empty.
TweenProgress::TweenProgress(const std::vector<runtime::Ref<Mover>>& movers) : movers_(movers) {
  watch(next_);
}

void TweenProgress::watch(size_t changing) {
  const size_t indices[] = {0, movers_.size() - 1, changing};
  for (size_t i = 0; i < watched_.size(); ++i) watched_[i] = {indices[i], movers_[indices[i]]->x()};
}

bool TweenProgress::allAtEnd() const {
  for (const auto& m : movers_) {
    if (m->x() != kEndX || m->y() != kEndY || m->alpha() != kEndAlpha) return false;
  }
  return true;
}

}  // namespace bench
