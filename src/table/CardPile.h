#pragma once

#include "engine/Math.h"

namespace table {

class UICard;

// The pile a touched card reports to.
class CardPile {
public:
    virtual ~CardPile() = default;
    virtual void OnUICardClick(UICard& card) = 0;
    virtual void OnUICardDrag(UICard& card) = 0;
    // `delta` is the pointer's movement in layout units, y upwards.
    virtual void OnUICardDraging(UICard& card, engine::Vec2 delta) = 0;
    virtual void OnUICardDrop(UICard& card) = 0;
};

}  // namespace table
