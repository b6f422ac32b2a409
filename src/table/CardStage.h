#pragma once

#include <string>

#include "table/LayoutScale.h"

namespace table {

// What a card needs from the screen it lies on: the game clock, whether auto-complete runs (its
// flights are faster then), sounds and the layout scale.
class CardStage {
public:
    virtual ~CardStage() = default;
    virtual void StartTimeCountDown() = 0;
    virtual bool IsAutoPlay() const = 0;
    virtual void PlayAudio(const std::string& name) = 0;
    virtual LayoutScale GetLayoutScale() const = 0;
};

}  // namespace table
