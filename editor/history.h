// Undo and Redo as snapshots of bytes: before every change the editor keeps
// what it had (the item, the character image, the current slot and the
// item's files), so that each step is taken back exactly, whatever the
// change was. A character image is shared between the snapshots that hold
// the same one, so a long run of item edits costs 368 bytes a step.
#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>

#include "character.h"
#include "item_record.h"

namespace kve {

struct EditorSnapshot {
  ItemRecord item;
  std::shared_ptr<const CharacterImage> image;
  std::int32_t currentSlot = 0;
  bool characterLoaded = false;
  std::filesystem::path rememberedPath;
  std::filesystem::path itemFile;
};

class History {
 public:
  // Steps kept; the oldest goes first.
  static constexpr std::size_t kSteps = 500;

  // A change was made: `before` is what the editor held before it. Whatever
  // was undone is no longer redone.
  void record(EditorSnapshot before);
  // The state to go back to, given the one now (which Redo then brings
  // back); nothing when there is no step to take back.
  std::optional<EditorSnapshot> undo(EditorSnapshot now);
  // The state Undo left, given the one now; nothing when nothing was undone.
  std::optional<EditorSnapshot> redo(EditorSnapshot now);

  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  std::size_t steps() const { return undo_.size(); }
  void clear();

  // A snapshot's image: the one of the last snapshot when it holds the same
  // bytes, so that equal images are kept once.
  std::shared_ptr<const CharacterImage> share(const CharacterImage& image);

 private:
  std::deque<EditorSnapshot> undo_;
  std::deque<EditorSnapshot> redo_;
  std::shared_ptr<const CharacterImage> lastImage_;
};

}  // namespace kve
