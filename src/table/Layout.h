#pragma once

#include "engine/Math.h"

// Every size, step and distance of the table, in the layout units of the reference screen. The
// steps and the card scale grow with the layout's Rate (LayoutScale).
namespace table::Layout {

constexpr float kReferenceWidth = 720;
constexpr float kReferenceHeight = 1280;
// Narrower screens than this fit the table to their width.
constexpr float kReferenceAspect = 0.5625f;
// The most a wide screen enlarges the table.
constexpr float kMaxRate = 1.2f;
// A card's scale at Rate 1.
constexpr float kCardScale = 1.06f;
// The height over which the base positions of the piles shift as the Rate grows.
constexpr float kCorrectionHeight = 130;
// The correction at Rate 1: the same formula in single precision.
constexpr float kCorrectionAtRateOne = 3.8999963f;
// How far below its anchor a pile's base position lies.
constexpr float kBaseBelowAnchor = 64;
// Steps at Rate 1: the waste's fan, and a column below a face-up and below a face-down card.
constexpr float kWasteStep = 32;
constexpr float kFaceUpStep = 52;
constexpr float kFaceDownStep = 20;
// The waste shows its top cards only.
constexpr int kWasteCardsShown = 4;
constexpr engine::Vec2 kCardSize{88, 124};
// Where cards wait while they are not on the table.
constexpr engine::Vec2 kOffScreen{1000, 1000};
// The sideways swings of a refused card, out and back.
constexpr float kShakeWide = 8;
constexpr float kShakeNarrow = 5;
// A dragged card is over a pile when it comes this close to the pile's top card.
constexpr float kOverlapHeight = 110;
constexpr float kOverlapWidth = 60;
// The hint box around one card (its height and a margin for the glow), and how far above the
// card's centre the box is placed; its light stands on the bottom of the card it is put on, so a
// taller light covers the cards above it too.
constexpr float kHintBoxHeight = 140;
constexpr float kHintBoxRaise = 130;

}  // namespace table::Layout
