#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"
#include "table/LayoutScale.h"

// Where the cards of each pile kind lie, in table units. `base` is a pile's base position.
namespace table::PileLayout {

// A pile's base position: its anchor, lowered by 64 and the layout's correction.
engine::Vec2 BasePosition(engine::Vec2 anchor, float correctionFactor);
// The anchor's pivot in the units of `table` (the parent of all cards).
engine::Vec2 AnchorInTable(const engine::Node& anchor, const engine::Node& table);

// A column: the first card at the base, each next one lower by the face-down step until a
// face-up card has been placed, by the face-up step from then on.
std::vector<engine::Vec2> ColumnPlaces(engine::Vec2 base, const std::vector<bool>& faceUp, float flipSpace,
                                       float unflipSpace);
// Where `num` cards arriving on a column go: below its last card (or at the base when empty),
// then each lower by the face-up step.
std::vector<engine::Vec2> ColumnArrivals(engine::Vec2 base, const std::vector<bool>& faceUp, int num,
                                         float flipSpace, float unflipSpace);
// A restored column: each card below the one before by the face-up step when that one is saved
// face up, else by the face-down step.
std::vector<engine::Vec2> RestoredColumnPlaces(engine::Vec2 base, const std::vector<bool>& faceUp,
                                               float flipSpace, float unflipSpace);

// The waste: `num` places from (num - 1) fan steps left of the base up to the base.
std::vector<engine::Vec2> WasteArrivals(engine::Vec2 base, int num, float cardSpace);
// The waste at rest for `count` cards: the top at the base, the one beneath a step left, the
// others two steps left.
std::vector<engine::Vec2> WasteFan(engine::Vec2 base, int count, float cardSpace);
// How many waste cards are shown: the top four.
bool WasteCardShown(int index, int count);

}  // namespace table::PileLayout
