/*
 * Keeps undo and redo stacks of editor snapshots; each new step clears redo, and each undo or redo
 * moves the current state onto the other stack.
 */
#include "history.h"

namespace kve {

void History::record(EditorSnapshot before) {
  undo_.push_back(std::move(before));
  // Past 500 steps the oldest is dropped.
  if (undo_.size() > kSteps) undo_.pop_front();
  redo_.clear();
}

std::optional<EditorSnapshot> History::undo(EditorSnapshot now) {
  if (undo_.empty()) return std::nullopt;
  EditorSnapshot back = std::move(undo_.back());
  undo_.pop_back();
  redo_.push_back(std::move(now));
  return back;
}

std::optional<EditorSnapshot> History::redo(EditorSnapshot now) {
  if (redo_.empty()) return std::nullopt;
  EditorSnapshot forth = std::move(redo_.back());
  redo_.pop_back();
  undo_.push_back(std::move(now));
  return forth;
}

void History::clear() {
  undo_.clear();
  redo_.clear();
  lastImage_.reset();
}

std::shared_ptr<const CharacterImage> History::share(const CharacterImage& image) {
  // Only the latest image is compared, so only consecutive equal images share one copy.
  if (!lastImage_ || lastImage_->bytes != image.bytes) lastImage_ = std::make_shared<const CharacterImage>(image);
  return lastImage_;
}

}  // namespace kve
